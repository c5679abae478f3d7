#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace zeno {

class JumpRamp;
class Transform;

// Tells pawn physics what a collider of a content is: ground, a drivable floor, a ramp, a wall.
class Surface : public Component {
 public:
  enum class SurfaceType { Normal = 0, SpeedBoost = 1 };

  Surface();
  ~Surface() override;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The surface that stands for `collider`, as collider.FindComponent<Surface>() finds it, read
  // from the list of surfaces instead of cast from every component on the way: every racer asks it
  // of what its floor and wall rays hit, at every step.
  static Surface* Of(const Collider& collider);

  bool instaKill = false;
  SurfaceType type = SurfaceType::Normal;
  bool isGround = true;
  bool useAsFloor = false;
  bool isJumpRamp = false;
  bool wallCollisions = true;
  // A GameCamera::CameraType value: Normal 0, Full360 1, Center360 2.
  int cameraType = 0;
  std::vector<Transform*> pathNodes;
  // The jump ramp on the same object when isJumpRamp (looked up when created).
  JumpRamp* jumpRamp = nullptr;

  Transform* cachedTransform() const { return transform_; }

 protected:
  void OnCreated() override;

 private:
  Transform* transform_ = nullptr;
};

}  // namespace zeno
