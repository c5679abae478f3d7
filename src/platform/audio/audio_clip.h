#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zeno {

// A sound's samples: 16-bit PCM, mono (positional sounds) or interleaved stereo (music). A clip knows
// its length before its samples exist: the samples are made by its generator the first time they
// are asked for, once, on whichever thread asks first, so a run without a sound device never makes
// them and a window can make them in the background while the game starts.
class AudioClip {
 public:
  using Generator = std::function<std::vector<std::int16_t>()>;

  // A clip whose samples already exist.
  AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);
  // A clip of `frames` frames made on demand by `generator`.
  AudioClip(std::string name, int frequency, int channels, std::int64_t frames, Generator generator);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  std::int64_t frames() const { return frames_; }
  // Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }

  // The interleaved samples, made now if they were not yet. Always frames() x channels() long:
  // a generator that returns another size is cut or padded with silence.
  const std::vector<std::int16_t>& Samples() const;
  bool SamplesReady() const;

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::int64_t frames_;
  Generator generator_;
  mutable std::once_flag made_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::atomic<bool> ready_{false};
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace zeno
