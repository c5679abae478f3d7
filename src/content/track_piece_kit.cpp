/*
 * Turns each track shape into two templates: a piece that carries the path and its marker points,
 * and a skin that carries the visible and collidable lanes. Registration only stores builder
 * callbacks; the objects are made when a template runs its callback on a root object. Both
 * builders take the shape as their key, the piece reading its frames from the shared path and the
 * skin asking for lane meshes. The skin templates are also gathered in a list, which a filler
 * later copies into the resource manager as the default geometry.
 */
#include "content/track_piece_kit.h"

#include <cmath>

#include "content/content_pack.h"
#include "content/track_pipe_mesh.h"
#include "content/track_shape_path.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "registry/resource_manager.h"
#include "registry/track_piece_record.h"
#include "track/path_node.h"
#include "track/track_piece.h"
#include "track/track_piece_finish.h"
#include "track/track_piece_skin.h"
#include "track/track_piece_start.h"

namespace zeno {

namespace {

bool IsStart(TrackShapeType shape) {
  return shape == TrackShapeType::Start || shape == TrackShapeType::DownhillStart;
}
bool IsFinish(TrackShapeType shape) {
  return shape == TrackShapeType::Finish || shape == TrackShapeType::DownhillFinish;
}

Transform& Child(GameObject& parent, const std::string& name) {
  return parent.engine().CreateObject(name, &parent.transform()).transform();
}

// Index of the first frame at or beyond a distance.
size_t FrameAt(const TrackShapePath& path, float distance) {
  // The path needs at least one frame, because size() - 1 on an empty list would wrap around. With
  // frames at 0, 8 and 16, a distance of 10 gives index 2, and a distance of 50 runs off the end
  // and also gives 2, the last frame.
  const auto& frames = path.frames();
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].distance >= distance) return i;
  return frames.size() - 1;
}

// The component class depends on the shape, but the caller gets the base type; BuildPiece finds
// the start and finish cases again by dynamic_cast.
TrackPiece& AddPieceComponent(GameObject& root, TrackShapeType shape) {
  if (IsStart(shape)) return root.AddComponent<StartTrackPiece>();
  if (IsFinish(shape)) return root.AddComponent<FinishTrackPiece>();
  return root.AddComponent<TrackPiece>();
}

void BuildLaneObject(Transform& holder, const std::string& name, TrackShapeType shape, bool roof, int lane,
                     bool speed, std::array<Transform*, TrackPieceSkin::LANE_COUNT>& slots) {
  GameObject& object = holder.gameObject().engine().CreateObject(name, &holder);
  object.AddComponent<MeshFilter>(TrackPipeMesh::Lane(shape, roof, lane, speed));
  auto& renderer = object.AddComponent<MeshRenderer>(TrackPieceKit::LaneMaterial());
  renderer.SetStatic(true);
  // Collision does not depend on `speed`, so the normal and the speed strip of a lane ask for the
  // same shape, and swapping them changes only the look.
  object.AddComponent<MeshCollider>(TrackPipeMesh::LaneCollision(shape, roof, lane));
  // The slot index is the lane number, so `lane` must stay below LANE_COUNT.
  slots[static_cast<size_t>(lane)] = &object.transform();
}

}  // namespace

const std::shared_ptr<Material>& TrackPieceKit::LaneMaterial() {
  // Built once on first use and then shared by the lane renderers, so changing it changes every
  // strip that uses it.
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>(Material::Shader::Simple, "TrackLane");
    m->SetColor(Color::WHITE);
    return m;
  }();
  return material;
}

std::string TrackPieceKit::PieceName(TrackShapeType shape) {
  return std::string("TrackPiece_") + TrackPiece::ShapeName(shape);
}

// The prefix differs from PieceName, which keeps the two templates of one shape apart by name.
std::string TrackPieceKit::SkinName(TrackShapeType shape) {
  return std::string("TrackSkin_") + TrackPiece::ShapeName(shape);
}

void TrackPieceKit::BuildPiece(GameObject& root, TrackShapeType shape) {
  const TrackShapePath& path = TrackShapePath::For(shape);
  TrackPiece& piece = AddPieceComponent(root, shape);
  piece.shape = shape;
  Transform& nodes = Child(root, "PathNodes");
  int index = 0;
  for (const TrackShapePath::Frame& frame : path.frames()) {
    GameObject& node = root.engine().CreateObject("Node" + std::to_string(index++), &nodes);
    node.transform().SetLocalPosition(frame.position);
    node.transform().SetLocalRotation(frame.rotation);
    // Nodes are stored one per frame and in frame order, so an index from FrameAt also picks the
    // matching node. Skipping or reordering frames here would misplace the start and finish nodes.
    piece.pathNodes.push_back(&node.AddComponent<PathNode>());
  }
  Transform& end = Child(root, "EndPoint");
  end.SetLocalPosition(path.end().position);
  end.SetLocalRotation(path.end().rotation);
  piece.endPoint = &end;
  piece.obstacleSpawnPoint = &Child(root, "ObstacleSpawnPoint");

  if (auto* start = dynamic_cast<StartTrackPiece*>(&piece))
    start->startPathNode = piece.pathNodes[FrameAt(path, START_NODE_DISTANCE)];
  if (auto* finish = dynamic_cast<FinishTrackPiece*>(&piece)) {
    // The line is measured back from the end of the path: a length of 400 puts it at 400 - 150 +
    // 40 = 290, and the node used is the first one at or beyond that.
    float lineAt = path.length() - 150 + FINISH_NODE_DISTANCE;
    PathNode* line = piece.pathNodes[FrameAt(path, lineAt)];
    line->nodeType = PathNode::PathNodeType::Finish;
    // Swaps one offset for the other from the same base: with the line at 290, the centre is
    // looked up at 290 - 40 + 80 = 330.
    finish->centerNode =
        piece.pathNodes[FrameAt(path, lineAt - FINISH_NODE_DISTANCE + FINISH_CENTER_DISTANCE)];
    Transform& progress = Child(root, "ProgressPoint");
    // The node's local position is reused under the root, which works because the PathNodes holder
    // is given no offset of its own. Moving that holder would shift the nodes away from these
    // markers.
    progress.SetLocalPosition(line->transform().localPosition());
    finish->progressPoint = &progress;
    Transform& center = Child(root, "CenterPoint");
    center.SetLocalPosition(finish->centerNode->transform().localPosition() + glm::vec3(0, 8, 0));
    finish->centerPoint = &center;
    Transform& confetti = Child(root, "Confetti");
    confetti.SetLocalPosition(line->transform().localPosition() + glm::vec3(0, 20, 0));
    finish->confettiEffect = &confetti.gameObject();
  }
}

void TrackPieceKit::BuildSkin(GameObject& root, TrackShapeType shape) {
  auto& skin = root.AddComponent<TrackPieceSkin>();
  Transform& geometry = Child(root, "Geometry");
  skin.geometryHolder = &geometry;
  for (int lane = 0; lane < TrackPieceSkin::LANE_COUNT; ++lane) {
    std::string n = std::to_string(lane);
    BuildLaneObject(geometry, "FloorLane" + n, shape, false, lane, false, skin.normalFloorLanes);
    BuildLaneObject(geometry, "FloorSpeedLane" + n, shape, false, lane, true, skin.speedBoostFloorLanes);
    BuildLaneObject(geometry, "RoofLane" + n, shape, true, lane, false, skin.normalRoofLanes);
    BuildLaneObject(geometry, "RoofSpeedLane" + n, shape, true, lane, true, skin.speedBoostRoofLanes);
  }
  // As a template is authored: floor shown, speed strips and roof off, until the piece sets lanes.
  for (int lane = 0; lane < TrackPieceSkin::LANE_COUNT; ++lane) {
    skin.speedBoostFloorLanes[static_cast<size_t>(lane)]->gameObject().SetActive(false);
    skin.normalRoofLanes[static_cast<size_t>(lane)]->gameObject().SetActive(false);
    skin.speedBoostRoofLanes[static_cast<size_t>(lane)]->gameObject().SetActive(false);
  }
  skin.environmentHolder = &Child(root, "Environment");
}

void TrackPieceKit::Register(ContentPack& pack) {
  // Shared ownership keeps the list alive after this function returns, since the filler below
  // holds it too.
  auto skins = std::make_shared<std::vector<TrackGeometrySkin>>();
  for (int i = 0; i < TrackPiece::TRACK_SHAPE_COUNT; ++i) {
    auto shape = static_cast<TrackShapeType>(i);
    // The callback captures `shape` by value because it can run after this loop has ended.
    pack.RegisterTemplate(ContentPack::Category::TrackPiece,
                          Template(
                              PieceName(shape), [shape](GameObject& root) { BuildPiece(root, shape); },
                              TrackPieceRecord{shape}));
    const Template* skin = pack.RegisterTemplate(
        ContentPack::Category::Other,
        Template(SkinName(shape), [shape](GameObject& root) { BuildSkin(root, shape); }));
    skins->push_back(TrackGeometrySkin{shape, nullptr, skin});
  }
  // Assigns the whole list, so default skins set earlier in the resource manager are replaced, not
  // extended.
  pack.AddFiller(
      [skins](ResourceManager& resources, const ContentPack&) { resources.defaultGeometrySkins = *skins; });
}

}  // namespace zeno
