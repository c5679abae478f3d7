#pragma once

#include "pickups/powerup_item.h"

namespace zeno {

class Template;

// The magnet pickup: hands the player a carried magnet (replacing whatever power-up it held).
class Magnet : public PowerupItem {
 public:
  // The carried magnet's template.
  const Template* magnetPowerUp = nullptr;

  void Collect(Pawn& pawn) override;
};

}  // namespace zeno
