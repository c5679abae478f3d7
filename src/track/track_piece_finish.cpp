/*
 * Hides the finish confetti on the first frame and shows or hides the piece's currency items
 * together, keeping the last state in coinsActive_.
 */
#include "track/track_piece_finish.h"

#include "platform/scene/game_object.h"
#include "track/track_pickups.h"

namespace zeno {

void FinishTrackPiece::OnFirstFrame() {
  if (confettiEffect) confettiEffect->SetActive(false);
}

void FinishTrackPiece::LateSetup() {
  TrackPiece::LateSetup();
  SetCurrencyActiveStatus(false);
}

void FinishTrackPiece::SetCurrencyActiveStatus(bool newValue) {
  // An unchanged value returns before the pickups service is fetched.
  if (newValue == coinsActive_) return;
  coinsActive_ = newValue;
  TrackPickups& pickups = Service<TrackPickups>();
  for (CurrencyItem* item : currencyitems)
    if (item) pickups.ShowCurrencyItem(*item, newValue);
}

}  // namespace zeno
