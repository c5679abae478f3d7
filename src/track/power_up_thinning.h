#pragma once

namespace zeno {

// Spreads power-ups out along a track: after a main piece that keeps its power-ups, the next
// `gap` main pieces lose theirs (letters are never taken away).
class PowerUpThinning {
 public:
  explicit PowerUpThinning(int gap) : gap_(gap) {}

  // One main piece, numbered from 1 in track order. `hasSpawnedContent`: the piece's content
  // spawned items; `itemCount`: power-up items found there, letters included. Returns true when
  // the piece's power-ups (not its letters) must be hidden.
  bool Step(int index, bool hasSpawnedContent, int itemCount) {
    bool hide = false;
    if (hasSpawnedContent) {
      if (!canSpawn_) {
        hide = true;
      } else if (itemCount > 0) {
        lastPieceWithPowerUp_ = index;
        canSpawn_ = false;
      }
    }
    if (!canSpawn_ && index - lastPieceWithPowerUp_ >= gap_) canSpawn_ = true;
    return hide;
  }

  bool canSpawnPowerUp() const { return canSpawn_; }
  int lastPieceWithPowerUp() const { return lastPieceWithPowerUp_; }

 private:
  int gap_;
  bool canSpawn_ = true;
  int lastPieceWithPowerUp_ = 0;
};

}  // namespace zeno
