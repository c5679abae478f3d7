#include "game_launcher.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "content/sound_kit.h"
#include "host/balance_report.h"
#include "host/game_host.h"
#include "host/menu_script.h"
#include "host/race_runner.h"
#include "host/track_map.h"
#include "platform/app/child_processes.h"
#include "platform/audio/wav_file.h"
#include "platform/backends/openal/loopback_recorder.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/backends/sdl/sdl_haptics.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/log/log.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/storage.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "screens/level_screen_shots.h"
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
  // The expert plays the way to a level asked for on the map.
  options.autopilot = launch.autopilot || (!launch.trackMap.empty() && launch.level > 0);
  options.autopilotSkill =
      AutopilotSkill::Parse(launch.autopilotSkill).value_or(AutopilotSkill::Level::Expert);
  options.stateLog = launch.stateLog;
  return options;
}

// --advert: what the simulated adverts do, over the environment's choice.
void ApplyAdvertOutcome(GameHost& host, const LaunchOptions& launch) {
  OfflineGameServices* services = host.offlineServices();
  if (services == nullptr || launch.advert.empty()) return;
  const std::string outcome = launch.advert == "failed" ? "unavailable" : launch.advert;
  if (const auto parsed = OfflineGameServices::ParseAdOutcome(outcome)) services->SetAdOutcome(*parsed);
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

// Writes every clip of every sound group, for listening and measuring.
int WriteSounds(const std::string& folder) {
  SoundKit& kit = SoundKit::Shared();
  int written = 0;
  bool ok = true;
  ResourceManager::Sounds names;
  names.VisitGroups([&](std::string_view name, ResourceManager::AudioGroupRef&) {
    const std::vector<AudioClipRef>* clips = kit.Clips(name);
    if (clips == nullptr) return;
    for (const AudioClipRef& clip : *clips) {
      const std::filesystem::path path = std::filesystem::path(folder) / (clip->name() + ".wav");
      ok = wav::Write(path, clip->Samples(), clip->channels(), clip->frequency()) && ok;
      ++written;
    }
  });
  std::printf("wrote %d sounds to %s\n", written, folder.c_str());
  return ok ? 0 : 1;
}

int RunHeadlessGame(GameHost& host, const LaunchOptions& launch);

// The script's touches and keys join the devices' own; false (logged) when the file cannot be read.
bool LoadInputScript(GameHost& host, const LaunchOptions& launch) {
  if (launch.inputScript.empty()) return true;
  std::ifstream in(launch.inputScript, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    log::Error("Cannot read the input script {}", launch.inputScript);
    return false;
  }
  const int events = host.script().LoadJson(text.str());
  log::Info("The input script {} holds {} events", launch.inputScript, events);
  return true;
}

int RunHeadless(const LaunchOptions& launch) {
  // No sound device: sounds keep time silently and none is made, unless the mix is asked for.
  GameHost::Options options = HostOptions(launch);
  std::unique_ptr<OpenAlAudio> loopback;
  if (!launch.renderAudio.empty()) {
    loopback = OpenAlAudio::OpenLoopback();
    if (!loopback) return 1;
    options.audio = loopback.get();
  }
  GameHost host(options);
  ApplyAdvertOutcome(host, launch);
  if (!host.Boot() || !LoadInputScript(host, launch)) return 1;
  if (!loopback) return RunHeadlessGame(host, launch);
  LoopbackRecorder recorder(*loopback);
  host.engine().AddSystem(&recorder);
  const int status = RunHeadlessGame(host, launch);
  host.engine().RemoveSystem(&recorder);
  host.Shutdown();
  if (!wav::Write(launch.renderAudio, recorder.samples(), 2, recorder.frequency())) return 1;
  return status;
}

// Plays on to the level asked for (the expert wins a race of every level), then draws the next
// race's level.
int DrawTrackMap(GameHost& host, const LaunchOptions& launch) {
  if (launch.level > 0) {
    RaceRunner::Options races;
    races.untilLevel = launch.level;
    races.races = 4 * launch.level + 10;
    std::ostringstream played;
    RaceRunner::Run(host, races, played);
    if (Var::gameSaveData.levelPack.overallLevel + 1 != launch.level) {
      log::Error("The save is at level {}, not at level {}: draw the map from a fresh --data-dir",
                 Var::gameSaveData.levelPack.overallLevel + 1, launch.level);
      return 1;
    }
  }
  // Playing there left the game at the main menu of that level's race.
  if (launch.level == 0 && !host.RunToMainMenu()) return 1;
  World* world = The::world.get();
  if (!world || !world->track) {
    log::Error("No track was generated to draw");
    return 1;
  }
  return TrackMap::Write(TrackMap::Draw(*world->track), launch.trackMap) ? 0 : 1;
}

int RunHeadlessGame(GameHost& host, const LaunchOptions& launch) {
  if (!launch.trackMap.empty()) return DrawTrackMap(host, launch);
  std::optional<MenuScript> script;
  if (!launch.shopScript.empty()) {
    script = MenuScript::Load(launch.shopScript);
    if (!script) return 1;
  }
  if (launch.races > 0) {
    RaceRunner::Options races;
    races.races = launch.races;
    races.hashSteps = launch.stateHash;
    races.timings = launch.raceTimings;
    races.takeAdverts = launch.takeAdverts;
    races.menuScript = script ? &*script : nullptr;
    const auto results = RaceRunner::Run(host, races, std::cout);
    // Leaving through the exit dialog is a clean end, however many races were left.
    return static_cast<int>(results.size()) == launch.races || host.quitRequested() ? 0 : 1;
  }
  if (launch.frames > 0) {
    const bool ran = RaceRunner::RunFrames(host, launch.frames, script ? &*script : nullptr);
    return ran || host.quitRequested() ? 0 : 1;
  }
  if (!host.RunToMainMenu()) return host.quitRequested() ? 0 : 1;
  if (launch.dumpTrack) return DumpTrack();
  return 0;
}

// Plays the report's races on copies of this program and writes the report.
int WriteBalanceReport(const LaunchOptions& launch) {
  BalanceReport::Options options;
  options.folder = launch.balanceReport;
  options.program = ChildProcesses::ThisProgram();
  options.configFile = launch.configFile;
  options.compareFile = launch.compareFile;
  options.firstLevel = launch.firstLevel;
  options.lastLevel = launch.lastLevel;
  options.runs = launch.runs;
  options.jobs = launch.jobs;
  options.seed = launch.seed.value_or(1);
  return BalanceReport::Run(options, std::cout);
}

// One picture a level, level after level, then the number written.
int TakeLevelScreenshots(GameHost& host, const LaunchOptions& launch) {
  if (!host.RunToMainMenu()) return host.quitRequested() ? 0 : 1;
  LevelScreenShots* shots = host.engine().FindComponent<LevelScreenShots>(true);
  if (!shots) {
    log::Error("The game scene has no level screenshot tool");
    return 1;
  }
  LevelScreenShots::requestedCount = launch.levelScreenshots;
  shots->screenShotCount = launch.levelScreenshots;
  shots->StartMakingScreenShots();
  while (LevelScreenShots::takingScreenShots && !host.quitRequested())
    host.Frame();
  std::printf("wrote %d level screenshots to %s\n", LevelScreenShots::taken,
              storage::DataPath(LevelScreenShots::FOLDER).string().c_str());
  return LevelScreenShots::taken == launch.levelScreenshots ? 0 : 1;
}

// The autopilot in a window plays on the way the headless runner does, through the screens after
// each race, until the races asked for are played or the window closes.
int PlayOnInWindow(GameHost& host, const LaunchOptions& launch) {
  std::optional<MenuScript> script;
  if (!launch.shopScript.empty()) {
    script = MenuScript::Load(launch.shopScript);
    if (!script) return 1;
  }
  RaceRunner::Options races;
  races.menuScript = script ? &*script : nullptr;
  races.races = launch.races > 0 ? launch.races : std::numeric_limits<int>::max();
  races.takeAdverts = launch.takeAdverts;
  races.answerRatingQuestion = true;
  const auto results = RaceRunner::Run(host, races, std::cout);
  return static_cast<int>(results.size()) == races.races || host.quitRequested() ? 0 : 1;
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
  // The default sound device (silent, with one warning, without one); the sounds are made in the
  // background while the game starts.
  std::unique_ptr<OpenAlAudio> device = OpenAlAudio::OpenDefault();
  options.audio = device.get();
  if (device) SoundKit::Shared().StartBackgroundSynthesis();
  // The device's vibration, switched by the settings.
  SdlHaptics haptics;
  GameHost host(options);
  ApplyAdvertOutcome(host, launch);
  host.engine().context().Offer<Haptics>(haptics);
  if (!host.Boot() || !LoadInputScript(host, launch)) return 1;
  // The screenshot is read after the last frame's swap, so that frame must be kept.
  window.renderer().SetKeepFrame(!launch.screenshot.empty() || launch.levelScreenshots > 0);
  if (launch.levelScreenshots > 0) {
    const int status = TakeLevelScreenshots(host, launch);
    host.Shutdown();
    host.engine().context().Withdraw<Haptics>(haptics);
    return status;
  }
  if (launch.autopilot && launch.frames == 0) {
    const int status = PlayOnInWindow(host, launch);
    host.Shutdown();
    host.engine().context().Withdraw<Haptics>(haptics);
    return status;
  }
  std::optional<MenuScript> script;
  if (!launch.shopScript.empty()) {
    script = MenuScript::Load(launch.shopScript);
    if (!script) return 1;
  }
  // A window closed on the way is a clean end.
  if (!RaceRunner::RunFrames(host, launch.frames, script ? &*script : nullptr) && !host.quitRequested())
    return 1;
  const bool shotFailed = !launch.screenshot.empty() && !window.renderer().SaveScreenshot(launch.screenshot);
  host.Shutdown();
  host.engine().context().Withdraw<Haptics>(haptics);
  return shotFailed ? 1 : 0;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  if (!options.writeSounds.empty()) return WriteSounds(options.writeSounds);
  if (!options.balanceWorker.empty()) return BalanceReport::RunWorker(options.balanceWorker, std::cout);
  if (!options.balanceReport.empty()) return WriteBalanceReport(options);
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
