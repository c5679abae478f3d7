#pragma once

#include "platform/physics/collision.h"

namespace zeno {

// Mix into a Component to hear solid contacts of the colliders on its object (and, for a body, of
// every collider attached to it). Contacts need a dynamic (non-kinematic) body on one side. Called
// after the physics step, like the trigger hooks.
class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // Also delivered when either collider leaves the simulation while touching.
  virtual void OnCollisionExit(Collider& /*other*/) {}
};

}  // namespace zeno
