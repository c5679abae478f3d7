#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/content_pack.h"
#include "content/game_scene.h"
#include "core/game_logic.h"
#include "core/game_save_data.h"
#include "core/resource_manager.h"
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
#include "racers/opponent.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {
namespace {

using GameState = GameLogic::GameState;

// A race of the built-in content with a field of a chosen size: the built track's own opponents
// are sent away to wait far ahead (cheap, as every far opponent is), and `field` opponents race
// around the player, spread over the window in which opponents are simulated in full.
class FieldRace {
 public:
  explicit FieldRace(int field)
      : folder_(std::filesystem::temp_directory_path() /
                ("zeno-opponent-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    storage::SetDataFolder(folder_);
    Preferences::Reload();
    ZenoRallyInitializer::ResetStaticData();
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    Var::gameSaveData.levelPack.overallLevel = 5;
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    Random::InitState(7);
    backend_.Install(engine_);
    world_.Attach(engine_);
    services_.SetInitializationSeconds(0);
    services_.Attach(engine_);
    engine_.scenes().Register("Game", Build);
    engine_.scenes().LoadSceneImmediately("Game");
    for (int i = 0; i < 2000; ++i) {
      engine_.RunFrame(8'333);
      const GameLogic* logic = The::gameLogic.get();
      if (logic && logic->CurrentGameState() == GameState::MainMenu && The::player.get()) break;
    }
    if (GameLogic* logic = The::gameLogic.get()) logic->StartGame();
    Populate(field);
  }
  ~FieldRace() {
    engine_.Shutdown();
    services_.Detach(engine_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  FieldRace(const FieldRace&) = delete;
  FieldRace& operator=(const FieldRace&) = delete;

  void Step() { engine_.RunFrame(20'000); }

  // Opponents simulated in full this step.
  int Active() const {
    int count = 0;
    if (const RaceLogic* race = The::raceLogic.get())
      for (const Opponent* opponent : race->opponents)
        if (opponent->gameObject().activeInHierarchy() && !opponent->cheapMode && !opponent->isStatic)
          ++count;
    return count;
  }

 private:
  // The real Game scene, as a player's race has it.
  static void Build(Engine& engine) { GameScene::Build(engine); }

  void Populate(int field) {
    World* world = The::world.get();
    RaceLogic* race = The::raceLogic.get();
    Player* player = The::player.get();
    ResourceManager* resources = The::resources.get();
    if (!world || !world->track || !race || !player || !resources) return;
    Track& track = *world->track;
    const float far = std::max(0.0f, track.length - 1);
    for (Opponent* opponent : race->opponents) {
      opponent->SetPositionOnTrack({0, 0, far});
      opponent->isStatic = true;
    }
    // The field spreads from just behind the player to near the far end of the full window.
    const float spacing = (Opponent::CHEAP_BEHIND + 250.0f) / static_cast<float>(std::max(field, 1));
    for (int i = 0; i < field; ++i) {
      const float z = player->position.z - Opponent::CHEAP_BEHIND / 2 + spacing * static_cast<float>(i);
      const float x = static_cast<float>(i % 5) * 4 - 8;
      GameObject* spawned =
          track.SpawnPawn(resources->templates.opponent, {x, 0, z}, Track::SpawnRole::Opponent);
      if (!spawned) continue;
      race->SetupStartOpponent(*spawned);
      if (auto* opponent = spawned->GetComponent<Opponent>()) opponent->StartRacing(0.0f);
    }
    race->Setup();
    for (int i = 0; i < 10; ++i)
      Step();
  }

  std::filesystem::path folder_;
  Engine engine_;
  HeadlessBackend backend_;
  PhysicsWorld world_;
  OfflineGameServices services_;
};

// One physics step of a race with a field of n opponents racing near the player, AI and all.
void BM_OpponentFieldStep(benchmark::State& state) {
  FieldRace race(static_cast<int>(state.range(0)));
  int active = 0;
  for (auto _ : state) {
    race.Step();
    active = std::max(active, race.Active());
  }
  state.counters["active"] = active;
  // How much faster than real time a race with this field runs (one step is 0.02 s of race).
  state.counters["realtime"] =
      benchmark::Counter(0.02 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpponentFieldStep)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(50)
    ->Iterations(250)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeno
