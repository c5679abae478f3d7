#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace zeno {

// The sound device on OpenAL Soft: a fixed set of voices, clips uploaded once as buffers, distance
// attenuation by the inverse-distance-clamped model. Either the system's default output (OpenAL
// mixes on its own thread), or a loopback device that renders the mix into memory on demand, so a
// test or a script can hear a race without a sound card.
class OpenAlAudio : public AudioBackend {
 public:
  static constexpr int VOICES = 48;

  // The default output device; null (with one logged warning) when there is none.
  static std::unique_ptr<OpenAlAudio> OpenDefault();
  // A loopback device rendering 16-bit stereo at `frequency`; null (logged) when unsupported.
  static std::unique_ptr<OpenAlAudio> OpenLoopback(int frequency = 44100);

  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  bool MakesSound() const override { return true; }
  int VoiceCount() const override { return static_cast<int>(sources_.size()); }
  void StartVoice(int voice, const AudioVoice& state, float offset) override;
  void UpdateVoice(int voice, const AudioVoice& state) override;
  void StopVoice(int voice) override;
  void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;

  bool loopback() const { return loopback_; }
  int frequency() const { return frequency_; }
  // Loopback only: mixes the next `frames` frames into `stereo` (2 x frames samples).
  void Render(std::int16_t* stereo, int frames);
  // Loopback only: mixes `seconds` more and appends them to `stereo`.
  void RenderAppend(std::vector<std::int16_t>& stereo, double seconds);
  // The device's name, for the log.
  const std::string& deviceName() const { return deviceName_; }

 private:
  struct Handles;
  explicit OpenAlAudio(std::unique_ptr<Handles> handles, bool loopback, int frequency);
  bool Setup();
  unsigned BufferOf(const AudioClipRef& clip);
  void Apply(unsigned source, const AudioVoice& state);

  std::unique_ptr<Handles> handles_;
  bool loopback_;
  int frequency_;
  std::string deviceName_;
  std::vector<unsigned> sources_;
  struct Buffer {
    unsigned id = 0;
    AudioClipRef clip;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  double renderedRemainder_ = 0;
};

}  // namespace zeno
