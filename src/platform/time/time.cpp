/*
 * Answers from the TimeState of the current engine, which counts in integer microseconds that
 * become seconds only on the way out.
 */
#include "platform/time/time.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace zeno {
namespace {

TimeState& State() {
  return Engine::Current().time();
}
float Seconds(std::int64_t micros) {
  // Divides in double so the count is rounded to float only once: 1'500'000 gives 1.5.
  return static_cast<float>(static_cast<double>(micros) / TimeState::MICROS);
}

}  // namespace

float Time::time() {
  return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
  const TimeState& t = State();
  return static_cast<double>(t.inPhysicsStep ? t.physicsMicros : t.gameMicros) / TimeState::MICROS;
}
float Time::deltaTime() {
  const TimeState& t = State();
  // Inside a physics step the frame's length does not count: code there gets 0.02 s per step.
  return t.inPhysicsStep ? FIXED_DELTA : Seconds(t.deltaMicros);
}
float Time::unscaledTime() {
  return Seconds(State().realMicros);
}
float Time::unscaledDeltaTime() {
  return Seconds(State().realDeltaMicros);
}
float Time::fixedTime() {
  return Seconds(State().physicsMicros);
}
std::int64_t Time::frameCount() {
  return State().frameCount;
}
std::int64_t Time::physicsTick() {
  return State().physicsTick;
}
float Time::timeScale() {
  return static_cast<float>(State().timeScale);
}
void Time::SetTimeScale(float scale) {
  // A negative scale is stored as 0, so scaled time can stop but not run backwards.
  State().timeScale = std::max(0.0f, scale);
}
int Time::targetFrameRate() {
  return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
  State().targetFrameRate = framesPerSecond;
}
bool Time::inPhysicsStep() {
  return State().inPhysicsStep;
}

}  // namespace zeno
