#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace zeno {

class PhysicsWorld;

// A body simulated by the world: the colliders on its object and on descendants without a body of
// their own move with it as one rigid shape. A dynamic body is moved by gravity, forces and contacts
// and writes its pose back to the object's Transform after every step; moving the Transform yourself
// teleports it (and restarts its interpolation). A kinematic body follows its Transform and pushes
// dynamic bodies out of the way. Bodies are drawn interpolated between physics steps.
// Velocities are world-space units per second; angular velocities are radians per second.
class RigidBody : public Component {
 public:
  enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
  // Axes frozen by SetConstraints, combined with |.
  enum Constraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
  };

  static constexpr float DEFAULT_MAX_ANGULAR_VELOCITY = 7;
  static constexpr float MIN_MASS = 1e-4f;

  RigidBody() { MarkAsRigidBody(); }
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Linear drag: per second, speed falls as v / (1 + drag x dt) per step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);

  // Centre of mass in the object's local space; by default the centre of the attached shapes' box.
  glm::vec3 centerOfMass() const;
  void SetCenterOfMass(const glm::vec3& localPoint);
  void ResetCenterOfMass();
  glm::vec3 worldCenterOfMass() const;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& angularVelocity);
  // Velocity of a world point moving with the body.
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  // Forces act over the next step; impulses and velocity changes at once. Ignored while kinematic.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // A sleeping body stands still (velocities zeroed) until touched, pushed or woken.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  bool simulated() const { return world_ != nullptr; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = DEFAULT_MAX_ANGULAR_VELOCITY;
  glm::vec3 centerOfMass_{0};
  bool customCenterOfMass_ = false;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool sleepWanted_ = false;
  unsigned constraints_ = None;
  // Held while the body is not simulated; the world owns the live values.
  glm::vec3 velocity_{0};
  glm::vec3 angularVelocity_{0};
  PhysicsWorld* world_ = nullptr;
  std::uint64_t physicsId_ = 0;
};

}  // namespace zeno
