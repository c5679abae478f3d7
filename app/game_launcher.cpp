#include "game_launcher.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/game_host.h"
#include "host/race_runner.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/log/log.h"
#include "registry/the.h"
#include "track/track_dump.h"
#include "track/world.h"

namespace zeno {
namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

GameHost::Options HostOptions(const LaunchOptions& launch) {
  GameHost::Options options;
  options.dataFolder = launch.dataDir;
  options.logToDataFolder = true;
  options.configFile = launch.configFile;
  options.seed = launch.seed;
  options.autopilot = launch.autopilot;
  options.stateLog = launch.stateLog;
  return options;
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

int RunHeadless(const LaunchOptions& launch) {
  GameHost host(HostOptions(launch));
  if (!host.Boot()) return 1;
  if (launch.races > 0) {
    RaceRunner::Options races;
    races.races = launch.races;
    const auto results = RaceRunner::Run(host, races, std::cout);
    return static_cast<int>(results.size()) == launch.races ? 0 : 1;
  }
  if (launch.frames > 0) {
    host.Run(launch.frames);
    return 0;
  }
  if (!host.RunToMainMenu()) return 1;
  if (launch.dumpTrack) return DumpTrack();
  return 0;
}

int RunInWindow(const LaunchOptions& launch) {
  WindowOptions shape;
  shape.width = launch.width;
  shape.height = launch.height;
  WindowBackend window(shape);
  // A screenshot is of a known frame: frames then advance on fixed-step timing.
  window.SetFixedStep(!launch.screenshot.empty());
  GameHost::Options options = HostOptions(launch);
  options.backend = &window;
  GameHost host(options);
  if (!host.Boot()) return 1;
  host.Run(launch.frames);
  const bool shotFailed = !launch.screenshot.empty() && !window.renderer().SaveScreenshot(launch.screenshot);
  host.Shutdown();
  return shotFailed ? 1 : 0;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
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
  return chosen.headless ? RunHeadless(chosen) : RunInWindow(chosen);
}

}  // namespace zeno
