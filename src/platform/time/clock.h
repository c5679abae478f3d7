#pragma once

#include <chrono>
#include <cstdint>

namespace zeno {

// Source of real time for the frame loop. Injected so the loop runs on a virtual clock in tests and
// headless races.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMicros() = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Advances by a fixed amount each time it is read: a virtual frame rate.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int framesPerSecond = 120) { SetFrameRate(framesPerSecond); }
  void SetFrameRate(int framesPerSecond) {
    step_ = 1'000'000 / (framesPerSecond > 0 ? framesPerSecond : 120);
  }
  void SetStepMicros(std::int64_t step) { step_ = step; }
  std::int64_t NowMicros() override {
    std::int64_t now = now_;
    now_ += step_;
    return now;
  }

 private:
  std::int64_t now_ = 0;
  std::int64_t step_ = 8333;
};

}  // namespace zeno
