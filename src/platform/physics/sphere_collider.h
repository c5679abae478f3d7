#pragma once

#include "platform/physics/collider.h"

namespace zeno {

// A sphere around the collider's centre; the largest axis of the object's scale scales its radius.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0));

  float radius() const { return radius_; }
  void SetRadius(float radius);
  ShapeDesc shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace zeno
