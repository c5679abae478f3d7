#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content_pack.h"
#include "content/game_scene.h"
#include "core/game_logic.h"
#include "core/game_save_data.h"
#include "core/settings_save_data.h"
#include "core/the.h"
#include "core/var.h"
#include "core/zeno_rally_initializer.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "racers/game_camera.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "track/level_plan.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {
namespace {

using GameState = GameLogic::GameState;

// A default race of the built-in content on a fresh install past the tutorials: the player, four
// opponents at the start and the hidden ones along the track, all racing. Nobody touches the screen,
// so the player coasts on at its start speed while the opponents race around it.
class DefaultRace {
 public:
  DefaultRace()
      : folder_(std::filesystem::temp_directory_path() / ("zeno-pawn-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    storage::SetDataFolder(folder_);
    Preferences::Reload();
    ZenoRallyInitializer::ResetStaticData();
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    Var::gameSaveData.levelPack.overallLevel = 5;
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    Random::InitState(5);
    backend_.Install(engine_);
    world_.Attach(engine_);
    services_.SetInitializationSeconds(0);
    services_.Attach(engine_);
    engine_.scenes().Register("Game", Build);
    engine_.scenes().LoadSceneImmediately("Game");
    Start();
  }
  ~DefaultRace() {
    engine_.Shutdown();
    services_.Detach(engine_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // One fixed step: every pawn, the race order, the camera and the physics world.
  void Step() { engine_.RunFrame(20'000); }

  bool Racing() const {
    const GameLogic* logic = The::gameLogic.get();
    const Player* player = The::player.get();
    return logic && player && !player->raceFinished && logic->CurrentGameState() == GameState::Gameplay;
  }

  // A fresh race on a reloaded scene.
  void Restart() {
    if (GameLogic* logic = The::gameLogic.get()) logic->RestartScene(0);
    for (int i = 0; i < 100; ++i)
      engine_.RunFrame(8'333);
    Start();
  }

  int PawnCount() const { return static_cast<int>(Pawn::AllInStepOrder().size()); }
  std::string Kind() const {
    const World* world = The::world.get();
    return world && world->track ? std::string(LevelPlan::KindName(world->track->kind())) : "none";
  }

 private:
  // The real Game scene, as a player's race has it.
  static void Build(Engine& engine) { GameScene::Build(engine); }

  void Start() {
    for (int i = 0; i < 2000; ++i) {
      engine_.RunFrame(8'333);
      const GameLogic* logic = The::gameLogic.get();
      if (logic && logic->CurrentGameState() == GameState::MainMenu && The::player.get()) break;
    }
    if (GameLogic* logic = The::gameLogic.get()) logic->StartGame();
    // Past the staggered start: everyone is racing.
    for (int i = 0; i < 60; ++i)
      engine_.RunFrame(20'000);
  }

  std::filesystem::path folder_;
  Engine engine_;
  HeadlessBackend backend_;
  PhysicsWorld world_;
  OfflineGameServices services_;
};

void BM_PawnPhysicsStepDefaultRace(benchmark::State& state) {
  static DefaultRace* race = new DefaultRace();  // built once for every repetition
  for (auto _ : state) {
    if (!race->Racing()) {
      state.PauseTiming();
      race->Restart();
      state.ResumeTiming();
    }
    race->Step();
  }
  state.counters["pawns"] = race->PawnCount();
  state.SetLabel(race->Kind());
}
BENCHMARK(BM_PawnPhysicsStepDefaultRace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeno
