#pragma once

#include "platform/anim/animator.h"

namespace zeno {

// Riders and vehicles are driven through the platform's parameter animator.
using PawnAnimator = Animator;

}  // namespace zeno
