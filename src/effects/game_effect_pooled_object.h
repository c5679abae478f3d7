#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "effects/game_effect.h"
#include "effects/pooled_object.h"
#include "platform/scene/ref.h"

namespace zeno {

class Template;

// A pooled effect: shows an instance of an effect template, or fresh copies of particle-system
// templates, and goes back to the pool when its own effect's clock runs out.
class GameEffectPooledObject : public PooledObject {
 public:
  class PooledObjectGameEffectSettings : public PooledObjectSettings {
   public:
    GameEffect::GameEffectSettings gameEffectSettings;
    glm::quat rotation{1, 0, 0, 0};
  };

  static constexpr Kind KIND = Kind::Effect;
  GameEffectPooledObject() : PooledObject(KIND) {}

  GameEffect* gameEffect = nullptr;

  void OnCreate() override;
  using PooledObject::Initialize;
  void Initialize(const PooledObjectGameEffectSettings& settings);
  void Initialize(const Template& original, const glm::vec3& position, const glm::quat& rotation);
  void OnReturn() override;
  // The instance of a template it shows (or showed last), if any.
  GameObject* shown() const { return tempEffect_.get(); }

 private:
  void DropCopies();

  Ref<GameObject> tempEffect_;
  // The template the hidden instance was made from: the next hand-out of the same one reuses it.
  const Template* tempTemplate_ = nullptr;
  std::vector<Ref<GameObject>> copies_;
};

}  // namespace zeno
