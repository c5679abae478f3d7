/*
 * Holds a capsule's radius, length and axis and reports them as a ShapeDesc. Each setter stores a
 * corrected value and then has the world rebuild the shape.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace zeno {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction)
    : radius_(std::fabs(radius)), height_(std::fabs(height)) {
  SetDirection(direction);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < X_AXIS || direction > Z_AXIS) {
    log::Error("Capsule direction {} is not an axis (0, 1 or 2); using the y axis", direction);
    direction = Y_AXIS;
  }
  direction_ = direction;
  ShapeChanged();
}

Collider::ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc desc;
  desc.type = ShapeType::Capsule;
  desc.radius = radius_;
  // Radius 2 with height 3 gives max(3, 4) = 4, a plain sphere; height_ itself stays 3.
  desc.height = std::max(height_, 2 * radius_);
  desc.direction = direction_;
  return desc;
}

}  // namespace zeno
