#pragma once

#include <glm/vec3.hpp>

namespace zeno {

// What the race HUD shows of the pickups: keys and letters flying into their slots, and the word of
// the letter challenge. Offered by the HUD; without it nothing is shown.
class PickupHud {
 public:
  virtual ~PickupHud() = default;
  // A key flies from a world point into key slot `keyId` (0 to 2).
  virtual void PlayKeyAddAnimation(const glm::vec3& /*startPosition*/, int /*keyId*/) {}
  // A letter flies from a world point into letter slot `letterIndex` of the word.
  virtual void PlayLetterAddAnimation(const glm::vec3& /*startPosition*/, int /*letterIndex*/) {}
  // A letter was collected: the word display moves on.
  virtual void CollectLetter() {}
};

}  // namespace zeno
