#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/component.h"

namespace zeno {

// Turns scenery: held at a fixed rotation (staticRotation), spun by degrees per second in world
// space regardless of its parents (independentRotation), or else turned by the angles every frame
// about its own axes.
class ObjectRotation : public Component {
 public:
  float xAngle = 0;
  float yAngle = 0;
  float zAngle = 0;
  bool staticRotation = false;
  bool independentRotation = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  glm::quat accumulated_{1, 0, 0, 0};
};

}  // namespace zeno
