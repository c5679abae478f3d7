#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "racers/race_effects.h"

namespace zeno {

class GameEffect;
class ObjectPooling;
class ParticleSystem;
class Template;

// Plays the race's particle effects from the registry's effect slots (offered as RaceEffects and
// TrackEffects): one-shot bursts through the scene's pool, looping effects as scene objects, the player's
// boost flames, booster ring and speed lines as systems that follow it, and prop debris as physics bodies.
// Only a scene that is drawn has one: a headless race asks the null effects and plays no particle at all.
class RaceEffectPlayer : public Component, public RaceEffects {
 public:
  void PlayEffect(std::string_view effect, const glm::vec3& at, const glm::quat& rotation) override;
  void BlowUp(GameObject& effect, const glm::vec3& force) override;
  GameObject* CreateEffect(std::string_view effect, const glm::vec3& at) override;
  void ToggleAccelerationEffects(const Player& player, bool playing) override;
  void ToggleBoosterRound(const Player& player, bool playing) override;
  void SetSpeedParticles(const Player& player, bool playing, const glm::quat& rotation) override;

  int effectsPlayed() const { return played_; }

 protected:
  void OnCreated() override;

 private:
  // The looping systems of a template, made once under the player and kept.
  GameEffect* Attached(const Player& player, std::string_view effect, Ref<GameObject>& slot);
  void Toggle(const Player& player, std::string_view effect, Ref<GameObject>& slot, bool playing);

  Ref<GameObject> boost_;
  Ref<GameObject> ring_;
  Ref<GameObject> speedLines_;
  int played_ = 0;
};

}  // namespace zeno
