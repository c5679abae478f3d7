#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene_context.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_key.h"
#include "platform/sequence/sequence_runner.h"
#include "platform/time/fixed_stepper.h"
#include "platform/time/time.h"

namespace zeno {

// A part of the platform that acts at fixed points of the frame (physics world, input, renderer).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameStart(Engine& /*engine*/) {}
  // After every component's OnPhysicsStep; the physics world steps and reports triggers here.
  virtual void OnPhysicsStep(Engine& /*engine*/) {}
  // After OnLateFrame: the renderer draws here.
  virtual void OnFrameEnd(Engine& /*engine*/) {}
  // After a scene's objects were destroyed, before the next scene is built.
  virtual void OnSceneUnloaded(Engine& /*engine*/) {}
};

// Owns the scene objects, the clocks, the sequences, the scenes and the platform services, and runs
// one frame at a time. Single-threaded. The engine that was constructed last is the current one.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  // Destroys every object, running their hooks. Called by the destructor; call it earlier when
  // services the components use will go before the engine.
  void Shutdown();
  static bool HasCurrent();

  // --- objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Deferred: the object and its children leave at the end of the current frame (or physics step).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Immediate removal; never call it from a hook of the object itself.
  void DestroyImmediate(GameObject& object);
  // Marks a root object to survive scene loads.
  void DontDestroyOnLoad(GameObject& object);
  // First active object with this name, in creation order.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (!o->destroying_ && (includeInactive || o->activeInHierarchy()))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& o : objects_)
      if (!o->destroying_ && (includeInactive || o->activeInHierarchy())) o->AppendComponents(found);
    return found;
  }
  size_t objectCount() const { return objects_.size(); }

  // While held (nested holds count), new components get OnCreated/OnEnabled only when the outermost
  // hold ends, so a template's builder can wire references before any hook runs.
  void HoldCreation();
  void ReleaseCreation();

  // --- frame
  // Runs one frame of `realDeltaMicros` of real time: see docs/architecture.md for the order.
  void RunFrame(std::int64_t realDeltaMicros);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }
  SequenceRunner& sequences() { return sequences_; }

  // How far the frame is into the next physics step, 0..1: interpolated objects are drawn that far
  // from their pose before the last step towards their pose after it (see Transform).
  double interpolationAlpha() const {
    return static_cast<double>(stepper_.pendingMicros()) / static_cast<double>(TimeState::FIXED_DELTA_MICROS);
  }

  void AddSystem(EngineSystem* system) { systems_.push_back(system); }
  void RemoveSystem(EngineSystem* system);

  // How game parts meet: see SceneContext.
  SceneContext& context() { return context_; }

  // --- platform services: one instance per interface type, owned elsewhere.
  template <class T>
  void Provide(T* service) {
    const std::size_t key = TypeKey::Of<T>();
    if (key >= services_.size()) services_.resize(key + 1, nullptr);
    services_[key] = service;
  }
  template <class T>
  T* Get() const {
    const std::size_t key = TypeKey::Of<T>();
    return key < services_.size() ? static_cast<T*>(services_[key]) : nullptr;
  }

  // Internal hooks used by GameObject and Component.
  void RegisterComponent(Component& component);
  void DeliverActivation(GameObject& object, bool nowActive);
  void SetComponentEnabled(Component& component, bool enabled);
  void UnloadSceneObjects();
  void TrackInterpolated(Transform& transform, bool interpolated);

 private:
  void StartPending();
  void QueueEnabled(Component& component);
  // The started, active and enabled components that may use a per-step hook, in creation order.
  // Components join at the start of the frame after they are enabled and leave when a pass finds
  // them inactive or learns (from the base hook) that they do not use it.
  struct HookList {
    std::vector<Component*> components;
    std::uint8_t skipFlag = 0;
    bool needsCompaction = false;
  };
  template <class Hook>
  void RunPass(HookList& list, Hook hook);
  void Compact(HookList& list);
  void Admit(HookList& list, const std::vector<Component*>& admitted);
  void RunPhysicsStep();
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RemoveDestroyed();
  void DeliverCreated(Component& component);

  TimeState time_;
  FixedStepper stepper_{TimeState::FIXED_DELTA_MICROS};
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> order_;  // every live component, in creation order
  HookList physicsStepHooks_{{}, Component::SKIP_PHYSICS_STEP};
  HookList frameHooks_{{}, Component::SKIP_FRAME};
  HookList lateFrameHooks_{{}, Component::SKIP_LATE_FRAME};
  std::vector<Transform*> interpolated_;  // objects drawn between physics steps, in marking order
  std::vector<Component*> heldCreations_;
  std::vector<Component*> enabledQueue_;  // enabled since the last frame began
  int creationHolds_ = 0;
  bool pendingDestroy_ = false;
  // A component was destroyed on its own (its object lives on): only then are components looked at.
  bool pendingComponentDestroy_ = false;
  bool anyRemoved_ = false;
  bool componentRemoved_ = false;
  bool inPass_ = false;
  bool shutDown_ = false;
  std::uint64_t nextOrder_ = 1;
  SequenceRunner sequences_;
  SceneManager scenes_;
  std::vector<EngineSystem*> systems_;
  std::vector<void*> services_;  // by TypeKey
  SceneContext context_;
  Engine* previous_ = nullptr;
};

}  // namespace zeno
