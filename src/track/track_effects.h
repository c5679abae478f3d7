#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace zeno {

class GameObject;

// The one-shot effects the track kit asks for: a prop's impact and break. Offered by the effects
// layer (the race's effects, RaceEffects, are these and more: whoever offers RaceEffects offers
// TrackEffects too); without them nothing plays. Sounds are asked of TrackSoundRequests.
class TrackEffects {
 public:
  virtual ~TrackEffects() = default;
  // A one-shot effect of a named kind at a point ("collisionSparks").
  virtual void PlayEffect(std::string_view /*effect*/, const glm::vec3& /*at*/,
                          const glm::quat& /*rotation*/) {}
  // A prop's break effect, already shown where the prop stood: its debris flies apart with `force`.
  virtual void BlowUp(GameObject& /*effect*/, const glm::vec3& /*force*/) {}
};

}  // namespace zeno
