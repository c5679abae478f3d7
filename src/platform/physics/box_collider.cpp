/*
 * Keeps a box's full edge lengths non-negative and hands them to the world as a ShapeDesc; SetSize
 * has the shape rebuilt.
 */
#include "platform/physics/box_collider.h"

#include <glm/common.hpp>

namespace zeno {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : size_(glm::abs(size)) {
  SetCenter(center);
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

Collider::ShapeDesc BoxCollider::shape() const {
  ShapeDesc desc;
  desc.type = ShapeType::Box;
  desc.size = size_;
  return desc;
}

}  // namespace zeno
