#pragma once

#include "pickups/powerup_item.h"

namespace zeno {

class Template;

// The sword pickup: hands the player a ring of swords (replacing whatever power-up it held).
class WeaponItem : public PowerupItem {
 public:
  // The carried ring's template.
  const Template* weaponSystem = nullptr;

  void Collect(Pawn& pawn) override;
};

}  // namespace zeno
