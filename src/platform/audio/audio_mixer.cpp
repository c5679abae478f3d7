/*
 * Turns decibel settings into linear gains for a small tree of groups. SetFloat stores a value
 * under its parameter name, and Gain walks from a group up to the master, multiplying what each
 * parameter gives. Groups hold only parameter names; the values live in the mixer's map.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

namespace zeno {

AudioMixer::AudioMixer()
    : master_(std::make_unique<AudioMixerGroup>("Master", nullptr, MASTER_VOLUME)),
      sound_(std::make_unique<AudioMixerGroup>("Sound", master_.get(), SOUND_VOLUME)),
      music_(std::make_unique<AudioMixerGroup>("Music", master_.get(), MUSIC_VOLUME)) {
  parameters_[MASTER_VOLUME] = 0;
  parameters_[SOUND_VOLUME] = 0;
  parameters_[MUSIC_VOLUME] = 0;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
  for (AudioMixerGroup* group : {master_.get(), sound_.get(), music_.get()})
    if (group->name() == name) return group;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end() || std::isnan(decibels)) return false;
  // Setting the same value again leaves the revision alone, so cached gains stay valid.
  if (it->second != decibels) ++revision_;
  it->second = decibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  decibels = it->second;
  return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // The negated comparison makes NaN silent too.
  if (!(decibels > SILENT_DECIBELS)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::Gain(const AudioMixerGroup* group) const {
  if (group == nullptr) group = master_.get();
  float gain = 1;
  // With sound at -20 dB and master at -6 dB, a source in the sound group gets about 0.1 x 0.5 =
  // 0.05.
  for (; group != nullptr; group = group->parent()) {
    auto it = parameters_.find(group->volumeParameter());
    if (it != parameters_.end()) gain *= DecibelsToGain(it->second);
  }
  return gain;
}

}  // namespace zeno
