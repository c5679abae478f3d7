#pragma once

#include "pickups/item.h"
#include "registry/power_up_type.h"

namespace zeno {

class TrackPieceContent;

// The base of every power-up pickup (letters included): counts towards the race's power-up cap,
// and once the cap is reached the other power-ups of the track go.
class PowerupItem : public Item {
 public:
  PowerUpType type = PowerUpType::Generic;
  // The content block that holds the pickup, set by its spawner.
  TrackPieceContent* parentTrackPieceContent = nullptr;

  void Collect(Pawn& pawn) override;

 protected:
  void OnLateFrame() override { FaceCameraWhereSeen(); }
};

}  // namespace zeno
