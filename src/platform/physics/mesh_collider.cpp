/*
 * Passes a collision mesh to the world as a convex hull or as triangles. Only the shared pointer
 * is held, and a change of either setting has the shape rebuilt.
 */
#include "platform/physics/mesh_collider.h"

namespace zeno {

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex)
    : mesh_(std::move(mesh)), convex_(convex) {}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

Collider::ShapeDesc MeshCollider::shape() const {
  ShapeDesc desc;
  desc.type = convex_ ? ShapeType::ConvexMesh : ShapeType::TriangleMesh;
  desc.mesh = mesh_;
  return desc;
}

}  // namespace zeno
