#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zeno {

// One group of the mixer: every source routed to it is scaled by its gain and by its parents'.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, const AudioMixerGroup* parent, std::string volumeParameter)
      : name_(std::move(name)), parent_(parent), volumeParameter_(std::move(volumeParameter)) {}
  const std::string& name() const { return name_; }
  const AudioMixerGroup* parent() const { return parent_; }
  // The exposed parameter (decibels) that sets this group's volume; empty for none.
  const std::string& volumeParameter() const { return volumeParameter_; }

 private:
  std::string name_;
  const AudioMixerGroup* parent_;
  std::string volumeParameter_;
};

// The game's mixer: a master group with a sound and a music group beneath it, each with an exposed
// volume parameter in decibels. Parameters at or below SILENT_DECIBELS are silence, not a very quiet
// sound, so a muted group renders nothing at all.
class AudioMixer {
 public:
  static constexpr float SILENT_DECIBELS = -80.0f;
  static constexpr const char* MASTER_VOLUME = "MasterVolume";
  static constexpr const char* SOUND_VOLUME = "SoundVolume";
  static constexpr const char* MUSIC_VOLUME = "MusicVolume";

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  AudioMixerGroup& master() { return *master_; }
  AudioMixerGroup& sound() { return *sound_; }
  AudioMixerGroup& music() { return *music_; }
  // A group by name ("Master", "Sound", "Music"), or null.
  AudioMixerGroup* FindGroup(std::string_view name);

  // False (changing nothing) for a parameter the mixer does not expose.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // The linear gain of a group, its parents included; a null group is the master's.
  float Gain(const AudioMixerGroup* group) const;
  // Increases whenever a parameter changes, so users can cache gains.
  unsigned revision() const { return revision_; }

  static float DecibelsToGain(float decibels);

 private:
  std::unique_ptr<AudioMixerGroup> master_;
  std::unique_ptr<AudioMixerGroup> sound_;
  std::unique_ptr<AudioMixerGroup> music_;
  std::map<std::string, float, std::less<>> parameters_;
  unsigned revision_ = 0;
};

}  // namespace zeno
