/*
 * Stores a sphere's radius as its absolute value, so -2 becomes 2, and hands it on unscaled in a
 * shape description.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace zeno {

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : radius_(std::fabs(radius)) {
  SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

Collider::ShapeDesc SphereCollider::shape() const {
  ShapeDesc desc;
  desc.type = ShapeType::Sphere;
  desc.radius = radius_;
  return desc;
}

}  // namespace zeno
