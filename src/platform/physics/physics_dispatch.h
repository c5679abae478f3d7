#pragma once

#include "platform/scene/component.h"

namespace zeno {

// The one door through which the physics world calls a component's trigger hooks.
class PhysicsDispatch {
 public:
  static void TriggerEnter(Component& component, Collider& other) { component.OnTriggerEnter(other); }
  static void TriggerExit(Component& component, Collider& other) { component.OnTriggerExit(other); }
};

}  // namespace zeno
