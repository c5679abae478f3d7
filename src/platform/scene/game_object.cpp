/*
 * Keeps each object's cached active state in step with its ancestors and hands new components to
 * the engine.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/engine.h"

namespace zeno {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  // The whole subtree's cache is updated before any hook runs, so hooks see the final state.
  // Switching on an object under an inactive parent leaves the cached flag false, and no hook is
  // delivered.
  RefreshActiveInHierarchy();
  OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::RefreshActiveInHierarchy() {
  const GameObject* p = parent();
  bool active = activeSelf_ && (!p || p->activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // nothing below can change either
  activeInHierarchy_ = active;
  for (Transform* child : transform_.children())
    child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (nowActive != wasActive) engine_.DeliverActivation(*this, nowActive);
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_.children())
    child->gameObject().SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Must precede RegisterComponent, which reads the owner and may run OnCreated at once.
  component->owner_ = this;
  // Taken before the move empties the pointer.
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_.RegisterComponent(c);
}

}  // namespace zeno
