/*
 * Sums scaled or unscaled frame time and ends the object once the sum passes the limit.
 */
#include "effects/destroy_after_time.h"

#include "platform/scene/engine.h"
#include "platform/time/time.h"

namespace zeno {

void DestroyAfterTime::OnFrame() {
  t_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (t_ > time) engine().Destroy(gameObject());
}

}  // namespace zeno
