/*
 * Maps the process-wide mute flags onto the volume parameters of a mixer. The static setters store
 * the flag first and then reach the current scene's manager, if there is one, to set its volume; a
 * manager created later picks up the stored flags in OnCreated. Without a mixer the group getters
 * return null and volume changes are dropped.
 */
#include "audio/audio_manager.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"

namespace zeno {

bool AudioManager::muteSound = false;
bool AudioManager::muteMusic = false;

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::OnCreated() {
  if (AudioSystem* system = engine().Get<AudioSystem>()) {
    mixer_ = &system->mixer();
  } else {
    ownMixer_ = std::make_unique<AudioMixer>();
    mixer_ = ownMixer_.get();
  }
  // Must come after the mixer is set and before the two mute calls: they look the manager up
  // through the scene context and would otherwise leave the stored flags unapplied.
  OfferService<AudioManager>(*this);
  OfferService<AudioSettingsTarget>(*this);
  SetMuteSound(muteSound);
  SetMuteMusic(muteMusic);
}

const AudioMixerGroup* AudioManager::masterAudioMixerGroup() const {
  return mixer_ ? &mixer_->master() : nullptr;
}
const AudioMixerGroup* AudioManager::soundAudioMixerGroup() const {
  return mixer_ ? &mixer_->sound() : nullptr;
}
const AudioMixerGroup* AudioManager::musicAudioMixerGroup() const {
  return mixer_ ? &mixer_->music() : nullptr;
}

// The volume is linear in decibels: 1 gives 0 dB, 0.5 gives -40 dB and 0 gives -80 dB.
void AudioManager::SetSoundVolume(float volume) {
  if (mixer_)
    mixer_->SetFloat(SOUND_VOLUME_PARAMETER_NAME, math::Lerp(MIN_VOLUME_BOUND, MAX_VOLUME_BOUND, volume));
}

void AudioManager::SetMusicVolume(float volume) {
  if (mixer_)
    mixer_->SetFloat(MUSIC_VOLUME_PARAMETER_NAME, math::Lerp(MIN_VOLUME_BOUND, MAX_VOLUME_BOUND, volume));
}

namespace {
AudioManager* Current() {
  return Engine::HasCurrent() ? Engine::Current().context().Find<AudioManager>() : nullptr;
}
}  // namespace

void AudioManager::SetMuteSound(bool mute) {
  muteSound = mute;
  if (AudioManager* manager = Current()) manager->SetSoundVolume(mute ? 0.0f : 1.0f);
}

void AudioManager::SetMuteMusic(bool mute) {
  muteMusic = mute;
  if (AudioManager* manager = Current()) manager->SetMusicVolume(mute ? 0.0f : 1.0f);
}

}  // namespace zeno
