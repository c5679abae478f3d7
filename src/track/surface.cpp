#include "track/surface.h"

#include "platform/scene/game_object.h"
#include "track/jump_ramp.h"

namespace zeno {

void Surface::OnCreated() {
  transform_ = &transform();
  // A ramp's deck may be a child of the ramp object.
  if (isJumpRamp && !jumpRamp) jumpRamp = gameObject().GetComponentInParent<JumpRamp>(true);
}

}  // namespace zeno
