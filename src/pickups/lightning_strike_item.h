#pragma once

#include <vector>

#include "pickups/powerup_item.h"

namespace zeno {

// The lightning pickup: strikes the stretch of track around the player at once and knocks out every
// rival on it. Never carried.
class LightningStrikeItem : public PowerupItem {
 public:
  static constexpr float BOLT_SPACING = 15;
  static constexpr float BOLT_JITTER = 3;
  static constexpr float BOLT_SPREAD = 12;
  // Rivals further behind the player than this die without a bolt of their own.
  static constexpr float OWN_BOLT_BEHIND = 10;

  void Collect(Pawn& pawn) override;
  void LightningStrike();
  void HitOpponentsInList(const std::vector<Pawn*>& pawnList);
};

}  // namespace zeno
