#pragma once

#include "pickups/item.h"

namespace zeno {

// A chest key: the player holds at most three, and three open the chest game after a race.
class KeyPickup : public Item {
 public:
  static constexpr int MAX_KEYS = 3;

  // Placed on the finish piece by the track builder.
  bool isFinishKey = false;

  void Collect(Pawn& pawn) override;

 protected:
  void OnLateFrame() override { FaceCameraWhereSeen(); }
  Task CollectSequence(Ref<Pawn> pawn) override;
};

}  // namespace zeno
