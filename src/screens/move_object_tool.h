#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class GameObject;

// A level maker's helper: shifts a set of objects by one offset, so a group placed by hand moves
// together.
class MoveObjectTool : public Component {
 public:
  // The objects whose transforms move.
  std::vector<Ref<GameObject>> transforms;
  glm::vec3 moveAmount{0};

  // Every object still there moves by moveAmount, in world space.
  void MoveObject();
};

}  // namespace zeno
