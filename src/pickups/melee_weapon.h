#pragma once

#include "pickups/weapon.h"

namespace zeno {

// A sword of the ring: knocks out the rival it touches.
class MeleeWeapon : public Weapon {
 public:
  void HitPawn(Pawn& pawn) override;
};

}  // namespace zeno
