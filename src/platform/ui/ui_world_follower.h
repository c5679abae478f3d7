#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class Camera;
class GameObject;

// Keeps its UI rectangle over a point of the 3D world as the camera sees it: `target`'s position
// when set, else `worldPoint`. Hidden behind the camera.
class UiWorldFollower : public Component {
 public:
  Ref<GameObject> target;
  glm::vec3 worldPoint{0};
  // Null: the main camera.
  Ref<Camera> camera;

  // Moves the rectangle now (the frame hook does it every frame).
  void Refresh();

 protected:
  void OnLateFrame() override;
};

}  // namespace zeno
