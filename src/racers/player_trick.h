#pragma once

#include <string>
#include <vector>

#include "racers/pawn_skin.h"

namespace zeno {

// What a trick template carries for the player's choice on leaving the ground: the postures it
// suits, the id the riders' animation plays, and whether the vehicle rides along on the first
// rider's "VehicleBone" while it plays. The trick's name is its template's name.
class PlayerTrick {
 public:
  int trickId = 0;
  std::vector<PawnSkin::CharacterPositionType> positionTypes;
  bool snapVehicleToBone = false;

  bool Suits(PawnSkin::CharacterPositionType posture) const {
    for (PawnSkin::CharacterPositionType type : positionTypes)
      if (type == posture) return true;
    return false;
  }
  bool SuitsId(int postureId) const {
    for (PawnSkin::CharacterPositionType type : positionTypes)
      if (static_cast<int>(type) == postureId) return true;
    return false;
  }
};

}  // namespace zeno
