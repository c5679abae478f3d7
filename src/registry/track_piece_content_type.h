#pragma once

namespace zeno {

// What a track piece content holds; rhythm characters ask content sets for one of these.
// TrackPieceContent exposes it as TrackPieceContent::TrackPieceContentType.
enum class TrackPieceContentType {
  Obstacles = 0,
  Ramps = 1,
  Coins = 2,
  Void = 3,
  BigJump = 4,
  DownhillS = 5,
  DownhillM = 6,
  DownhillL = 7,
  Turn = 8,
  Spiral = 9,
  DownhillTurn90 = 10,
  DownhillTurn270 = 11,
  DownhillSpiral = 12,
  UphillStraight = 13,
  UphillTurn = 14,
  DeathLoop = 15,
  None = 100,
};

}  // namespace zeno
