#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench_race_scene.h"
#include "platform/scene/engine.h"
#include "racers/opponent.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "session/game_logic.h"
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
  explicit FieldRace(int field) : scene_("zeno-opponent-bench", 5, 7) {
    scene_.StartRace();
    Populate(field);
  }

  void Step() { scene_.Step(); }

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

  bench::BenchRaceScene scene_;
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
