#include "game_launcher.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "content/game_scene.h"
#include "platform/app/app.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sdl/run_windowed.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/services/offline_game_services.h"
#include "platform/time/clock.h"
#include "racers/race_runner.h"
#include "registry/the.h"
#include "screens/loading_view.h"
#include "session/game_logic.h"
#include "startup/loading_screen.h"
#include "track/track_dump.h"
#include "track/world.h"

namespace zeno {
namespace {

// A start that has not reached the main menu after this much game time is stuck.
constexpr double MAX_STARTUP_SECONDS = 60.0;

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool AtMainMenu() {
  GameLogic* logic = The::gameLogic.get();
  return logic && logic->CurrentGameState() == GameLogic::GameState::MainMenu;
}

void RegisterScenes(Engine& engine) {
  LoadingView::Register(engine);
  GameScene::Register(engine);
}

void LoadGame(Engine& engine) {
  RegisterScenes(engine);
  engine.scenes().LoadSceneImmediately(LoadingScreen::SCENE_NAME);
}

// Runs frames until the main menu is up. False (logged) when start-up never gets there.
bool RunToMainMenu(App& app) {
  Engine& engine = app.engine();
  while (!AtMainMenu()) {
    if (engine.time().realMicros > static_cast<std::int64_t>(MAX_STARTUP_SECONDS * TimeState::MICROS)) {
      log::Error("Start-up did not reach the main menu within {} s", MAX_STARTUP_SECONDS);
      return false;
    }
    app.frame();
  }
  return true;
}

int DumpTrack() {
  World* world = The::world.get();
  if (!world || !world->track) {
    log::Error("No track was generated to dump");
    return 1;
  }
  std::printf("%s\n", DumpTrackJson(*world).c_str());
  return 0;
}

int RunHeadless(Engine& engine, const LaunchOptions& options) {
  HeadlessBackend backend;
  backend.Install(engine);
  if (options.races > 0) {
    RegisterScenes(engine);
    return RunHeadlessRaces(engine, options.races, options.autopilot, &backend.script(), std::cout);
  }
  VirtualClock clock(engine.time().targetFrameRate);
  App app(engine, clock);
  LoadGame(engine);
  if (options.frames > 0) {
    app.Run(options.frames);
    return 0;
  }
  if (!RunToMainMenu(app)) return 1;
  if (options.dumpTrack) return DumpTrack();
  return 0;
}

int RunInWindow(Engine& engine, const LaunchOptions& options) {
  WindowedRunOptions run;
  run.frames = options.frames;
  run.window.width = options.width;
  run.window.height = options.height;
  run.screenshot = options.screenshot;
  ScriptedInput autopilotFinger;
  if (options.autopilot) {
    run.extraInput = &autopilotFinger;
    GameScene::autopilotInput = &autopilotFinger;
  }
  int status = RunWindowed(engine, run, [](Engine& e) { LoadGame(e); });
  GameScene::autopilotInput = nullptr;
  return status;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  Engine engine;
  OfflineGameServices services;
  services.Attach(engine);
  if (!options.configFile.empty()) services.UseConfigFile(options.configFile);
  PhysicsWorld physics;
  physics.Attach(engine);
  GameLogic::SetStateLogEnabled(options.stateLog);

  LaunchOptions chosen = options;
  if (!chosen.headless && !HasDisplay()) {
    // Without a screen the game shows what it can do: one autopilot race, reported on stdout.
    std::fprintf(stderr, "No display found: running the headless autopilot race.\n");
    chosen.headless = true;
    if (chosen.races < 0 && !chosen.dumpTrack && chosen.frames == 0) {
      chosen.races = 1;
      chosen.autopilot = true;
    }
  }
  int status = chosen.headless ? RunHeadless(engine, chosen) : RunInWindow(engine, chosen);
  engine.Shutdown();
  return status;
}

}  // namespace zeno
