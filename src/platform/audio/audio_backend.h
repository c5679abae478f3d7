#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"

namespace zeno {

// What one voice of the device plays at present. Gains are final (source volume times the mixer's
// group gains); a positional voice is attenuated by distance between minDistance and maxDistance
// and panned by the device, a plain one is heard alike everywhere.
struct AudioVoice {
  AudioClipRef clip;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool positional = false;
  glm::vec3 position{0};
  float minDistance = 1;
  float maxDistance = 500;
};

// A sound device: a fixed number of voices that the audio system hands to playing sources. This
// base makes no sound and has no voices, so it is its own null version (headless runs and tests);
// the real device is a backend of its own.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // True when clips are heard, so their samples must be made.
  virtual bool MakesSound() const { return false; }
  virtual int VoiceCount() const { return 0; }
  // Starts `voice` afresh on the voice's clip, `offset` seconds into it.
  virtual void StartVoice(int /*voice*/, const AudioVoice& /*voice state*/, float /*offset*/) {}
  // Changes gain, pitch, loop and place of a started voice.
  virtual void UpdateVoice(int /*voice*/, const AudioVoice& /*voice state*/) {}
  virtual void StopVoice(int /*voice*/) {}
  virtual void SetListener(const glm::vec3& /*position*/, const glm::vec3& /*forward*/,
                           const glm::vec3& /*up*/) {}
  // After every voice of a frame was set.
  virtual void EndFrame() {}
};

}  // namespace zeno
