/*
 * Turns a content template's data into a working component and gives its enum values printable
 * names. A builder first copies the record onto the new instance and, once the child objects
 * exist, gathers the parts found beneath it into one list per kind. The record can also be read
 * straight from the template, so lane layout and length can be consulted before anything is
 * created.
 */
#include "track/track_piece_content.h"

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "track/jump_ramp.h"
#include "track/object_randomizer.h"
#include "track/object_spawner.h"
#include "track/obstacle.h"
#include "track/obstacle_animator.h"
#include "track/prop.h"

namespace zeno {

// Leaves the part lists, keySpawners and ownerTrackpieces alone. A field added to the record needs
// its own line here, or instances keep the member's default.
void TrackPieceContent::Apply(const Record& record) {
  trackLength = record.trackLength;
  type = record.type;
  floorSegmentTypes = record.floorSegmentTypes;
  roofSegmentTypes = record.roofSegmentTypes;
  canBeFlipped = record.canBeFlipped;
  physics.platformCollisionDetection = record.platformCollisionDetection;
  physics.wallCollisionDetection = record.wallCollisionDetection;
}

// Each list is assigned, not appended to, so a repeated call rescans without duplicates; a part
// added afterwards stays unlisted until the next call.
void TrackPieceContent::CollectParts() {
  GameObject& root = gameObject();
  obstacles = root.GetComponentsInChildren<Obstacle>(true);
  obstacleAnimators = root.GetComponentsInChildren<ObstacleAnimator>(true);
  objectSpawners = root.GetComponentsInChildren<ObjectSpawner>(true);
  objectRandomizers = root.GetComponentsInChildren<ObjectRandomizer>(true);
  props = root.GetComponentsInChildren<Prop>(true);
  ramps = root.GetComponentsInChildren<JumpRamp>(true);
}

// A null template gives null too, so callers need to test only the result.
const TrackPieceContent::Record* TrackPieceContent::RecordOf(const Template* contentTemplate) {
  return contentTemplate ? contentTemplate->record<Record>() : nullptr;
}

const char* TrackPieceContent::TypeName(TrackPieceContentType type) {
  switch (type) {
    case TrackPieceContentType::Obstacles:
      return "Obstacles";
    case TrackPieceContentType::Ramps:
      return "Ramps";
    case TrackPieceContentType::Coins:
      return "Coins";
    case TrackPieceContentType::Void:
      return "Void";
    case TrackPieceContentType::BigJump:
      return "BigJump";
    case TrackPieceContentType::DownhillS:
      return "DownhillS";
    case TrackPieceContentType::DownhillM:
      return "DownhillM";
    case TrackPieceContentType::DownhillL:
      return "DownhillL";
    case TrackPieceContentType::Turn:
      return "Turn";
    case TrackPieceContentType::Spiral:
      return "Spiral";
    case TrackPieceContentType::DownhillTurn90:
      return "DownhillTurn90";
    case TrackPieceContentType::DownhillTurn270:
      return "DownhillTurn270";
    case TrackPieceContentType::DownhillSpiral:
      return "DownhillSpiral";
    case TrackPieceContentType::UphillStraight:
      return "UphillStraight";
    case TrackPieceContentType::UphillTurn:
      return "UphillTurn";
    case TrackPieceContentType::DeathLoop:
      return "DeathLoop";
    case TrackPieceContentType::None:
      return "None";
  }
  // Reached only by a value outside the listed cases, which then reads the same as None.
  return "None";
}

const char* TrackPieceContent::SegmentName(TrackPieceSegmentType type) {
  switch (type) {
    case TrackPieceSegmentType::Normal:
      return "Normal";
    case TrackPieceSegmentType::SpeedLane:
      return "SpeedLane";
    case TrackPieceSegmentType::Hole:
      return "Hole";
  }
  return "Normal";
}

}  // namespace zeno
