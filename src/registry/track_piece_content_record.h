#pragma once

#include <array>

#include "registry/track_piece_content_type.h"
#include "registry/track_piece_segment_type.h"

namespace zeno {

// The data of a track piece content template that is read before the content is created: content
// sets draw contents by `type`, the track builder reads the span and the lane layouts (continuation
// pieces take the layout without a content of their own). A content template carries it as its
// record (Template(name, builder, TrackPieceContentRecord{...})).
struct TrackPieceContentRecord {
  static constexpr int LANE_COUNT = 5;
  using Lanes = std::array<TrackPieceSegmentType, LANE_COUNT>;

  TrackPieceContentType type = TrackPieceContentType::None;
  // Consecutive pieces of the same shape that the content spans.
  int trackLength = 1;
  bool canBeFlipped = true;
  Lanes floorSegmentTypes{TrackPieceSegmentType::Normal, TrackPieceSegmentType::Normal,
                          TrackPieceSegmentType::Normal, TrackPieceSegmentType::Normal,
                          TrackPieceSegmentType::Normal};
  Lanes roofSegmentTypes{TrackPieceSegmentType::Hole, TrackPieceSegmentType::Hole,
                         TrackPieceSegmentType::Hole, TrackPieceSegmentType::Hole,
                         TrackPieceSegmentType::Hole};
  // The collision options the content gives its piece.
  bool platformCollisionDetection = true;
  bool wallCollisionDetection = true;
};

}  // namespace zeno
