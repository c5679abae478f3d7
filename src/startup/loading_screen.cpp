/*
 * Runs start-up as one coroutine that waits for the services, then for the game scene, and drives
 * the bar and the fade on the way. BuildScene creates the objects it relies on, and the first
 * frame starts Run. The scene is held back until the initializer's second phase has finished.
 */
#include "startup/loading_screen.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "startup/game_initializer.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {

void LoadingScreen::BuildScene(Engine& engine, const Template& registry) {
  // The first scene of the process: the services start here unless the launcher started them.
  ZenoRallyInitializer::EnsureServicesStarted();
  engine.CreateObject("ZenoRallyInitializer").AddComponent<ZenoRallyInitializer>();
  registry.Instantiate();
  engine.CreateObject("LoadingScreen").AddComponent<LoadingScreen>();
}

void LoadingScreen::OnFirstFrame() {
  StartSequence(Run());
}

void LoadingScreen::SetFill(float fill) {
  fill_ = fill;
  if (loadingBar) loadingBar->SetFillAmount(fill);
}

void LoadingScreen::Fire(std::string_view trigger) {
  if (fadeAnimator) fadeAnimator->SetTrigger(trigger);
}

Task LoadingScreen::Run() {
  SetFill(0);
  Fire(OPEN_TRIGGER);
  co_await Wait::Seconds(OPEN_WAIT_SECONDS);

  // A zero-length first frame must not freeze the bar: fall back to one frame at the target rate.
  float step = Time::deltaTime();
  // The comparison also catches NaN, and max keeps a zero or negative target rate from spoiling
  // the division.
  if (!(step > 0)) step = 1.0f / static_cast<float>(std::max(1, Time::targetFrameRate()));
  float t = 0;
  const double waitStart = Time::realtimeSinceStartup();
  while (true) {
    // The bar moves one step per frame up to the services' cap. With a step of 0.02 and progress
    // at 0.5, it stops at 0.425 until progress rises; at full progress the cap is 0.85, which ends
    // the loop.
    t = std::min(t + step, SERVICES_SHARE * GameServices::Current().InitializationProgress());
    SetFill(t);
    if (t >= SERVICES_SHARE) break;
    if (Time::realtimeSinceStartup() - waitStart >= ZenoRallyInitializer::SERVICES_TIMEOUT_SECONDS) {
      log::Error("The services did not finish starting within {} s; continuing on the built-in configuration",
                 ZenoRallyInitializer::SERVICES_TIMEOUT_SECONDS);
      break;
    }
    co_await Wait::NextFrame();
  }

  GameInitializer* initializer = GameInitializer::Instance();
  if (initializer) initializer->InitializeGameBeforeLoading();

  gameLoad_ = engine().scenes().LoadSceneAsync(GAME_SCENE_NAME);
  // Set before the sequence next yields, so the scene cannot take over while the bar is still
  // filling.
  gameLoad_->allowSceneActivation = false;
  // After a timeout the fill may be lower, say 0.4; the bar then jumps to 0.85 and goes on from
  // there.
  const float barStart = std::max(fill_, SERVICES_SHARE);
  // The held progress is computed in floats and may land a hair below its mark.
  constexpr float READY_TOLERANCE = 1e-4f;
  while (gameLoad_->progress + READY_TOLERANCE < SCENE_READY_PROGRESS && !gameLoad_->isDone) {
    // Maps the load onto the remaining part: progress 0.45 is halfway to 0.9, so a bar starting at
    // 0.85 shows 0.925.
    SetFill(math::Lerp(barStart, 1.0f, gameLoad_->progress / SCENE_READY_PROGRESS));
    co_await Wait::NextFrame();
  }

  SetFill(1);
  co_await Wait::Seconds(FILLED_WAIT_SECONDS);
  Fire(CLOSE_TRIGGER);
  co_await Wait::Seconds(CLOSE_WAIT_SECONDS);

  // Looked up again because frames have passed since the first lookup.
  initializer = GameInitializer::Instance();
  if (initializer) initializer->InitializeGameAfterLoading();
  finished_ = true;
  // Must stay last: activation may start the game scene, which expects the second phase to be
  // done.
  gameLoad_->allowSceneActivation = true;
}

}  // namespace zeno
