#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "save/save_settings_targets.h"

namespace zeno {

class AudioMixer;
class AudioMixerGroup;

// The scene's mixer controller: the master, sound and music groups of the engine's mixer, and the
// sound and music switches mapped onto its volume parameters (decibels). Offered on the scene
// context, with the settings' sound and music switches; its null version has no groups and
// ignores volumes. The mute flags belong to the process
// and are applied again whenever a manager is created.
class AudioManager : public Component, public AudioSettingsTarget {
 public:
  static constexpr float MIN_VOLUME_BOUND = -80.0f;
  static constexpr float MAX_VOLUME_BOUND = 0.0f;
  static constexpr const char* SOUND_VOLUME_PARAMETER_NAME = "SoundVolume";
  static constexpr const char* MUSIC_VOLUME_PARAMETER_NAME = "MusicVolume";

  static bool muteSound;
  static bool muteMusic;

  AudioManager();
  ~AudioManager() override;

  AudioMixer* masterAudioMixer() const { return mixer_; }
  const AudioMixerGroup* masterAudioMixerGroup() const;
  const AudioMixerGroup* soundAudioMixerGroup() const;
  const AudioMixerGroup* musicAudioMixerGroup() const;

  // "SoundVolume" = Lerp(-80, 0, volume) decibels; "MusicVolume" likewise.
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);

  static bool MuteSound() { return muteSound; }
  static void SetMuteSound(bool mute);
  static bool MuteMusic() { return muteMusic; }
  static void SetMuteMusic(bool mute);

  // The settings' switches (Var::RefreshSettingsValues).
  void SetSoundEnabled(bool enabled) override { SetMuteSound(!enabled); }
  void SetMusicEnabled(bool enabled) override { SetMuteMusic(!enabled); }

 protected:
  void OnCreated() override;

 private:
  // Without an engine mixer (a bare test engine) the manager keeps one of its own.
  std::unique_ptr<AudioMixer> ownMixer_;
  AudioMixer* mixer_ = nullptr;
};

}  // namespace zeno
