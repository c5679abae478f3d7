/*
 * Opens a window, lends its renderer and input to the engine, and repeats frame, swap and wait
 * until something asks to stop. Depending on the options, time comes from the system clock with
 * paced frames or from a virtual clock with no waiting. The lent objects are locals of
 * RunWindowed, so they are taken out of the engine before it returns.
 */
#include "platform/backends/sdl/run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/app.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace zeno {
namespace {

// Sleeps until `deadline`, waking a little early and spinning the rest, since sleeps overshoot.
void WaitUntil(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  auto now = steady_clock::now();
  // For a deadline 10 ms away this sleeps about 9 ms and yields through the rest; at 2 ms or less
  // it only yields.
  if (deadline - now > milliseconds(2)) std::this_thread::sleep_for(deadline - now - milliseconds(1));
  while (steady_clock::now() < deadline)
    std::this_thread::yield();
}

// The window's events, then those of a second source.
class MergedInput final : public InputSource {
 public:
  MergedInput(InputSource& first, InputSource* second) : first_(first), second_(second) {}
  void Poll(std::int64_t frame, double gameSeconds, std::vector<InputEvent>& out) override {
    first_.Poll(frame, gameSeconds, out);
    if (second_) second_->Poll(frame, gameSeconds, out);
  }

 private:
  InputSource& first_;
  InputSource* second_;
};

}  // namespace

int RunWindowed(Engine& engine, const WindowedRunOptions& options,
                const std::function<void(Engine&)>& setup) {
  // Declared first so that it is destroyed last, after the input objects that refer to it.
  SdlWindow window;
  if (!window.Open(options.window)) return 1;
  GlRenderer& renderer = window.renderer();
  renderer.SetShowFrameRate(options.showFrameRate);
  SdlInput windowInput(window);
  MergedInput source(windowInput, options.extraInput);
  Input input(&source);
  engine.Provide<Input>(&input);
  engine.Provide<Renderer>(&renderer);
  engine.AddSystem(&input);
  engine.AddSystem(&renderer);
  if (setup) setup(engine);

  SystemClock systemClock;
  VirtualClock fixedClock(engine.time().targetFrameRate);
  const bool fixedStep = options.usesFixedStep();
  App app(engine, fixedStep ? static_cast<Clock&>(fixedClock) : systemClock);
  // Read after `setup`, so loading time does not count as a late first frame.
  auto next = std::chrono::steady_clock::now();
  while (!app.quitRequested() && (options.frames <= 0 || app.framesRun() < options.frames)) {
    // Read every frame, so a changed target rate takes effect at once; the minimum of 1 prevents a
    // division by zero below.
    int rate = std::max(1, engine.time().targetFrameRate);
    fixedClock.SetFrameRate(rate);
    app.frame();
    window.Swap();
    if (input.quitRequested()) break;
    if (fixedStep) continue;
    // Advancing from the previous deadline, not from now, keeps small delays from adding up.
    next += std::chrono::microseconds(TimeState::MICROS / rate);
    auto now = std::chrono::steady_clock::now();
    // After a long stall, start pacing afresh instead of racing to catch up.
    if (next < now - std::chrono::milliseconds(100)) next = now;
    WaitUntil(next);
  }
  // Must happen while the window and its GL context still exist.
  const bool shotFailed = !options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot);

  // Meshes that outlive the window forget their GL objects safely (see gl::ContextToken).
  engine.RemoveSystem(&input);
  engine.RemoveSystem(&renderer);
  engine.Provide<Input>(nullptr);
  engine.Provide<Renderer>(nullptr);
  return shotFailed ? 1 : 0;
}

}  // namespace zeno
