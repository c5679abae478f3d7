#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "racers/power_up.h"

namespace zeno {

class CurrencyItem;
class Transform;

// The magnet a pawn carries: it turns towards the nearest coin and pulls every coin (and gem) that
// lies no further ahead along the track than the magnet's range, until it expires.
class MagnetPowerUp : public PowerUp {
 public:
  // Pickups nearer than this to the magnet can be its aiming target.
  static constexpr float MAX_MAGNET_VIEWDISTNCE = 50;
  // Seconds between the disappearing look and the removal.
  static constexpr float REMOVE_DELAY = 0.6f;

  // Where pulled pickups fly to.
  Transform* centerPoint = nullptr;
  // The part that turns towards the nearest pickup.
  Transform* pivotTransform = nullptr;
  // The visible part, shown by Appear.
  Transform* graphicsHolder = nullptr;
  glm::quat targetRotation{1, 0, 0, 0};
  glm::vec3 targetPosition{0};
  // Set when the expiry's disappearing look starts; the magnet works on until it is removed.
  bool disappearing = false;

  void Setup(Pawn& owner) override;
  void Appear();
  void Disappear() override;
  void Hide();
  // Starts the pull of every reachable pickup on the owner's piece and the next one, and returns the
  // nearest within MAX_MAGNET_VIEWDISTNCE (null when none).
  CurrencyItem* CollectNearestCurrency();

 protected:
  void OnLateFrame() override;

 private:
  // How far ahead along the owner's path the magnet pulls.
  struct Reach {
    glm::vec3 forward;
    glm::vec3 limit;
    void PullIfWithin(CurrencyItem& candidate, const glm::vec3& at) const;
  };

  Task Expire(float duration);
  bool PiecesHaveCurrency() const;
  // Whether anything but the look reads where the magnet aims.
  bool AimIsRead() const;
  Reach ReachAlongPath() const;
  // The pull of CollectNearestCurrency without the search for the nearest, for an aim nobody reads.
  void PullReachableCurrency();
  // Visits the pullable pickups of the owner's piece and of the next one, in that order.
  template <class Visit>
  void ForEachCandidate(Visit visit) const;

  SequenceId timeout_ = 0;
  // Noted when it is given to its pawn: whether anyone sees this run's frames.
  bool framesDrawn_ = false;
};

}  // namespace zeno
