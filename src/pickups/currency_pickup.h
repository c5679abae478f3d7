#pragma once

#include <string_view>

namespace zeno {

class CurrencyItem;
class Pawn;

// What coins and gems share when collected: the player hears and feels it (the magnet's sound while
// a magnet works), sees the burst, and the item goes at once.
struct CurrencyPickupLook {
  std::string_view sound;
  std::string_view effect;
  std::string_view lowEndEffect;
};

// True when the pawn carries a working magnet.
bool HasWorkingMagnet(const Pawn& pawn);
// The player's feedback of a collection (nothing for other pawns).
void PlayCurrencyFeedback(const CurrencyItem& item, const Pawn& pawn, const CurrencyPickupLook& look);

}  // namespace zeno
