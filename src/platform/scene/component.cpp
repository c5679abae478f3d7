/*
 * Passes a component's requests on to its owning object and that object's engine, which hold the
 * scene state and the sequences. The owner must be set before any of these methods is called.
 */
#include "platform/scene/component.h"

#include "platform/scene/engine.h"

namespace zeno {

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}
SceneContext& Component::context() const {
  return owner_->engine().context();
}

void Component::SetEnabled(bool enabled) {
  owner_->engine().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  // The component's own switch is not enough: an inactive ancestor also makes this false.
  return enabled_ && !destroying_ && owner_->activeInHierarchy();
}

SequenceId Component::StartSequence(Task task) {
  // A sequence cannot live on an inactive object: it would be stopped before it ran.
  if (!owner_->activeInHierarchy() || destroying_) return 0;
  return owner_->engine().sequences().Start(*this, std::move(task));
}

void Component::StopSequence(SequenceId id) {
  owner_->engine().sequences().Stop(id);
}

void Component::StopAllSequences() {
  owner_->engine().sequences().StopAllOf(*this);
}

}  // namespace zeno
