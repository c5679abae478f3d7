/*
 * Banks clamped frame time and pays it out in whole steps, carrying the remainder, less than one
 * step, over to the next call.
 */
#include "platform/time/fixed_stepper.h"

#include <algorithm>

namespace zeno {

int FixedStepper::Advance(std::int64_t scaledDeltaMicros) {
  accumulator_ += std::clamp<std::int64_t>(scaledDeltaMicros, 0, maxDeltaMicros());
  int steps = static_cast<int>(std::min<std::int64_t>(accumulator_ / stepMicros_, MAX_STEPS_PER_FRAME));
  accumulator_ -= steps * stepMicros_;
  accumulator_ = std::min(accumulator_, stepMicros_ - 1);
  return steps;
}

}  // namespace zeno
