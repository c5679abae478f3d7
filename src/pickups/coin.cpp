#include "pickups/coin.h"

#include "pickups/currency_pickup.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "save/var.h"
#include "session/var_rules.h"

namespace zeno {

void Coin::Collect(Pawn& pawn) {
  // No flight: a coin is taken at once, even while disappearing.
  if (collected) return;
  collected = true;
  PlayCurrencyFeedback(*this, pawn, {"collectCoin", "coinCollect", "coinLowGraphicsCollect"});
  pawn.AddCurrency(CurrencyType::Coins, Var::GetUpgradeValue(UpgradeType::CoinBonus));
  gameObject().SetActive(false);
}

}  // namespace zeno
