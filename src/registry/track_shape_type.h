#pragma once

namespace zeno {

// The geometry of a track piece. It selects the piece template and its geometry skin, and remote
// data writes it as its integer value. TrackPiece exposes it as TrackPiece::TrackShapeType.
enum class TrackShapeType {
  Start = 0,
  Finish = 1,
  Flat = 2,
  Pipe = 3,
  WidePipe = 4,
  DownhillS = 5,
  DownhillM = 6,
  DownhillL = 7,
  Turn = 8,
  DeathLoop = 9,
  Spiral = 10,
  DownhillStart = 11,
  DownhillFinish = 12,
  DownhillTurn90 = 13,
  DownhillTurn270 = 14,
  DownhillSpiral = 15,
  UphillStraight = 16,
  UphillTurn = 17,
};

// The shape's name as designers write it ("WidePipe"); "Unknown" for a value outside the list.
const char* TrackShapeTypeName(TrackShapeType shape);

}  // namespace zeno
