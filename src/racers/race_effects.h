#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace zeno {

class GameObject;
class Player;

// Particles and sounds of the player's vehicle and of the race. Offered by the effects; without
// them every call does nothing and no effect object is made.
class RaceEffects {
 public:
  virtual ~RaceEffects() = default;
  // A one-shot sound of a named group; `at` is ignored when not positioned.
  virtual void PlaySound(std::string_view /*sound*/, const glm::vec3& /*at*/, bool /*positioned*/) {}
  // A one-shot effect of a named kind at a point ("collisionSparks").
  virtual void PlayEffect(std::string_view /*effect*/, const glm::vec3& /*at*/,
                          const glm::quat& /*rotation*/) {}
  // A prop's break effect, already shown where the prop stood: its debris flies apart with `force`.
  virtual void BlowUp(GameObject& /*effect*/, const glm::vec3& /*force*/) {}
  // A looping effect left in the scene ("confettiLoop"); null when there is none.
  virtual GameObject* CreateEffect(std::string_view /*effect*/, const glm::vec3& /*at*/) { return nullptr; }
  virtual void ToggleAccelerationEffects(const Player& /*player*/, bool /*playing*/) {}
  virtual void ToggleBoosterRound(const Player& /*player*/, bool /*playing*/) {}
  // The speed lines behind the vehicle; the rotation is only meaningful while playing.
  virtual void SetSpeedParticles(const Player& /*player*/, bool /*playing*/, const glm::quat& /*rotation*/) {}
  virtual void SetEngineSound(const Player& /*player*/, float /*volume*/, float /*pitch*/) {}
  virtual void SetGroundSound(const Player& /*player*/, float /*volume*/, float /*pitch*/) {}
};

}  // namespace zeno
