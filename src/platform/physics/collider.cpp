/*
 * Ties a collider component to the physics world: enabling registers it, and disabling, destroying
 * or freeing takes it out again. The shared state is world_, set and cleared by PhysicsWorld,
 * where null means not simulated. Setters store their value first and then call Refresh, which
 * reads it back while rebuilding the shape.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"

namespace zeno {

Collider::~Collider() {
  // Normally OnDisabled already left the world; this covers a collider freed without its hooks.
  if (world_) world_->Unregister(*this, false);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_) world_->Refresh(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  if (world_) world_->Refresh(*this);
}

void Collider::SetFriction(float friction) {
  // NaN and infinity become 0, so they cannot pass on into the solver; a negative value also ends
  // at 0.
  friction_ = std::isfinite(friction) ? std::max(0.0f, friction) : 0.0f;
  if (world_) world_->Refresh(*this);
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = std::isfinite(bounciness) ? std::clamp(bounciness, 0.0f, 1.0f) : 0.0f;
  if (world_) world_->Refresh(*this);
}

RigidBody* Collider::attachedBody() const {
  // Asked for every ray hit, so nothing is collected on the way.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Component* body = o->FirstEnabledRigidBody()) return static_cast<RigidBody*>(body);
  return nullptr;
}

GameObject& Collider::BodyObject(const RigidBody& body) {
  return body.gameObject();
}

void Collider::OnEnabled() {
  PhysicsWorld* world = engine().Get<PhysicsWorld>();
  if (!world) {
    static bool warned = false;
    if (!warned) log::Warning("A collider was enabled with no PhysicsWorld provided; it will not collide");
    warned = true;
    return;
  }
  world->Register(*this);
}

void Collider::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

// Unregister clears world_, so this does nothing when OnDisabled has already run.
void Collider::OnDestroyed() {
  if (world_) world_->Unregister(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->Refresh(*this);
}

}  // namespace zeno
