#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "host/game_host.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno::bench {

// The real Game scene booted by the host, headless, from a fresh install past the tutorials at a
// chosen level and seed, brought to its main menu. Benchmarks race on it.
class BenchRaceScene {
 public:
  BenchRaceScene(const std::string& name, int overallLevel, std::uint32_t seed)
      : folder_(FreshFolder(name, overallLevel)), host_(Boot(folder_, seed)) {
    host_.Boot();
    host_.RunToMainMenu();
  }
  ~BenchRaceScene() {
    host_.Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  BenchRaceScene(const BenchRaceScene&) = delete;
  BenchRaceScene& operator=(const BenchRaceScene&) = delete;

  Engine& engine() { return host_.engine(); }
  // One frame of exactly one physics step: every pawn, the race order, the camera and the physics.
  void Step() { host_.engine().RunFrame(20'000); }
  // Frames at the target rate until a new scene's main menu is up with its player (bounded).
  void AwaitMainMenu() { host_.RunToMainMenu(); }
  void StartRace() { host_.StartRace(); }

 private:
  // A new install's save records, moved on to `overallLevel` with the tutorials done.
  static std::filesystem::path FreshFolder(const std::string& name, int overallLevel) {
    auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    storage::SetDataFolder(folder);
    Preferences::Reload();
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    Var::gameSaveData.levelPack.overallLevel = overallLevel;
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    return folder;
  }
  static GameHost::Options Boot(const std::filesystem::path& folder, std::uint32_t seed) {
    GameHost::Options options;
    options.dataFolder = folder;
    options.seed = seed;
    options.servicesStartSeconds = 0;
    // The Game scene at once: these benchmarks time the race, not the start.
    options.loadingScene = false;
    return options;
  }

  std::filesystem::path folder_;
  GameHost host_;
};

}  // namespace zeno::bench
