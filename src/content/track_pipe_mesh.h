#pragma once

#include <memory>
#include <utility>

#include "registry/track_shape_type.h"

namespace zeno {

class Mesh;
struct CollisionMesh;

// The swept pipe of each shape, cut into lane strips. Floor lanes cover the flat bottom and the
// lower halves of the sides, roof lanes the upper halves and the ceiling; lane 0 is on the left
// (negative x). Meshes are built once per shape, lane and variant and shared by every piece.
class TrackPipeMesh {
 public:
  static constexpr int LANE_COUNT = 5;

  // The unrolled lateral range a lane covers (a pawn's position.x there).
  static std::pair<float, float> LaneRange(bool roof, int lane);
  // The visible strip: quads with flat colours, seen from both sides (speed lanes striped).
  static std::shared_ptr<Mesh> Lane(TrackShapeType shape, bool roof, int lane, bool speed);
  // The strip's triangles for physics (props and wrecks land on it).
  static std::shared_ptr<const CollisionMesh> LaneCollision(TrackShapeType shape, bool roof, int lane);
};

}  // namespace zeno
