#pragma once

#include <glm/vec3.hpp>

namespace zeno {

class Collider;
class RigidBody;

// A solid contact as seen by one side of it: `collider` and `body` are the other side.
struct Collision {
  Collider* collider = nullptr;
  RigidBody* body = nullptr;
  // The first contact point, in world space.
  glm::vec3 point{0};
  // Contact normal pointing from the other side towards this one.
  glm::vec3 normal{0};
  // This side's velocity minus the other's at the contact point, just before the step that made it.
  glm::vec3 relativeVelocity{0};
  // Total impulse the solver applied in that step, along `normal`.
  glm::vec3 impulse{0};
};

}  // namespace zeno
