#pragma once

#include <cstdint>

namespace zeno {

// Turns scaled frame time into whole physics steps. At most MAX_STEPS_PER_FRAME run per frame, and
// a frame longer than that many steps is shortened to fit (the engine does the same to game time),
// so a stall never leaves a backlog of steps to catch up.
class FixedStepper {
 public:
  static constexpr int MAX_STEPS_PER_FRAME = 10;

  explicit FixedStepper(std::int64_t stepMicros) : stepMicros_(stepMicros) {}

  std::int64_t maxDeltaMicros() const { return stepMicros_ * MAX_STEPS_PER_FRAME; }
  // Adds this frame's scaled duration and returns how many steps to run now.
  int Advance(std::int64_t scaledDeltaMicros);
  std::int64_t pendingMicros() const { return accumulator_; }
  void Reset() { accumulator_ = 0; }

 private:
  std::int64_t stepMicros_;
  std::int64_t accumulator_ = 0;
};

}  // namespace zeno
