/*
 * Keeps a body's settings and passes changes on to the physics world it is registered with. While
 * world_ is null, velocities, centre of mass and sleep state are read from the members here; once
 * it is set, they are read from the world. Settings are cleaned and stored before Refresh is
 * called, so the new value is in place when the world gets the call. Enabling registers the body;
 * disabling or destroying it unregisters it.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// std::max alone would let infinity through, so the setters filter with this first.
float FiniteOr(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

RigidBody::~RigidBody() {
  if (world_) world_->Unregister(*this);
}

void RigidBody::SetMass(float mass) {
  // NaN or infinity becomes 1, while zero or a negative mass becomes MIN_MASS, so the stored mass
  // is finite and above zero.
  mass_ = std::max(MIN_MASS, FiniteOr(mass, 1));
  if (world_) world_->Refresh(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->Refresh(*this);
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (world_) world_->Refresh(*this);
}

void RigidBody::SetDrag(float drag) {
  drag_ = std::max(0.0f, FiniteOr(drag, 0));
  if (world_) world_->Refresh(*this);
}

void RigidBody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::max(0.0f, FiniteOr(angularDrag, 0));
  if (world_) world_->Refresh(*this);
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(0.0f, FiniteOr(radiansPerSecond, DEFAULT_MAX_ANGULAR_VELOCITY));
  if (world_) world_->Refresh(*this);
}

void RigidBody::SetConstraints(unsigned constraints) {
  // Bits outside the six freeze flags are dropped: 0x48 is stored as 0x08, FreezeRotationX.
  constraints_ = constraints & FreezeAll;
  if (world_) world_->Refresh(*this);
}

glm::vec3 RigidBody::centerOfMass() const {
  return world_ ? world_->BodyCenterOfMass(*this) : centerOfMass_;
}

void RigidBody::SetCenterOfMass(const glm::vec3& localPoint) {
  if (!Finite(localPoint)) return;
  centerOfMass_ = localPoint;
  // Set even for the origin, so a chosen zero differs from the default that ResetCenterOfMass
  // restores.
  customCenterOfMass_ = true;
  if (world_) world_->Refresh(*this);
}

void RigidBody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  centerOfMass_ = glm::vec3(0);
  if (world_) world_->Refresh(*this);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  return world_ ? world_->BodyWorldCenterOfMass(*this) : transform().TransformPoint(centerOfMass_);
}

glm::vec3 RigidBody::velocity() const {
  return world_ ? world_->BodyVelocity(*this) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  if (!Finite(velocity)) return;
  if (!world_) {
    velocity_ = velocity;
    return;
  }
  // The world takes both velocities in one call, so the current angular velocity is handed back to
  // keep it.
  world_->SetBodyVelocity(*this, velocity, angularVelocity());
}

glm::vec3 RigidBody::angularVelocity() const {
  return world_ ? world_->BodyAngularVelocity(*this) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  if (!Finite(angularVelocity)) return;
  if (!world_) {
    angularVelocity_ = angularVelocity;
    return;
  }
  world_->SetBodyVelocity(*this, velocity(), angularVelocity);
}

glm::vec3 RigidBody::GetPointVelocity(const glm::vec3& worldPoint) const {
  // Spin adds its cross product with the arm from the centre of mass: (0, 2, 0) at an arm of (3,
  // 0, 0) adds (0, 0, -6).
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (world_ && Finite(force)) world_->AddBodyForce(*this, force, nullptr, false, static_cast<int>(mode));
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (world_ && Finite(force) && Finite(worldPoint))
    world_->AddBodyForce(*this, force, &worldPoint, false, static_cast<int>(mode));
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (world_ && Finite(torque)) world_->AddBodyForce(*this, torque, nullptr, true, static_cast<int>(mode));
}

void RigidBody::Sleep() {
  // Kept here as well, because IsSleeping answers from it while the body has no world.
  sleepWanted_ = true;
  if (world_) world_->SetBodySleeping(*this, true);
}

void RigidBody::WakeUp() {
  sleepWanted_ = false;
  if (world_) world_->SetBodySleeping(*this, false);
}

bool RigidBody::IsSleeping() const {
  return world_ ? world_->BodySleeping(*this) : sleepWanted_;
}

void RigidBody::OnEnabled() {
  // A body moves in physics steps, so it is drawn between them.
  transform().SetInterpolated(true);
  if (PhysicsWorld* world = engine().Get<PhysicsWorld>()) world->Register(*this);
}

void RigidBody::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

void RigidBody::OnDestroyed() {
  if (world_) world_->Unregister(*this);
}

}  // namespace zeno
