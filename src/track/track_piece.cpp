/*
 * Builds one piece of the track: its skin, its lanes, its content with the spawned items, and the
 * props beside it. SetTrackPieceSkin has to run before Initialize, since lanes and props are put
 * on the skin. Initialize then aligns the path frames, creates the content, lines both sides with
 * props and hides the result. LateSetup comes after that, once the path nodes have their distances
 * and the next piece is known. Several pieces can share one content; they list themselves in it as
 * owners, and SetActive uses that list to decide when the content may be hidden.
 */
#include "track/track_piece.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "track/environment_prop.h"
#include "track/object_randomizer.h"
#include "track/object_spawner.h"
#include "track/obstacle_animator.h"
#include "track/path_node.h"
#include "track/track_pickups.h"
#include "track/track_piece_content.h"
#include "track/track_piece_skin.h"

namespace zeno {

// One flag for all pieces, so a single power-up spawner gets to try for the letter until the flag
// is cleared.
bool TrackPiece::letterSpawned = false;

namespace {

using SegmentType = TrackPieceContent::TrackPieceSegmentType;

void SetShown(Transform* lane, bool shown) {
  if (lane) lane->gameObject().SetActive(shown);
}

// Replaces a renderer's whole material list with this one, on hidden renderers too; those tagged
// Shadow keep their own.
void GiveMaterial(Transform* holder, const std::shared_ptr<Material>& material) {
  if (!holder || !material) return;
  for (MeshRenderer* renderer : holder->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    if (!renderer->gameObject().CompareTag("Shadow")) renderer->SetSharedMaterials({material});
}

// The same frame seen in a mirror across the piece's local x: turns about y and z change sign.
glm::quat Reflect(const glm::quat& q) {
  // w and x stay, so a slope is kept while a 90 degree turn about y becomes one of -90.
  return glm::quat(q.w, q.x, -q.y, -q.z);
}

// Only the rotation changes, and it is reflected in the piece's own space. Doing it twice restores
// the frame, which lets SyncMirroredFrames go both ways.
void ReflectRelativeTo(const Transform& piece, Transform* frame) {
  if (!frame) return;
  glm::quat pieceRotation = piece.rotation();
  glm::quat relative = glm::inverse(pieceRotation) * frame->rotation();
  frame->SetRotation(pieceRotation * Reflect(relative));
}

// A roof made of holes alone counts as not listed; ApplyLaneLayout then leaves the roof that was
// set before.
bool ListsRoof(const TrackPieceContent::SegmentLayout& roof) {
  return std::any_of(roof.begin(), roof.end(), [](SegmentType s) { return s != SegmentType::Hole; });
}

}  // namespace

void TrackPiece::OnCreated() {
  if (fixRotations) FixRotations();
}

void TrackPiece::FixRotations() {
  // Each node is turned towards the next one; the last has no successor and keeps its rotation.
  for (size_t i = 0; i + 1 < pathNodes.size(); ++i) {
    glm::vec3 direction = pathNodes[i + 1]->transform().position() - pathNodes[i]->transform().position();
    // Two nodes at the same point give no direction to look in, so the rotation stays.
    if (glm::length(direction) > 0) pathNodes[i]->transform().SetRotation(math::LookRotation(direction));
  }
  fixRotations = false;
}

// Read from the live scale rather than from geometryFlipped, so it also notices when CreateContent
// mirrors a spiral.
bool TrackPiece::IsMirrored() const {
  return transform().localScale().x < 0;
}

// A build with its own random source draws from that one, which keeps its sequence apart from
// other users of the global generator.
float TrackPiece::DrawValue() {
  return build && build->random ? build->random->value() : Random::value();
}

int TrackPiece::DrawIndex(int count) {
  return build && build->random ? build->random->Range(0, count) : Random::Range(0, count);
}

// framesMirrored_ holds the state the frames were last brought to. Without it a second call on a
// mirrored piece would reflect them back to the unmirrored state.
void TrackPiece::SyncMirroredFrames() {
  bool mirrored = IsMirrored();
  if (mirrored == framesMirrored_) return;
  framesMirrored_ = mirrored;
  for (PathNode* node : pathNodes)
    ReflectRelativeTo(transform(), &node->transform());
  ReflectRelativeTo(transform(), endPoint);
  ReflectRelativeTo(transform(), obstacleSpawnPoint);
}

void TrackPiece::SetTrackPieceSkin() {
  // The old skin goes first and the pointer is cleared, so the early returns below leave the piece
  // without a skin instead of pointing at a destroyed one.
  if (trackPieceSkin) {
    engine().DestroyImmediate(trackPieceSkin->gameObject());
    trackPieceSkin = nullptr;
  }
  // The build's own skin for the shape is preferred; the default one is asked only when that gives
  // no template.
  const TrackGeometrySkin* entry = build && build->geometrySkin ? build->geometrySkin(shape) : nullptr;
  const Template* skinTemplate = entry ? entry->trackPieceSkin : nullptr;
  if (!skinTemplate && build && build->defaultGeometrySkin) {
    const TrackGeometrySkin* fallback = build->defaultGeometrySkin(shape);
    skinTemplate = fallback ? fallback->trackPieceSkin : nullptr;
  }
  if (!skinTemplate) {
    log::Error("No geometry skin for track piece shape {}", ShapeName(shape));
    return;
  }
  GameObject& skinObject = skinTemplate->Instantiate(&transform());
  trackPieceSkin = skinObject.GetComponent<TrackPieceSkin>();
  if (!trackPieceSkin) {
    log::Error("Geometry skin {} has no TrackPieceSkin", skinTemplate->name());
    engine().DestroyImmediate(skinObject);
    return;
  }
  // entry is still the result of the first lookup, so a default skin gets a track material only if
  // that entry carries one.
  if (entry && entry->trackMaterial) GiveMaterial(trackPieceSkin->geometryHolder, entry->trackMaterial);
  if (build && build->palette) GiveMaterial(trackPieceSkin->environmentHolder, build->palette);
}

// Brings the skin to its baseline of normal floor and no roof. Strips and segment lists are set
// together so that what is seen matches what is read.
void TrackPiece::ClearLanes() {
  if (!trackPieceSkin) return;
  for (int i = 0; i < TrackPieceSkin::LANE_COUNT; ++i) {
    SetShown(trackPieceSkin->normalFloorLanes[i], true);
    SetShown(trackPieceSkin->speedBoostFloorLanes[i], false);
    SetShown(trackPieceSkin->normalRoofLanes[i], false);
    SetShown(trackPieceSkin->speedBoostRoofLanes[i], false);
  }
  trackPieceSkin->floorSegmentTypes = TrackPieceContent::AllLanes(SegmentType::Normal);
  trackPieceSkin->roofSegmentTypes = TrackPieceContent::AllLanes(SegmentType::Hole);
}

void TrackPiece::ToggleNormalRoof(bool enableRoof) {
  if (!trackPieceSkin) return;
  for (Transform* lane : trackPieceSkin->normalRoofLanes)
    SetShown(lane, enableRoof);
  // Pawns read the layout, so a roof they can see is a roof they can drive on.
  trackPieceSkin->roofSegmentTypes =
      TrackPieceContent::AllLanes(enableRoof ? SegmentType::Normal : SegmentType::Hole);
}

void TrackPiece::ApplyLaneLayout(const TrackPieceContent& content) {
  if (!trackPieceSkin) return;
  TrackPieceSkin& skin = *trackPieceSkin;
  bool applyRoof = ListsRoof(content.roofSegmentTypes);
  for (int i = 0; i < TrackPieceSkin::LANE_COUNT; ++i) {
    // Mirrored geometry shows authored lane 4 on the path's left, so the strips swap sides.
    int strip = IsMirrored() ? TrackPieceSkin::LANE_COUNT - 1 - i : i;
    // A Hole matches neither comparison, so both strips of the lane are hidden and a gap shows.
    SegmentType floor = content.floorSegmentTypes[i];
    SetShown(skin.normalFloorLanes[strip], floor == SegmentType::Normal);
    SetShown(skin.speedBoostFloorLanes[strip], floor == SegmentType::SpeedLane);
    // Only the strip index is swapped for mirrored geometry; the list keeps index i, so entry 0
    // may be shown by the last strip.
    skin.floorSegmentTypes[i] = floor;
    if (!applyRoof) continue;
    SegmentType roof = content.roofSegmentTypes[i];
    SetShown(skin.normalRoofLanes[strip], roof == SegmentType::Normal);
    SetShown(skin.speedBoostRoofLanes[strip], roof == SegmentType::SpeedLane);
    skin.roofSegmentTypes[i] = roof;
  }
}

// The frames are aligned first because the content takes its rotation from obstacleSpawnPoint and
// the props take theirs from the path nodes. Hiding comes last so that it reaches everything just
// created.
void TrackPiece::Initialize(const Template* contentTemplate) {
  SyncMirroredFrames();
  CreateContent(contentTemplate);
  CreateEnvironmentProps(false);
  CreateEnvironmentProps(true);
  SetActive(false);
}

void TrackPiece::CreateContent(const Template* contentTemplate) {
  const TrackPieceContent::Record* record = TrackPieceContent::RecordOf(contentTemplate);
  // A null template is accepted silently as a piece without content; only a template of the wrong
  // kind is logged. Both leave trackPieceContent unset.
  if (!record) {
    if (contentTemplate) log::Error("Template {} is not a track piece content", contentTemplate->name());
    physics = TrackPiecePhysics(true);
    return;
  }
  // Content on mirrored geometry is flipped whatever the draw. On unmirrored geometry a draw of
  // 0.7 flips it and 0.3 does not. Nothing is drawn when canBeFlipped is false, so that setting
  // also shifts the later random values.
  flipped = record->canBeFlipped && DrawValue() > 0.5f ? true : geometryFlipped;

  Transform* holder = build && build->contentHolder ? build->contentHolder : transform().parent();
  Transform* spawnPoint = obstacleSpawnPoint ? obstacleSpawnPoint : &transform();
  GameObject& contentObject =
      contentTemplate->Instantiate(spawnPoint->position(), spawnPoint->rotation(), holder);
  contentObject.transform().SetLocalScale(glm::vec3(flipped ? -1.f : 1.f, 1, 1));
  TrackPieceContent* content = contentObject.GetComponent<TrackPieceContent>();
  if (!content) {
    log::Error("Content {} has no TrackPieceContent", contentTemplate->name());
    engine().DestroyImmediate(contentObject);
    physics = TrackPiecePhysics(true);
    return;
  }
  trackPieceContent = content;
  physics = content->physics;

  if (flipped) {
    // The instance's own lists: the template's record stays as authored for the next piece.
    if (!isFinish) {
      // The content is mirrored by its scale, so its lanes have to run the other way too: a hole
      // authored in lane 0 ends up in the last lane.
      std::reverse(content->floorSegmentTypes.begin(), content->floorSegmentTypes.end());
      std::reverse(content->roofSegmentTypes.begin(), content->roofSegmentTypes.end());
    }
    if (shape == TrackShapeType::Spiral) {
      glm::vec3 scale = transform().localScale();
      // Taking the absolute value first makes this safe to repeat: an x scale of 1 becomes -1, and
      // -1 stays -1. The frames are then aligned again because the sign may have changed since
      // Initialize did so.
      transform().SetLocalScale(glm::vec3(-std::abs(scale.x), scale.y, scale.z));
      SyncMirroredFrames();
    }
  }

  // Must follow the reversal above, since ApplyLaneLayout copies the content's lists into the
  // skin.
  if (!isFinish && shape != TrackShapeType::Spiral) {
    ApplyLaneLayout(*content);
    canRespawnOn = content->floorSegmentTypes[TrackPieceContent::MIDDLE_LANE] != SegmentType::Hole;
  }

  for (ObjectRandomizer* randomizer : content->objectRandomizers)
    randomizer->Randomize(build ? build->random : nullptr);

  // The holder exists only when there are spawners, so spawnedContentTransform can be null and its
  // readers have to test it.
  if (!content->objectSpawners.empty()) {
    GameObject& spawned = engine().CreateObject("SpawnedContent", &contentObject.transform());
    spawnedContentTransform = &spawned.transform();
    bool mirrorSpawns = contentObject.transform().localScale().x < 0;
    // Power-up spawners are set aside and run after all the others.
    std::vector<PowerUpObjectSpawner*> powerUpSpawners;
    for (ObjectSpawner* spawner : content->objectSpawners) {
      if (auto* powerUp = dynamic_cast<PowerUpObjectSpawner*>(spawner)) {
        powerUpSpawners.push_back(powerUp);
        continue;
      }
      spawner->Spawn(spawnedContentTransform, mirrorSpawns);
    }
    for (PowerUpObjectSpawner* spawner : powerUpSpawners) {
      GameObject* letter = nullptr;
      // The flag is set after the first try whatever it returned. If no letter came back, the same
      // spawner makes its normal item.
      if (!letterSpawned) {
        letter = spawner->SpawnLetter(spawnedContentTransform, mirrorSpawns);
        letterSpawned = true;
      }
      if (!letter) spawner->Spawn(spawnedContentTransform, mirrorSpawns);
    }
  }

  if (trackPieceSkin && trackPieceSkin->environmentHolder) {
    // The holder takes the content's name and may move out from under the piece, which is why
    // SetActive switches it separately.
    trackPieceSkin->environmentHolder->gameObject().SetName(contentObject.name());
    if (build && build->environmentObjectHolder)
      trackPieceSkin->environmentHolder->SetParent(build->environmentObjectHolder, true);
  }
}

void TrackPiece::CreateEnvironmentProps(bool leftSideProps) {
  // A death loop and the piece right after it get no props.
  if (shape == TrackShapeType::DeathLoop) return;
  if (previousTrackPiece && previousTrackPiece->shape == TrackShapeType::DeathLoop) return;
  if (!build || build->environmentProps.empty() || !trackPieceSkin || !trackPieceSkin->environmentHolder)
    return;
  // At least one segment is needed, as the search below starts at index 1 of distances.
  if (pathNodes.size() < 2) return;
  int count = build->environmentPropsPerSegment;
  if (count <= 0) return;

  // Props follow the path, so curved pieces keep them beside the pipe.
  std::vector<float> distances{0};
  // Running distances from the first node: nodes 10 apart give 0, 10, 20.
  for (size_t i = 1; i < pathNodes.size(); ++i)
    distances.push_back(distances.back() + glm::distance(pathNodes[i]->transform().position(),
                                                         pathNodes[i - 1]->transform().position()));
  float pathLength = distances.back();
  float step = pathLength / static_cast<float>(count);
  glm::vec3 offset = build->offsetFromStartPoint;
  float along = 0;
  // A working copy that is drawn from without putting back, so no entry comes up again until the
  // list is used up and refilled.
  std::vector<const Template*> bag = build->environmentProps;
  for (int i = 0; i < count; ++i) {
    int drawn = DrawIndex(static_cast<int>(bag.size()));
    if (const Template* prop = bag[static_cast<size_t>(drawn)]) {
      // On a path of 40 with 4 props and offset.z 5, along runs 0, 15, 30, 45. The wanted
      // distances are 5, 20, 35 and 50, and the last is held at the path's end, 40.
      float at = std::min(along + offset.z, distances.back());
      // Finds the first segment whose end reaches the distance. With distances 0, 10, 20 and at 14
      // that is segment 2, and t is 0.4. A segment of no length uses t 0 to avoid dividing by
      // zero.
      size_t segment = 1;
      while (segment + 1 < distances.size() && distances[segment] < at)
        ++segment;
      float span = distances[segment] - distances[segment - 1];
      float t = span > 0 ? (at - distances[segment - 1]) / span : 0;
      const Transform& a = pathNodes[segment - 1]->transform();
      const Transform& b = pathNodes[segment]->transform();
      glm::vec3 base = math::LerpUnclamped(a.position(), b.position(), t);
      glm::quat frame = math::Slerp(a.rotation(), b.rotation(), t);
      float side = leftSideProps ? -offset.x : offset.x;
      GameObject& created = prop->Instantiate(trackPieceSkin->environmentHolder);
      auto* environmentProp = created.GetComponent<EnvironmentProp>();
      bool constantRotation = environmentProp && environmentProp->constantRotation;
      // Props with constantRotation keep their own rotation within the path's frame; the others
      // get a quarter turn more per slot, 0, 90, 180, 270 degrees.
      glm::quat turn = constantRotation ? created.transform().localRotation() : math::Euler(0, 90.f * i, 0);
      created.transform().SetPositionAndRotation(base + frame * glm::vec3(side, offset.y, 0), frame * turn);
      along += offset.z + step;
    }
    // A null entry leaves the bag too and uses up one of the count, but along has not moved for
    // it.
    bag.erase(bag.begin() + drawn);
    if (bag.empty()) bag = build->environmentProps;
  }
}

void TrackPiece::SetActive(bool active) {
  gameObject().SetActive(active);
  if (trackPieceSkin && trackPieceSkin->environmentHolder)
    trackPieceSkin->environmentHolder->gameObject().SetActive(active);
  if (!trackPieceContent) return;
  if (active) {
    trackPieceContent->gameObject().SetActive(true);
    return;
  }
  // A shared content stays while another owner is still shown. If A and B share one, hiding A
  // leaves it and hiding B then hides it. Owners are entered in LateSetup; before that the content
  // is hidden at once.
  for (TrackPiece* owner : trackPieceContent->ownerTrackpieces)
    if (owner != this && owner->gameObject().activeSelf()) return;
  trackPieceContent->gameObject().SetActive(false);
}

void TrackPiece::RefreshTrackpieceLanes(const Template* contentTemplate) {
  // These pieces are left out here just as CreateContent leaves them out of the lane layout.
  if (isFinish || shape == TrackShapeType::Spiral) return;
  // The shared instance carries the main piece's mirrored layout; the template only the authored one.
  if (trackPieceContent) {
    ApplyLaneLayout(*trackPieceContent);
    canRespawnOn = trackPieceContent->floorSegmentTypes[TrackPieceContent::MIDDLE_LANE] != SegmentType::Hole;
    return;
  }
  const TrackPieceContent::Record* record = TrackPieceContent::RecordOf(contentTemplate);
  if (!record || !trackPieceSkin) return;
  // A local object that only carries the record's lists to ApplyLaneLayout; it never joins the
  // scene.
  TrackPieceContent layout;
  layout.Apply(*record);
  ApplyLaneLayout(layout);
  canRespawnOn = layout.floorSegmentTypes[TrackPieceContent::MIDDLE_LANE] != SegmentType::Hole;
}

// Needs numbered path nodes and nextTrackPiece, and can be called again.
void TrackPiece::LateSetup() {
  for (PathNode* node : pathNodes)
    node->owner = this;
  if (!pathNodes.empty()) {
    startTrackPosition = pathNodes.front()->position;
    bool nextHasNodes = nextTrackPiece && !nextTrackPiece->pathNodes.empty();
    // The piece ends where the next one starts, so the joint between them is covered. Nodes from
    // 100 to 140 with the next piece at 150 give length 50; with no next piece it is 40.
    endTrackPosition =
        nextHasNodes ? nextTrackPiece->pathNodes.front()->position : pathNodes.back()->position;
    length = endTrackPosition - startTrackPosition;
  }
  if (!trackPieceContent) return;
  auto& owners = trackPieceContent->ownerTrackpieces;
  // The search keeps a repeated call from listing this piece twice.
  if (std::find(owners.begin(), owners.end(), this) == owners.end()) owners.push_back(this);
  // The content was hidden with its piece just before, so the search must include hidden items.
  currencyitems = Service<TrackPickups>().CurrencyItemsUnder(trackPieceContent->gameObject());
  for (ObstacleAnimator* animator : trackPieceContent->obstacleAnimators)
    animator->Setup(*this);
}

glm::vec3 TrackPiece::HiddenOpponentTrackPosition(const glm::vec3& localOffset) const {
  // Reads the first node rather than startTrackPosition, so it works before LateSetup once the
  // nodes are numbered. An offset of (3, 0, 20) on a piece starting at 200 gives (3, 0, 220).
  float start = pathNodes.empty() ? 0 : pathNodes.front()->position;
  return localOffset + glm::vec3(0, 0, start);
}

const char* TrackPiece::ShapeName(TrackShapeType shape) {
  return TrackShapeTypeName(shape);
}

bool TrackPiece::IsShapeMirrorable(TrackShapeType shape) {
  // Spiral is not listed, though CreateContent mirrors one when its content is flipped. A shape
  // added later counts as not mirrorable until it is entered here.
  switch (shape) {
    case TrackShapeType::Turn:
    case TrackShapeType::DeathLoop:
    case TrackShapeType::DownhillTurn90:
    case TrackShapeType::DownhillTurn270:
    case TrackShapeType::DownhillSpiral:
    case TrackShapeType::UphillTurn:
      return true;
    default:
      return false;
  }
}

}  // namespace zeno
