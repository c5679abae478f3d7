#pragma once

#include <vector>

#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"

namespace zeno {

// A part of a worn vehicle that hangs on one of the first rider's limbs (a backpack on the chest,
// boots on the feet). Pieces are modelled in centimetres and worn at a hundredth of their size.
class ClothingPiece : public Component {
 public:
  static constexpr float WORN_SCALE = 0.01f;
  CharSkin::CharLimbType targetLimb = CharSkin::CharLimbType::Chest;
};

// A vehicle that is worn rather than ridden: once its riders sit, every clothing piece moves onto
// the first rider's bone for its limb.
class WearablePawnSkin : public PawnSkin {
 public:
  std::vector<ClothingPiece*> clothingPieces;

  void UpdateGraphics() override;
  // The pieces return to the vehicle, so a change of rider does not take them along.
  void ReleaseRiders() override;
};

}  // namespace zeno
