#pragma once

#include "platform/physics/collider.h"

namespace zeno {

// A capsule along one local axis: `height` is the full length including both caps (at least twice
// the radius), `direction` the axis (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
 public:
  static constexpr int X_AXIS = 0;
  static constexpr int Y_AXIS = 1;
  static constexpr int Z_AXIS = 2;

  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = Y_AXIS);

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);
  ShapeDesc shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = Y_AXIS;
};

}  // namespace zeno
