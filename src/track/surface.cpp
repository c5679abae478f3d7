#include "track/surface.h"

#include "platform/scene/game_object.h"
#include "track/jump_ramp.h"

namespace zeno {

void Surface::OnCreated() {
  transform_ = &transform();
  if (isJumpRamp) jumpRamp = gameObject().GetComponent<JumpRamp>();
}

}  // namespace zeno
