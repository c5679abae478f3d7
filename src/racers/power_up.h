#pragma once

#include "platform/scene/component.h"
#include "registry/power_up_type.h"

namespace zeno {

class Pawn;

// What a pawn carries for a while after touching a power-up pickup: the magnet or the weapon ring.
// The pawn owns the slot (Pawn::powerUp); the kinds live with the pickups and the weapons.
class PowerUp : public Component {
 public:
  using PowerUpType = zeno::PowerUpType;

  PowerUpType type = PowerUpType::Generic;
  Pawn* ownerPawn = nullptr;

  virtual void Setup(Pawn& owner) { ownerPawn = &owner; }
  virtual void Disappear() {}
};

}  // namespace zeno
