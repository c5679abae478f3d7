#pragma once

#include <cstdint>

#include "platform/scene/ref.h"
#include "platform/scene/scene_context.h"
#include "platform/sequence/task.h"

namespace zeno {

class Collider;
class Engine;
class GameObject;
class Transform;

using SequenceId = std::uint64_t;

// Behaviour attached to a scene object. Override only the hooks you need. Hooks of all components are
// called in creation order; see docs/architecture.md for the order within a frame.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Marked for destruction: GetComponent and its kin no longer find it.
  bool destroying() const { return destroying_; }
  // Enabled, on an object active in its hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  // Starts a timed sequence owned by this component; it runs at once up to its first wait. It stops
  // when this component is destroyed, when its object is deactivated, or when stopped by id.
  SequenceId StartSequence(Task task);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  Lifetime& lifetime() { return lifetime_; }

  // The scene context: the services other parts offer, and where this component offers its own.
  SceneContext& context() const;
  // The offered `I`, or its null version.
  template <class I>
  I& Service() const {
    return context().Get<I>();
  }
  // Offers `service` (usually this component) under `I` until this component is destroyed.
  template <class I>
  void OfferService(I& service) {
    context().Offer<I>(service, lifetime_);
  }

 protected:
  // A rigid body says so when it is made: colliders look for the body they move with on every ray
  // hit, and a cast per component of every object above them was most of a floor ray's cost.
  void MarkAsRigidBody() { isRigidBody_ = true; }

  // Once, when the object is first active after the component was added.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  // Once, at the start of the first frame in which the component is active and enabled.
  virtual void OnFirstFrame() {}
  // Every fixed physics step (0.02 s of game time). The empty base versions of the three per-step
  // hooks tell the engine the component does not use them, so it stops calling them: an override
  // must not call these base versions.
  virtual void OnPhysicsStep() { skippedHooks_ |= SKIP_PHYSICS_STEP; }
  virtual void OnFrame() { skippedHooks_ |= SKIP_FRAME; }
  // Every frame, after all OnFrame calls and the frame's sequences.
  virtual void OnLateFrame() { skippedHooks_ |= SKIP_LATE_FRAME; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class PhysicsDispatch;

  static constexpr std::uint8_t SKIP_PHYSICS_STEP = 1;
  static constexpr std::uint8_t SKIP_FRAME = 2;
  static constexpr std::uint8_t SKIP_LATE_FRAME = 4;

  GameObject* owner_ = nullptr;
  std::uint8_t skippedHooks_ = 0;
  std::uint8_t listedIn_ = 0;  // the engine's per-step hook lists this component is in
  std::uint64_t order_ = 0;    // creation order across the engine
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // OnEnabled delivered and OnDisabled not yet
  bool started_ = false;
  bool destroying_ = false;
  bool removed_ = false;
  bool isRigidBody_ = false;
  Lifetime lifetime_;
};

}  // namespace zeno
