/*
 * Checks how frame times turn into fixed physics steps, first on the stepper alone and then
 * through the engine's clocks. Time left over from a frame is carried to the next, up to a cap on
 * steps per frame. Time scale slows or stops game time and physics, but not real time.
 */
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/time/fixed_stepper.h"

namespace zeno {
namespace {

TEST(FixedStepper, StepsPerFrameFollowTheAccumulatedTime) {
  FixedStepper stepper(20'000);
  // 120 frames per second: 8333 us a frame gives 2 or 3 frames per step, 50 steps a second.
  int steps = 0;
  for (int i = 0; i < 120; ++i)
    steps += stepper.Advance(8'333);
  EXPECT_EQ(steps, 49);  // 0.99996 s of frames
  // The total is now 1008293 us, past the fiftieth step at 1000000.
  EXPECT_EQ(stepper.Advance(8'333), 1);
}

TEST(FixedStepper, LongFramesAreCappedAndDropTheBacklog) {
  FixedStepper stepper(20'000);
  // Five seconds would hold 250 steps; those beyond the cap are dropped, not carried over.
  EXPECT_EQ(stepper.Advance(5'000'000), FixedStepper::MAX_STEPS_PER_FRAME);
  EXPECT_LT(stepper.pendingMicros(), 20'000);
  EXPECT_EQ(stepper.Advance(0), 0);
}

TEST(EngineTime, TimeScaleZeroRunsNoStepsButRealTimeGoesOn) {
  Engine engine;
  engine.time().timeScale = 0;
  for (int i = 0; i < 10; ++i)
    engine.RunFrame(20'000);
  EXPECT_EQ(engine.time().physicsTick, 0);
  EXPECT_EQ(engine.time().gameMicros, 0);
  EXPECT_EQ(engine.time().realMicros, 200'000);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
  EXPECT_EQ(Time::frameCount(), 10);
}

TEST(EngineTime, PhysicsTimeNeverRunsAheadOfGameTime) {
  Engine engine;
  engine.time().timeScale = 0.5;
  for (int i = 0; i < 100; ++i) {
    engine.RunFrame(8'333);
    EXPECT_LE(engine.time().physicsMicros, engine.time().gameMicros);
  }
  EXPECT_EQ(engine.time().physicsTick, engine.time().gameMicros / 20'000);
}

}  // namespace
}  // namespace zeno
