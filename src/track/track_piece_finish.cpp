#include "track/track_piece_finish.h"

#include "platform/scene/game_object.h"

namespace zeno {

void FinishTrackPiece::OnFirstFrame() {
  if (confettiEffect) confettiEffect->SetActive(false);
}

void FinishTrackPiece::LateSetup() {
  TrackPiece::LateSetup();
  SetCurrencyActiveStatus(false);
}

void FinishTrackPiece::SetCurrencyActiveStatus(bool newValue) {
  if (newValue == coinsActive_) return;
  coinsActive_ = newValue;
  if (!hooks().showCurrencyItem) return;
  for (CurrencyItem* item : currencyitems)
    if (item) hooks().showCurrencyItem(*item, newValue);
}

}  // namespace zeno
