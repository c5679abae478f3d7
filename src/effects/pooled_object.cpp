/*
 * Hides an object when the pool makes it, and on hand-out moves it before showing it.
 */
#include "effects/pooled_object.h"

#include "platform/scene/game_object.h"

namespace zeno {

void PooledObject::OnCreate() {
  gameObject().SetActive(false);
}

void PooledObject::Initialize(const PooledObjectSettings& settings) {
  transform().SetPosition(settings.position);
  gameObject().SetActive(settings.enabled);
}

}  // namespace zeno
