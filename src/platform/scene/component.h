#pragma once

#include <cstdint>

#include "platform/scene/ref.h"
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
  // Enabled, on an object active in its hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  // Starts a timed sequence owned by this component; it runs at once up to its first wait. It stops
  // when this component is destroyed, when its object is deactivated, or when stopped by id.
  SequenceId StartSequence(Task task);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  Lifetime& lifetime() { return lifetime_; }

 protected:
  // Once, when the object is first active after the component was added.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  // Once, at the start of the first frame in which the component is active and enabled.
  virtual void OnFirstFrame() {}
  // Every fixed physics step (0.02 s of game time).
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  // Every frame, after all OnFrame calls and the frame's sequences.
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class PhysicsDispatch;

  GameObject* owner_ = nullptr;
  std::uint64_t order_ = 0;  // creation order across the engine
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // OnEnabled delivered and OnDisabled not yet
  bool started_ = false;
  bool destroying_ = false;
  bool removed_ = false;
  Lifetime lifetime_;
};

}  // namespace zeno
