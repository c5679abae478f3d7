#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "registry/track_piece_content_record.h"
#include "track/track_piece.h"

namespace zeno {

class GameObject;
class JumpRamp;
class ObjectRandomizer;
class ObjectSpawner;
class Obstacle;
class ObstacleAnimator;
class Prop;
class Template;

// What a piece carries: obstacles, ramps, props, pickup spawners and the lane layout it needs.
// The content template's record (TrackPieceContentRecord) holds the data the builder reads
// before creating it; the created component carries the same values plus its parts.
class TrackPieceContent : public Component {
 public:
  using TrackPieceContentType = zeno::TrackPieceContentType;
  using TrackPieceSegmentType = zeno::TrackPieceSegmentType;
  using Record = TrackPieceContentRecord;

  static constexpr int LANE_COUNT = 5;
  static constexpr int MIDDLE_LANE = 2;
  // Lanes from left (0) to right (4).
  using SegmentLayout = TrackPieceContentRecord::Lanes;
  static constexpr SegmentLayout AllLanes(TrackPieceSegmentType type) {
    return {type, type, type, type, type};
  }

  int trackLength = 1;
  TrackPieceContentType type = TrackPieceContentType::Obstacles;
  SegmentLayout floorSegmentTypes = AllLanes(TrackPieceSegmentType::Normal);
  SegmentLayout roofSegmentTypes = AllLanes(TrackPieceSegmentType::Hole);
  bool canBeFlipped = true;
  TrackPiece::TrackPiecePhysics physics;
  GameObject* keySpawners = nullptr;
  std::vector<Obstacle*> obstacles;
  std::vector<ObstacleAnimator*> obstacleAnimators;
  std::vector<ObjectSpawner*> objectSpawners;
  std::vector<ObjectRandomizer*> objectRandomizers;
  std::vector<Prop*> props;
  std::vector<JumpRamp*> ramps;
  std::vector<TrackPiece*> ownerTrackpieces;

  // Copies the template data onto this instance (content builders call it first).
  void Apply(const Record& record);
  // Fills obstacles, obstacleAnimators, objectSpawners, objectRandomizers, props and ramps from the
  // components under this content, hidden ones included (content builders call it last).
  void CollectParts();

  // The record of a content template, or null when the template is not a content.
  static const Record* RecordOf(const Template* contentTemplate);

  static const char* TypeName(TrackPieceContentType type);
  static const char* SegmentName(TrackPieceSegmentType type);
};

}  // namespace zeno
