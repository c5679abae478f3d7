/*
 * Pays one gem to the collecting pawn, setting `collected` first so that a repeated call neither
 * pays nor plays feedback again.
 */
#include "pickups/gem.h"

#include "pickups/currency_pickup.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"

namespace zeno {

void Gem::Collect(Pawn& pawn) {
  if (collected) return;
  collected = true;
  PlayCurrencyFeedback(*this, pawn, {"collectGem", "gemCollect", "gemLowGraphicsCollect"});
  pawn.AddCurrency(CurrencyType::Gems, 1);
  gameObject().SetActive(false);
}

}  // namespace zeno
