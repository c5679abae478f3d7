#pragma once

#include <string_view>
#include <vector>

#include "audio/pooled_sound_source.h"
#include "effects/audio_pooled_object.h"
#include "effects/game_effect_pooled_object.h"
#include "effects/pooled_object.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class GameObject;
class Template;

// The scene's pool of short-lived objects: pooled audio objects (every sound of Audio plays on
// one), pooled effects (every one-shot particle effect of the race) and basic ones, made ahead so ordinary
// play creates none. Offered on the scene context. A free object that no longer exists is dropped, never
// handed out; a second return of one hand-out is refused.
class ObjectPooling : public Component, public PooledSoundSource {
 public:
  static constexpr const char* EFFECT_OBJECT_NAME = "EffectObject";
  static constexpr const char* AUDIO_OBJECT_NAME = "AudioObject";
  static constexpr const char* BASIC_OBJECT_NAME = "PooledObject";
  static constexpr int AMOUNT_OF_PRECREATED_OBJECTS = 30;

  GameObject* basicParent = nullptr;
  GameObject* audioParent = nullptr;
  GameObject* effectParent = nullptr;
  // The free objects, in the order in which they became free.
  std::vector<Ref<PooledObject>> availableObjects;

  AudioPooledObject* GetAudioObject(const AudioPooledObject::PooledObjectAudioSettings& settings);
  GameSound* PlayPooled(const Request& request) override;
  // A pooled object showing an instance of an effect template at a world position and rotation; it
  // goes back by itself after the template's lifetime.
  GameEffectPooledObject* GetEffectObject(const Template& original, const glm::vec3& position = glm::vec3(0),
                                          const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  GameEffectPooledObject* GetEffectObject(
      const GameEffectPooledObject::PooledObjectGameEffectSettings& settings);
  BasicPooledObject* GetBasicObject(const PooledObject::PooledObjectSettings& settings);
  void ReturnObject(PooledObject& pooledObject);
  // After `seconds` of game time (`useTimeScale`) or real time.
  void ReturnObject(PooledObject& pooledObject, float seconds, bool useTimeScale);

  int CountOf(PooledObject::Kind kind) const;

 protected:
  void OnCreated() override;

 private:
  template <class T>
  T* GetObject(std::string_view objectName, GameObject* parent);
  template <class T>
  T* CreateObject(std::string_view objectName, GameObject* parent);
  GameObject* MakeHolder(std::string_view name);
  Task ReturnLater(Ref<PooledObject> pooledObject, float seconds, bool useTimeScale);

  std::vector<Ref<PooledObject>> all_;
};

}  // namespace zeno
