#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace zeno {

class GameObject;

// The sounds and one-shot effects the track kit asks for: a prop's impact and break, the world's
// slow motion. Offered by the audio and effects layers (the race's effects, RaceEffects, are these
// and more: whoever offers RaceEffects offers TrackEffects too); without them nothing plays.
class TrackEffects {
 public:
  virtual ~TrackEffects() = default;
  // A one-shot sound of a named group; `at` is ignored when not positioned.
  virtual void PlaySound(std::string_view /*sound*/, const glm::vec3& /*at*/, bool /*positioned*/) {}
  // A one-shot effect of a named kind at a point ("collisionSparks").
  virtual void PlayEffect(std::string_view /*effect*/, const glm::vec3& /*at*/,
                          const glm::quat& /*rotation*/) {}
  // A prop's break effect, already shown where the prop stood: its debris flies apart with `force`.
  virtual void BlowUp(GameObject& /*effect*/, const glm::vec3& /*force*/) {}
};

}  // namespace zeno
