/*
 * Creates and destroys scene objects and drives their components' hooks through each frame. An
 * enabled component waits in a queue until StartPending gives it its first-frame hook and merges
 * it into three hook lists sorted by creation number, which RunPass then walks. Destruction has
 * two stages: Destroy only marks, and FlushDestroyed later runs the final hooks. RemoveDestroyed
 * then purges the raw pointers before freeing the owners. The shared inPass_ flag tells
 * DestroyImmediate and RunPass that hooks are running, so freeing and compaction must wait.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/log/log.h"

namespace zeno {
namespace {

// One per thread. Each engine saves the value it finds and restores it on destruction, so engines
// on one thread must be destroyed in reverse order of construction.
thread_local Engine* current = nullptr;

template <class Fn>
void ForSubtree(GameObject& object, Fn&& fn) {
  fn(object);
  // Copy: a hook may re-parent children while we walk.
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children)
    ForSubtree(child->gameObject(), fn);
}

}  // namespace

Engine::Engine() : sequences_(time_), scenes_(*this), previous_(current) {
  current = this;
}

Engine::~Engine() {
  // Comes before current is restored, so hooks run from here still get this engine from Current().
  Shutdown();
  current = previous_;
}

// Requires HasCurrent(): the pointer is dereferenced without a check.
Engine& Engine::Current() {
  return *current;
}
bool Engine::HasCurrent() {
  return current != nullptr;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // Roots are copied out first because a destruction hook may create objects and reallocate
  // objects_.
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent()) roots.push_back(o.get());
  for (GameObject* root : roots)
    DestroyNow(*root);
  RemoveDestroyed();
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  // Objects and components draw from the same counter, so a number is unique across both.
  object.order_ = nextOrder_++;
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

void Engine::Destroy(GameObject& object) {
  if (object.destroying_) return;
  // Marking the whole subtree now hides it from Find and GetComponent at once, although its final
  // hooks run only at the flush.
  ForSubtree(object, [](GameObject& o) {
    o.destroying_ = true;
    for (auto& c : o.components_)
      c->destroying_ = true;
  });
  pendingDestroy_ = true;
}

void Engine::Destroy(Component& component) {
  component.destroying_ = true;
  pendingDestroy_ = true;
  pendingComponentDestroy_ = true;
}

void Engine::DestroyImmediate(GameObject& object) {
  Destroy(object);
  if (inPass_) return;  // inside a hook it waits for the end of the pass like Destroy
  // Carries out every other pending destruction too, not just this object's.
  FlushDestroyed();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The mark goes on the root because UnloadSceneObjects looks only at roots; the whole tree then
  // survives.
  object.transform().root().gameObject().survivesLoad_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroying_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void Engine::HoldCreation() {
  ++creationHolds_;
}

void Engine::ReleaseCreation() {
  // A release without a hold is ignored. With two nested holds the first release takes the count
  // from 2 to 1 and returns; the second reaches 0 and delivers.
  if (creationHolds_ == 0 || --creationHolds_ > 0) return;
  std::vector<Component*> held;
  // Swapped out because hooks may create components under a new hold, which would append to the
  // vector being walked.
  held.swap(heldCreations_);
  for (Component* c : held)
    if (!c->created_ && !c->destroying_ && c->owner_->activeInHierarchy()) DeliverCreated(*c);
}

void Engine::RegisterComponent(Component& component) {
  component.order_ = nextOrder_++;
  order_.push_back(&component);
  if (creationHolds_ > 0) {
    heldCreations_.push_back(&component);
    return;
  }
  // On an inactive object nothing runs yet; DeliverActivation calls OnCreated when the object
  // first becomes active.
  if (component.owner_->activeInHierarchy()) DeliverCreated(component);
}

void Engine::DeliverCreated(Component& c) {
  // Set before the hook, so activation changes made inside OnCreated cannot deliver it a second
  // time.
  c.created_ = true;
  c.OnCreated();
  // Everything is tested again because OnCreated may have disabled, destroyed or deactivated the
  // component. If it switched itself off and on again, SetComponentEnabled has already called
  // OnEnabled, and enabledCalled_ prevents a repeat.
  if (c.enabled_ && !c.destroying_ && !c.enabledCalled_ && c.owner_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    QueueEnabled(c);
    c.OnEnabled();
  }
}

void Engine::DeliverActivation(GameObject& object, bool nowActive) {
  auto visit = [&](GameObject& o, auto& self) -> void {
    if (!o.activeSelf_) return;  // its subtree's state did not change
    // Copied because a hook may add components and reallocate components_.
    std::vector<Component*> components;
    for (auto& c : o.components_)
      components.push_back(c.get());
    for (Component* c : components) {
      if (c->destroying_) continue;
      if (nowActive) {
        if (!c->created_) {
          if (creationHolds_ == 0) DeliverCreated(*c);
        } else if (c->enabled_ && !c->enabledCalled_) {
          c->enabledCalled_ = true;
          QueueEnabled(*c);
          c->OnEnabled();
        }
      } else {
        // Sequences stop even for a component whose OnEnabled never ran.
        sequences_.StopAllOf(*c);
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisabled();
        }
      }
    }
    std::vector<Transform*> children = o.transform().children();
    for (Transform* child : children)
      self(child->gameObject(), self);
  };
  // The object itself is visited even when it was the one switched: its activeSelf is already set.
  if (nowActive || !object.activeSelf_) {
    // When the object was switched off, its own flag is already false and would end visit at the
    // first test, so it is raised for the walk and put back afterwards.
    bool saved = object.activeSelf_;
    object.activeSelf_ = true;
    visit(object, visit);
    object.activeSelf_ = saved;
  } else {
    visit(object, visit);
  }
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // The new flag is kept even when no hook can run now; DeliverCreated or DeliverActivation reads
  // it later.
  if (!c.created_ || c.destroying_ || !c.owner_->activeInHierarchy()) return;
  // enabledCalled_ records which hook ran last, so OnEnabled and OnDisabled strictly alternate.
  if (enabled && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    QueueEnabled(c);
    c.OnEnabled();
  } else if (!enabled && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisabled();
  }
}

void Engine::RemoveSystem(EngineSystem* system) {
  // Erasing shifts the vector, so this must not be called from a system's callback, which runs
  // while systems_ is being iterated.
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

template <class Hook>
void Engine::RunPass(HookList& list, Hook hook) {
  bool outer = !inPass_;
  inPass_ = true;
  // Components that drop out are only skipped here, so indexes stay valid during the walk.
  size_t count = list.components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.components[i];
    if ((c->skippedHooks_ & list.skipFlag) || !c->isActiveAndEnabled()) {
      list.needsCompaction = true;
      continue;
    }
    hook(*c);
  }
  if (outer) inPass_ = false;
  // Compacting inside a nested pass would shift entries under the outer walk.
  if (list.needsCompaction && !inPass_) Compact(list);
}

void Engine::Compact(HookList& list) {
  list.needsCompaction = false;
  // The erase keeps the remaining order, which the merge in Admit depends on.
  std::erase_if(list.components, [&list](Component* c) {
    bool leaves = c->removed_ || (c->skippedHooks_ & list.skipFlag) || !c->isActiveAndEnabled();
    // Leaving drops the mark, so a component enabled again is admitted anew.
    if (leaves) c->listedIn_ &= static_cast<std::uint8_t>(~list.skipFlag);
    return leaves;
  });
}

void Engine::QueueEnabled(Component& c) {
  enabledQueue_.push_back(&c);
}

void Engine::StartPending() {
  if (enabledQueue_.empty()) return;
  // Creation order, whatever order they were enabled in; ones enabled during this pass wait a frame.
  std::vector<Component*> queue;
  queue.swap(enabledQueue_);
  std::sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
  // Switching a component off and on queues it twice. Numbers 7, 3, 7 sort to 3, 7, 7, which makes
  // the duplicates adjacent, and become 3, 7.
  queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
  // Makes DestroyImmediate inside OnFirstFrame wait, so the pointers in queue stay valid.
  inPass_ = true;
  std::vector<Component*> admitted;
  for (Component* c : queue) {
    // One switched off again before the frame began is queued anew when it is next enabled.
    if (c->removed_ || !c->created_ || !c->isActiveAndEnabled()) continue;
    // started_ is not reset on disabling, so OnFirstFrame runs once in a component's life.
    if (!c->started_) {
      c->started_ = true;
      c->OnFirstFrame();
    }
    admitted.push_back(c);
  }
  inPass_ = false;
  for (HookList* list : {&physicsStepHooks_, &frameHooks_, &lateFrameHooks_})
    Admit(*list, admitted);
}

void Engine::Admit(HookList& list, const std::vector<Component*>& admitted) {
  std::vector<Component*> fresh;
  for (Component* c : admitted) {
    // A component toggled off and on before a pass noticed is still listed; the mark prevents a
    // second entry.
    if ((c->listedIn_ & list.skipFlag) || (c->skippedHooks_ & list.skipFlag)) continue;
    c->listedIn_ |= list.skipFlag;
    fresh.push_back(c);
  }
  if (fresh.empty()) return;
  std::vector<Component*> merged;
  merged.reserve(list.components.size() + fresh.size());
  // Both inputs are already in creation order, so 2, 5, 9 merged with 4 gives 2, 4, 5, 9 without
  // sorting the whole list.
  std::merge(list.components.begin(), list.components.end(), fresh.begin(), fresh.end(),
             std::back_inserter(merged), [](Component* a, Component* b) { return a->order_ < b->order_; });
  list.components.swap(merged);
}

void Engine::TrackInterpolated(Transform& transform, bool interpolated) {
  if (interpolated)
    interpolated_.push_back(&transform);
  else
    std::erase(interpolated_, &transform);
}

void Engine::RunPhysicsStep() {
  for (Transform* t : interpolated_)
    t->BeginStep();
  time_.inPhysicsStep = true;
  ++time_.physicsTick;
  time_.physicsMicros += TimeState::FIXED_DELTA_MICROS;
  RunPass(physicsStepHooks_, [](Component& c) { c.OnPhysicsStep(); });
  // Covers the systems and the physics sequences, so a DestroyImmediate from either waits for the
  // flush below.
  inPass_ = true;
  for (EngineSystem* s : systems_)
    s->OnPhysicsStep(*this);
  inPass_ = false;
  sequences_.Resume(SequencePass::Physics);
  time_.inPhysicsStep = false;
  // Flushing each step keeps destroyed objects out of the next step, and drops their transforms
  // from interpolated_ before EndStep is called.
  FlushDestroyed();
  for (Transform* t : interpolated_)
    t->EndStep();
}

void Engine::RunFrame(std::int64_t realDeltaMicros) {
  realDeltaMicros = std::max<std::int64_t>(0, realDeltaMicros);
  time_.realDeltaMicros = realDeltaMicros;
  time_.realMicros += realDeltaMicros;
  // The cap and timeScale affect game time only. For 20,000 microseconds below the cap at scale
  // 0.5, game time moves 10,000 while real time moves 20,000.
  std::int64_t capped = std::min(realDeltaMicros, stepper_.maxDeltaMicros());
  std::int64_t scaled = std::llround(static_cast<double>(capped) * time_.timeScale);
  time_.deltaMicros = scaled;
  time_.gameMicros += scaled;
  ++time_.frameCount;

  for (EngineSystem* s : systems_)
    s->OnFrameStart(*this);
  // Follows OnFrameStart so components enabled there join this frame, and precedes the physics
  // steps so OnFirstFrame comes before their step hooks.
  StartPending();
  int steps = stepper_.Advance(scaled);
  for (int i = 0; i < steps; ++i)
    RunPhysicsStep();
  RunPass(frameHooks_, [](Component& c) { c.OnFrame(); });
  inPass_ = true;
  sequences_.Resume(SequencePass::Frame);
  inPass_ = false;
  RunPass(lateFrameHooks_, [](Component& c) { c.OnLateFrame(); });
  for (EngineSystem* s : systems_)
    s->OnFrameEnd(*this);
  inPass_ = true;
  sequences_.Resume(SequencePass::EndOfFrame);
  inPass_ = false;
  FlushDestroyed();
  // By now no pass is running and pending destructions are done, so a scene change cannot disturb
  // a list being walked.
  scenes_.Advance();
}

void Engine::FlushDestroyed() {
  while (pendingDestroy_) {
    // Cleared before any hook runs, so a Destroy from a hook sets it again and causes another
    // round.
    pendingDestroy_ = false;
    const bool looseComponents = pendingComponentDestroy_;
    pendingComponentDestroy_ = false;
    // Hooks below may destroy more; the loop picks those up.
    std::vector<GameObject*> roots;
    std::vector<Component*> loose;
    for (const auto& o : objects_) {
      if (o->removed_) continue;
      if (o->destroying_) {
        // Only the topmost marked object is collected; DestroyNow reaches its descendants.
        if (!o->parent() || !o->parent()->destroying_) roots.push_back(o.get());
        continue;
      }
      if (!looseComponents) continue;
      for (auto& c : o->components_)
        if (c->destroying_ && !c->removed_) loose.push_back(c.get());
    }
    for (Component* c : loose)
      DestroyComponentNow(*c);
    for (GameObject* root : roots)
      DestroyNow(*root);
  }
  RemoveDestroyed();
}

void Engine::DestroyComponentNow(Component& c) {
  c.destroying_ = true;
  sequences_.StopAllOf(c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisabled();
  }
  if (c.created_) c.OnDestroyed();
  c.removed_ = true;
  // Ended after the hooks, so a Ref to this component still resolves inside its own OnDestroyed.
  c.lifetime_.End();
  anyRemoved_ = true;
  componentRemoved_ = true;
}

void Engine::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  ForSubtree(object, [&](GameObject& o) {
    if (o.removed_) return;
    o.destroying_ = true;
    subtree.push_back(&o);
  });
  // Separate loops let the whole subtree finish OnDisabled before the first OnDestroyed. A
  // component that was never created gets neither hook.
  for (GameObject* o : subtree)
    for (auto& c : o->components_) {
      c->destroying_ = true;
      sequences_.StopAllOf(*c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisabled();
      }
    }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (!c->removed_) {
        if (c->created_) c->OnDestroyed();
        c->removed_ = true;
        c->lifetime_.End();
      }
  // Object lifetimes end last, so Refs to these objects hold through all the hooks above.
  for (GameObject* o : subtree) {
    o->removed_ = true;
    o->lifetime_.End();
  }
  anyRemoved_ = true;
}

void Engine::RemoveDestroyed() {
  if (!anyRemoved_) return;
  anyRemoved_ = false;
  // The lists below hold raw pointers and read removed_ through them, so they must be purged
  // before objects_ frees the memory.
  order_.erase(std::remove_if(order_.begin(), order_.end(), [](Component* c) { return c->removed_; }),
               order_.end());
  for (HookList* list : {&physicsStepHooks_, &frameHooks_, &lateFrameHooks_})
    Compact(*list);
  std::erase_if(enabledQueue_, [](Component* c) { return c->removed_; });
  heldCreations_.erase(
      std::remove_if(heldCreations_.begin(), heldCreations_.end(), [](Component* c) { return c->removed_; }),
      heldCreations_.end());
  // A removed object takes its components along; only one destroyed on its own leaves a gap.
  if (componentRemoved_)
    for (auto& o : objects_) {
      if (o->removed_) continue;
      auto& cs = o->components_;
      cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->removed_; }), cs.end());
    }
  componentRemoved_ = false;
  std::erase_if(interpolated_, [](Transform* t) { return t->gameObject().removed_; });
  // Detach removed objects from surviving parents before freeing them.
  for (auto& o : objects_)
    if (o->removed_ && o->parent() && !o->parent()->removed_)
      o->parent()->transform().DetachChild(&o->transform());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->removed_; }),
                 objects_.end());
}

void Engine::UnloadSceneObjects() {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->removed_ && !o->parent() && !o->survivesLoad_) roots.push_back(o.get());
  for (GameObject* root : roots)
    DestroyNow(*root);
  // Frees the objects first, so systems told of the unload find only survivors.
  RemoveDestroyed();
  for (EngineSystem* s : systems_)
    s->OnSceneUnloaded(*this);
}

}  // namespace zeno
