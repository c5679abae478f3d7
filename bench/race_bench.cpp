/*
 * Times a full cycle per iteration: wipe the data folder, reset the save records, boot a host, let
 * RaceRunner play the requested number of races, shut down. Two totals grow across iterations,
 * game seconds from the race results and wall seconds from a steady clock, and their ratio becomes
 * the counter.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "host/game_host.h"
#include "host/race_runner.h"
#include "platform/log/log.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {
namespace {

// Whole headless autopilot races from a fresh install, start-up included: the three tutorials, the
// first bonus level and the first generated level. Reports game time per wall time.
void BM_HeadlessAutopilotRaces(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zeno-race-bench-" + std::to_string(::getpid()));
  log::SetConsoleLevel(log::Level::Error);
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The records are static and outlive each host, so emptying the folder alone would carry one
    // iteration's progress into the next.
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    const auto start = std::chrono::steady_clock::now();
    GameHost::Options boot;
    boot.dataFolder = folder;
    boot.seed = 7;
    boot.servicesStartSeconds = 0;
    boot.autopilot = true;
    GameHost host(boot);
    host.Boot();
    RaceRunner::Options options;
    options.races = static_cast<int>(state.range(0));
    std::ostringstream out;
    const auto results = RaceRunner::Run(host, options, out);
    host.Shutdown();
    // Boot and shutdown count here, the folder wipe does not. Summing first makes the counter a
    // ratio of totals: 300 game seconds over 20 wall seconds gives 15.
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& race : results)
      gameSeconds += race.raceSeconds;
  }
  std::filesystem::remove_all(folder);
  state.counters["race_seconds_per_wall_second"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_HeadlessAutopilotRaces)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zeno
