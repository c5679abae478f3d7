#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"

namespace zeno {

class AudioMixerGroup;
class GameSound;

// Where Audio gets the object a sound plays on. The scene's pool of short-lived objects offers it
// on the scene context, so the sound layer decides what plays and never reaches up to the pool.
class PooledSoundSource {
 public:
  // One sound, with everything Audio worked out for it.
  struct Request {
    AudioClipRef clip;
    glm::vec3 position{0};
    // 0: heard alike everywhere; 1: fully positional.
    float spatialBlend = 0;
    float pitch = 1;
    float volume = 1;
    const AudioMixerGroup* output = nullptr;
    bool loop = false;
    // Whether the object's return waits for the clip's length in game time rather than real time.
    bool useTimeScale = false;
  };

  virtual ~PooledSoundSource() = default;
  // Plays `request` on a pooled object that goes back by itself once the clip is over (a loop
  // stays until stopped); null when there is no pool.
  virtual GameSound* PlayPooled(const Request& /*request*/) { return nullptr; }
};

}  // namespace zeno
