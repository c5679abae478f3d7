#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "content/game_scene.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno::bench {

// The real Game scene on the headless platform, from a fresh install past the tutorials at a
// chosen level and seed, brought to its main menu. Benchmarks race on it.
class BenchRaceScene {
 public:
  BenchRaceScene(const std::string& name, int overallLevel, std::uint32_t seed)
      : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    storage::SetDataFolder(folder_);
    Preferences::Reload();
    ZenoRallyInitializer::ResetStaticData();
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    Var::gameSaveData.levelPack.overallLevel = overallLevel;
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    Random::InitState(seed);
    backend_.Install(engine_);
    world_.Attach(engine_);
    services_.SetInitializationSeconds(0);
    services_.Attach(engine_);
    GameScene::Register(engine_);
    engine_.scenes().LoadSceneImmediately(GameScene::NAME);
    AwaitMainMenu();
  }
  ~BenchRaceScene() {
    engine_.Shutdown();
    services_.Detach(engine_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  BenchRaceScene(const BenchRaceScene&) = delete;
  BenchRaceScene& operator=(const BenchRaceScene&) = delete;

  Engine& engine() { return engine_; }
  // One frame of exactly one physics step: every pawn, the race order, the camera and the physics.
  void Step() { engine_.RunFrame(20'000); }

  // Frames at the target rate until the scene's main menu is up with its player (bounded).
  void AwaitMainMenu() {
    for (int i = 0; i < 2000; ++i) {
      engine_.RunFrame(8'333);
      const GameLogic* logic = The::gameLogic.get();
      if (logic && logic->CurrentGameState() == GameLogic::GameState::MainMenu && The::player.get()) return;
    }
  }
  void StartRace() {
    if (GameLogic* logic = The::gameLogic.get()) logic->StartGame();
  }

 private:
  std::filesystem::path folder_;
  Engine engine_;
  HeadlessBackend backend_;
  PhysicsWorld world_;
  OfflineGameServices services_;
};

}  // namespace zeno::bench
