#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_race_scene.h"
#include "platform/scene/engine.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "registry/the.h"
#include "session/game_logic.h"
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
  DefaultRace() : scene_("zeno-pawn-bench", 5, 5) { Start(); }

  // One fixed step: every pawn, the race order, the camera and the physics world.
  void Step() { scene_.Step(); }

  bool Racing() const {
    const GameLogic* logic = The::gameLogic.get();
    const Player* player = The::player.get();
    return logic && player && !player->raceFinished && logic->CurrentGameState() == GameState::Gameplay;
  }

  // A fresh race on a reloaded scene.
  void Restart() {
    if (GameLogic* logic = The::gameLogic.get()) logic->RestartScene(0);
    scene_.AwaitMainMenu();
    Start();
  }

  int PawnCount() const { return static_cast<int>(Pawn::AllInStepOrder().size()); }
  std::string Kind() const {
    const World* world = The::world.get();
    return world && world->track ? std::string(LevelPlan::KindName(world->track->kind())) : "none";
  }

 private:
  void Start() {
    scene_.StartRace();
    // Past the staggered start: everyone is racing.
    for (int i = 0; i < 60; ++i)
      Step();
  }

  bench::BenchRaceScene scene_;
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
