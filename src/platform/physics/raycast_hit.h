#pragma once

#include <glm/vec3.hpp>

namespace zeno {

class Collider;
class RigidBody;

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers().
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// Colliders a ray passes through as if they were absent, so it may report what lies behind them.
// `collider` is skipped before any shape test (cheap: a caster's own collider); `skip` is asked
// about each collider the ray actually hits.
struct QueryIgnore {
  const Collider* collider = nullptr;
  bool (*skip)(const Collider&) = nullptr;
};

// One hit of a ray or sphere cast. The pointers are valid until the next change to the scene.
struct RaycastHit {
  // For a sphere cast: the touched point on the collider's surface.
  glm::vec3 point{0};
  // World-space surface normal, facing the caster.
  glm::vec3 normal{0};
  // How far the ray origin (or the sphere's centre) travelled to the hit.
  float distance = 0;
  Collider* collider = nullptr;
  // The collider's attached body, if any.
  RigidBody* body = nullptr;
  // The hit triangle of a triangle-mesh collider, else -1.
  int triangleIndex = -1;
};

}  // namespace zeno
