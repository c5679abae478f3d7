#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "track/track_effects.h"

namespace zeno {

class GameObject;
class Player;

// Particles of the player's vehicle and of the race: the track's effects and the vehicle's own.
// Sounds are asked of RaceSoundRequests. Offered by the effects, under both RaceEffects and TrackEffects;
// without them every call does nothing and no effect object is made.
class RaceEffects : public TrackEffects {
 public:
  // A looping effect left in the scene ("confettiLoop"); null when there is none.
  virtual GameObject* CreateEffect(std::string_view /*effect*/, const glm::vec3& /*at*/) { return nullptr; }
  virtual void ToggleAccelerationEffects(const Player& /*player*/, bool /*playing*/) {}
  virtual void ToggleBoosterRound(const Player& /*player*/, bool /*playing*/) {}
  // The speed lines behind the vehicle; the rotation is only meaningful while playing.
  virtual void SetSpeedParticles(const Player& /*player*/, bool /*playing*/, const glm::quat& /*rotation*/) {}
};

}  // namespace zeno
