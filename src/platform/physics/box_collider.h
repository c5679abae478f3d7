#pragma once

#include "platform/physics/collider.h"

namespace zeno {

// An oriented box of `size` (full edge lengths) around the collider's centre.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0));

  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);
  ShapeDesc shape() const override;

 private:
  glm::vec3 size_{1};
};

}  // namespace zeno
