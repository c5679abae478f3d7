#pragma once

#include "pickups/currency_item.h"

namespace zeno {

// A coin: worth the coin-bonus upgrade's value to the pawn that collects it.
class Coin : public CurrencyItem {
 public:
  void Collect(Pawn& pawn) override;
};

}  // namespace zeno
