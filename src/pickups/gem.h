#pragma once

#include "pickups/currency_item.h"

namespace zeno {

// A gem: worth one gem to the pawn that collects it.
class Gem : public CurrencyItem {
 public:
  void Collect(Pawn& pawn) override;
};

}  // namespace zeno
