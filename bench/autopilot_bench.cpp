#include <benchmark/benchmark.h>

#include "bench_race_scene.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/autopilot.h"
#include "racers/player.h"
#include "registry/the.h"

namespace zeno {
namespace {

// The autopilot's choice of line for one physics step, on a generated level a few seconds into the
// race: every candidate line costed against the lanes, holes and blockers ahead.
void BM_AutopilotChooseLine(benchmark::State& state) {
  bench::BenchRaceScene scene("zeno-autopilot-bench", 8, 7);
  scene.StartRace();
  for (int i = 0; i < 150; ++i)
    scene.Step();
  // No input to type into: it only chooses.
  const Autopilot& pilot = scene.engine().CreateObject("Autopilot").AddComponent<Autopilot>();
  const Player* player = The::player.get();
  if (player == nullptr) {
    state.SkipWithError("the race has no player");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(pilot.ChooseLine(*player));
}
BENCHMARK(BM_AutopilotChooseLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeno
