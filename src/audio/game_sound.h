#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class AudioGroup;
class AudioSource;
class GameObject;

// Drives one audio source: its clip and pitch, the pitch that follows the game's time scale, and an
// object the sound follows. The sound component of every pooled audio object; a designer may also
// put one on a scene object, which then destroys itself once its clip has played.
class GameSound : public Component {
 public:
  class AudioSettings {
   public:
    float pitch = 1;
    GameObject* attachedToTransform = nullptr;
    glm::vec3 localOffset{0};
    glm::vec3 offset{0};
    AudioClipRef audioClip;
    bool timeScalePitch = false;
  };

  AudioSource* source = nullptr;
  bool timeScalePitch = false;
  bool destroyAfterPlayed = false;
  Ref<GameObject> attachedToTransform;
  glm::vec3 localOffset{0};
  glm::vec3 offset{0};

  void Initialize(const AudioSettings& settings);
  // A clip of the group (its GetClip()), then play; nothing without a clip.
  void Play(AudioGroup& group);
  void Play(const AudioClipRef& clip);
  void UpdateAudioSourceValues();

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  void TakeOwnSource();
  Task DestroyWhenPlayed();
};

}  // namespace zeno
