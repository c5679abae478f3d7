#pragma once

namespace zeno {

// What one of the five floor or roof lanes of a piece shows. TrackPieceContent exposes it as
// TrackPieceContent::TrackPieceSegmentType.
enum class TrackPieceSegmentType {
  Normal = 0,
  SpeedLane = 1,
  Hole = 2,
};

}  // namespace zeno
