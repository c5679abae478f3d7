#pragma once

#include <array>
#include <vector>

#include "platform/scene/component.h"
#include "track/track_piece_content.h"

namespace zeno {

class Transform;

// The visible geometry of one piece: the pipe swept along the piece's path, cut into five floor
// and five roof lane strips (lane 0 is the leftmost, on the negative x side of the path), each in
// a normal and a speed-lane variant, and the holder of the roadside objects.
class TrackPieceSkin : public Component {
 public:
  using SegmentLayout = TrackPieceContent::SegmentLayout;
  static constexpr int LANE_COUNT = TrackPieceContent::LANE_COUNT;

  Transform* geometryHolder = nullptr;
  Transform* environmentHolder = nullptr;
  std::array<Transform*, LANE_COUNT> normalFloorLanes{};
  std::array<Transform*, LANE_COUNT> speedBoostFloorLanes{};
  std::array<Transform*, LANE_COUNT> normalRoofLanes{};
  std::array<Transform*, LANE_COUNT> speedBoostRoofLanes{};
  // The layout currently shown, by path side: entry i is the strip a pawn at lane i drives on.
  SegmentLayout floorSegmentTypes =
      TrackPieceContent::AllLanes(TrackPieceContent::TrackPieceSegmentType::Normal);
  SegmentLayout roofSegmentTypes =
      TrackPieceContent::AllLanes(TrackPieceContent::TrackPieceSegmentType::Hole);
};

}  // namespace zeno
