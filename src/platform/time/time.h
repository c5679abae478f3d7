#pragma once

#include <cstdint>

// The game's clocks, read through the current engine. Game time is scaled by timeScale; real time is
// not. During a physics step `time` reads the physics clock, which advances in fixed steps of
// FIXED_DELTA. The integer physics tick is the simulation clock.
namespace zeno {

struct TimeState {
  static constexpr std::int64_t MICROS = 1'000'000;
  static constexpr std::int64_t FIXED_DELTA_MICROS = 20'000;

  std::int64_t gameMicros = 0;       // scaled, advanced per frame
  std::int64_t physicsMicros = 0;    // scaled, advanced per physics step
  std::int64_t realMicros = 0;       // unscaled, since start-up
  std::int64_t deltaMicros = 0;      // scaled duration of this frame
  std::int64_t realDeltaMicros = 0;  // unscaled duration of this frame
  std::int64_t frameCount = 0;
  std::int64_t physicsTick = 0;
  double timeScale = 1.0;
  int targetFrameRate = 120;
  bool inPhysicsStep = false;
};

class Time {
 public:
  static constexpr float FIXED_DELTA = 0.02f;

  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime() { return FIXED_DELTA; }
  static float fixedTime();
  static std::int64_t frameCount();
  static std::int64_t physicsTick();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool inPhysicsStep();
};

}  // namespace zeno
