#pragma once

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"

namespace zeno {

// Triangles (track pipes, platforms) or, with `convex`, the convex hull of the mesh's vertices.
// A triangle mesh is never part of a dynamic body's shape: on a body it is kept as a separate
// shape that follows the object. A missing or broken mesh is logged and collides with nothing.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex = false);

  const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);
  ShapeDesc shape() const override;

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace zeno
