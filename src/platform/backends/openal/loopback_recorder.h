#pragma once

#include <cstdint>
#include <vector>

#include "platform/backends/openal/openal_audio.h"
#include "platform/scene/engine.h"

namespace zeno {

// Records a loopback device's mix frame by frame: at the end of every frame (after the audio
// system has set the voices) it mixes that frame's real duration into memory, so a test or a
// script hears exactly what a player would. Add it to the engine after the audio system.
class LoopbackRecorder : public EngineSystem {
 public:
  explicit LoopbackRecorder(OpenAlAudio& device) : device_(device) {}

  void OnFrameEnd(Engine& engine) override;

  // The interleaved stereo mix of every frame so far.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  int frequency() const { return device_.frequency(); }
  // Records while true (it starts true).
  void SetRecording(bool recording) { active_ = recording; }

 private:
  OpenAlAudio& device_;
  std::vector<std::int16_t> samples_;
  bool active_ = true;
};

}  // namespace zeno
