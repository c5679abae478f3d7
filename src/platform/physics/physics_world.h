#pragma once

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/engine.h"

namespace zeno {

class Collider;
class RigidBody;

// The physics service: colliders, bodies, triggers, contacts and queries. Create one per engine and
// Attach it (or call engine.Provide<PhysicsWorld>(&world) and engine.AddSystem(&world) yourself);
// colliders and bodies join it when enabled. An attached world must be destroyed before its engine.
//
// It steps once per engine physics step (fixed 0.02 s, one substep, no wall time), after every
// component's OnPhysicsStep, then writes dynamic bodies back to their transforms and delivers trigger
// and contact hooks in a fixed order. The same scene built in the same order gives the same results.
// Queries see the transforms as they are now (see autoSyncTransforms()).
class PhysicsWorld : public EngineSystem {
 public:
  // About 2.5 g. The game's units are large (a pipe of radius 16, speeds near 100 units per second),
  // so Earth's 9.81 makes jumps, ragdolls and flying pickups drift like slow motion; 25 keeps a
  // 20 units/s hop at about 8 units high and 1.6 s in the air, which reads as weighty at that speed.
  static constexpr glm::vec3 DEFAULT_GRAVITY{0, -25, 0};
  // Longest ray or cast; longer (or infinite) lengths are cut to it.
  static constexpr float MAX_QUERY_DISTANCE = 100000;
  static constexpr float STEP_SECONDS = 0.02f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Provides this world as the engine's PhysicsWorld service and adds it as a system.
  void Attach(Engine& engine);
  void Detach();

  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);
  // The trigger choice of queries that pass QueryTriggers::UseGlobal. True by default.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  // When true (the default) every query first brings bodies and lately moved colliders up to date.
  // Scenery that stood still for a second is checked at each frame start and physics step only, so
  // after moving such a collider call SyncTransforms() if a query must see it at once.
  bool autoSyncTransforms() const { return autoSyncTransforms_; }
  void SetAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }

  // --- queries. A zero or non-finite direction or origin finds nothing.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = MAX_QUERY_DISTANCE,
                                    LayerMask mask = PhysicsLayers::ALL,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal,
                                    QueryIgnore ignore = {});
  // One ray per direction from the same origin, out[i] answering directions[i] as Raycast would
  // alone, for the price of one search of the world: a fan of short probes.
  void RaycastEach(const glm::vec3& origin, std::span<const glm::vec3> directions, float maxDistance,
                   LayerMask mask, QueryTriggers triggers, QueryIgnore ignore,
                   std::vector<std::optional<RaycastHit>>& out);
  // Every collider the ray crosses (one hit each, its nearest), nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = MAX_QUERY_DISTANCE,
                                     LayerMask mask = PhysicsLayers::ALL,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal,
                                     QueryIgnore ignore = {});
  // A sphere swept from `origin`. Colliders the sphere already overlaps at the start are not hit.
  std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance = MAX_QUERY_DISTANCE,
                                       LayerMask mask = PhysicsLayers::ALL,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance = MAX_QUERY_DISTANCE,
                                        LayerMask mask = PhysicsLayers::ALL,
                                        QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Colliders touching or inside the volume, in the order they joined the world.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       LayerMask mask = PhysicsLayers::ALL,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                    LayerMask mask = PhysicsLayers::ALL,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Queries made while a batch lives share the one transform sync made when it was created, which
  // saves a caster with many rays (a racer's floor and wall probes) re-checking every body per ray.
  // Nothing may move between them that a query must see; batches may nest.
  class QueryBatch {
   public:
    explicit QueryBatch(PhysicsWorld& world);
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;

   private:
    PhysicsWorld& world_;
  };

  // --- simulation
  // One fixed step: sync from transforms, simulate, write bodies back, deliver hooks.
  void Step();
  // Brings every collider and body up to date with its transform.
  void SyncTransforms();
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  void OnFrameStart(Engine& engine) override;
  void OnPhysicsStep(Engine& engine) override;
  void OnSceneUnloaded(Engine& engine) override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend struct PhysicsQuery;
  struct Impl;

  void Register(Collider& collider);
  // notify: deliver the exits of its trigger and contact pairs.
  void Unregister(Collider& collider, bool notify = true);
  void Refresh(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void RegisterExisting(Engine& engine);
  void SyncForQuery();
  void Refresh(RigidBody& body);
  glm::vec3 BodyVelocity(const RigidBody& body) const;
  glm::vec3 BodyAngularVelocity(const RigidBody& body) const;
  void SetBodyVelocity(RigidBody& body, const glm::vec3& velocity, const glm::vec3& angularVelocity);
  glm::vec3 BodyCenterOfMass(const RigidBody& body) const;
  glm::vec3 BodyWorldCenterOfMass(const RigidBody& body) const;
  void AddBodyForce(RigidBody& body, const glm::vec3& force, const glm::vec3* worldPoint, bool torque,
                    int mode);
  void SetBodySleeping(RigidBody& body, bool sleeping);
  bool BodySleeping(const RigidBody& body) const;

  PhysicsLayers layers_;
  glm::vec3 gravity_ = DEFAULT_GRAVITY;
  bool queriesHitTriggers_ = true;
  bool autoSyncTransforms_ = true;
  int queryBatches_ = 0;
  Engine* engine_ = nullptr;
  // Last: the implementation reads the settings above when it is built.
  std::unique_ptr<Impl> impl_;
};

}  // namespace zeno
