#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "bench_race_scene.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/autopilot.h"
#include "racers/player.h"
#include "registry/the.h"
#include "track/race_track.h"
#include "track/track_piece.h"

namespace zeno {
namespace {

// Where the player is at each physics step of a ride down the whole generated level: at full speed,
// swaying from side to side over the lanes, holes and props ahead.
struct Ride {
  glm::vec3 position;
  glm::vec3 velocity;
};

std::vector<Ride> RideDownTheLevel(Engine& engine, const Player& player) {
  const std::vector<TrackPiece*>& pieces = engine.context().Get<RaceTrack>().AllTrackPieces();
  std::vector<Ride> ride;
  if (pieces.empty()) return ride;
  const float speed = std::max(10.0f, player.baseMaxSpeed);
  for (float z = player.position.z; z < pieces.back()->endTrackPosition; z += speed * 0.02f)
    ride.push_back({{12 * std::sin(z / 60), 0, z}, {0, 0, speed}});
  return ride;
}

// The autopilot's choice of line for one physics step, step after step down a generated level,
// holding the line it chose the step before. `everySample`: every line costed at every sample, the
// choice it must always equal.
void ChooseLinesDownTheLevel(benchmark::State& state, bool everySample) {
  bench::BenchRaceScene scene("zeno-autopilot-bench", 8, 7);
  scene.StartRace();
  for (int i = 0; i < 10; ++i)
    scene.Step();
  // No input to type into: it only chooses.
  const Autopilot& pilot = scene.engine().CreateObject("Autopilot").AddComponent<Autopilot>();
  Player* player = The::player.get();
  if (player == nullptr) {
    state.SkipWithError("the race has no player");
    return;
  }
  const std::vector<Ride> ride = RideDownTheLevel(scene.engine(), *player);
  if (ride.empty()) {
    state.SkipWithError("the level has no pieces");
    return;
  }
  size_t step = 0;
  std::optional<float> holding;
  for (auto _ : state) {
    player->position = ride[step].position;
    player->velocity = ride[step].velocity;
    holding = everySample ? pilot.ChooseLineCostingEverySample(*player, holding)
                          : pilot.ChooseLine(*player, holding);
    benchmark::DoNotOptimize(holding);
    step = (step + 1) % ride.size();
  }
}

void BM_AutopilotChooseLine(benchmark::State& state) {
  ChooseLinesDownTheLevel(state, false);
}
BENCHMARK(BM_AutopilotChooseLine)->Unit(benchmark::kMicrosecond);

void BM_AutopilotChooseLineCostingEverySample(benchmark::State& state) {
  ChooseLinesDownTheLevel(state, true);
}
BENCHMARK(BM_AutopilotChooseLineCostingEverySample)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeno
