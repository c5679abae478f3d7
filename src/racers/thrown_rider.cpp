#include "racers/thrown_rider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

namespace {

// A frame longer than this (a hitch) is flown as this long, so the ball cannot tunnel far.
constexpr float MAX_FRAME = 0.05f;
constexpr float GAP = 0.01f;

}  // namespace

void ThrownRider::Launch(const glm::vec3& velocity, const glm::vec3& spin, LayerMask ground) {
  velocity_ = velocity;
  spin_ = spin;
  ground_ = ground;
  flying_ = true;
  resting_ = false;
}

void ThrownRider::OnFrame() {
  if (flying_) Advance(Time::deltaTime());
}

void ThrownRider::Advance(float dt) {
  dt = std::clamp(dt, 0.0f, MAX_FRAME);
  if (!flying_ || dt <= 0) return;
  Transform& t = transform();
  const glm::vec3 lift = t.rotation() * glm::vec3(0, CENTRE_HEIGHT * t.localScale().y, 0);
  glm::vec3 centre = t.position() + lift;
  PhysicsWorld* world = engine().Get<PhysicsWorld>();
  const glm::vec3 gravity = world ? world->gravity() : glm::vec3(0, -9.81f, 0);
  glm::quat rotation = t.rotation();

  if (resting_) {
    // Lying still: turn flat onto the ground, the body's length along it.
    const glm::vec3 up = -glm::normalize(gravity);
    const glm::vec3 along = rotation * glm::vec3(0, 1, 0);
    glm::vec3 flat = along - up * glm::dot(along, up);
    if (glm::dot(flat, flat) > 1e-6f) {
      flat = glm::normalize(flat);
      const float d = std::clamp(glm::dot(along, flat), -1.0f, 1.0f);
      const glm::vec3 axis = glm::cross(along, flat);
      if (glm::dot(axis, axis) > 1e-8f) {
        const float angle = std::acos(d) * std::min(1.0f, SETTLE_RATE * dt);
        rotation = glm::angleAxis(angle, glm::normalize(axis)) * rotation;
      }
    }
  } else {
    velocity_ += gravity * dt;
    const glm::vec3 step = velocity_ * dt;
    const float length = glm::length(step);
    std::optional<RaycastHit> hit;
    if (world && length > 1e-5f)
      hit = world->SphereCast(centre, RADIUS, step / length, length, ground_, QueryTriggers::Ignore);
    if (hit) {
      centre += step / length * std::max(0.0f, hit->distance - GAP) + hit->normal * GAP;
      const glm::vec3 n = hit->normal;
      const float into = glm::dot(velocity_, n);
      glm::vec3 along = velocity_ - n * into;
      along *= GRIP;
      velocity_ = along - n * (into < 0 ? into * BOUNCE : -into);
      spin_ *= 0.5f;
      if (glm::length(velocity_) < REST_SPEED) {
        resting_ = true;
        velocity_ = spin_ = glm::vec3(0);
      }
    } else {
      centre += step;
    }
    const float turn = glm::length(spin_) * dt;
    if (turn > 1e-6f) rotation = glm::angleAxis(turn, glm::normalize(spin_)) * rotation;
  }
  rotation = glm::normalize(rotation);
  t.SetPositionAndRotation(centre - rotation * glm::vec3(0, CENTRE_HEIGHT * t.localScale().y, 0), rotation);
}

}  // namespace zeno
