#pragma once

#include "track/track_piece.h"

namespace zeno {

// The last piece of a track: its path holds the Finish node; the confetti and the reference points
// are read by the race end and the level complete screen.
class FinishTrackPiece : public TrackPiece {
 public:
  FinishTrackPiece() { isFinish = true; }

  GameObject* confettiEffect = nullptr;
  Transform* progressPoint = nullptr;
  Transform* centerPoint = nullptr;
  PathNode* centerNode = nullptr;

  void LateSetup() override;
  // Shows or hides the piece's currency items when the value changes.
  void SetCurrencyActiveStatus(bool newValue);
  bool coinsActive() const { return coinsActive_; }

 protected:
  void OnFirstFrame() override;

 private:
  bool coinsActive_ = false;
};

}  // namespace zeno
