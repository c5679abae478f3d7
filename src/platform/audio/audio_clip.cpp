/*
 * Holds a sound's 16-bit samples, given ready or made by a generator on the first Samples() call.
 * std::call_once lets one thread make them while others that ask wait, and ready_ tells without
 * blocking whether they exist.
 */
#include "platform/audio/audio_clip.h"

#include <utility>

namespace zeno {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels < 1 ? 1 : channels),
      frames_(static_cast<std::int64_t>(samples.size()) / channels_),
      samples_(std::move(samples)) {
  // Drops a trailing partial frame: 5 stereo samples make 2 frames, so 4 samples are kept.
  samples_.resize(static_cast<std::size_t>(frames_ * channels_));
  // Spends the once flag, so Samples() skips its lambda for a clip that is already filled.
  std::call_once(made_, [] {});
  ready_ = true;
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::int64_t frames, Generator generator)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels < 1 ? 1 : channels),
      frames_(frames < 0 ? 0 : frames),
      generator_(std::move(generator)) {}

const std::vector<std::int16_t>& AudioClip::Samples() const {
  std::call_once(made_, [this] {
    if (generator_) samples_ = generator_();
    samples_.resize(static_cast<std::size_t>(frames_ * channels_));
    ready_ = true;
  });
  return samples_;
}

bool AudioClip::SamplesReady() const {
  return ready_.load();
}

}  // namespace zeno
