// Start-up to the main menu, headless, as a player's launch goes: the host boots the engine, the
// services, the physics world and the devices, plays the loading scene (the services' start on the
// virtual clock, the data lists, the progress file) and builds the first level. A fresh install
// every iteration; the wall time of the boot and the frames up to the menu are reported.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "host/game_host.h"
#include "platform/log/log.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {
namespace {

void BM_StartupToMainMenu(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zeno-startup-bench-" + std::to_string(::getpid()));
  log::SetConsoleLevel(log::Level::Error);
  double frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    GameHost::Options options;
    options.dataFolder = folder;
    options.seed = 3;
    const auto start = std::chrono::steady_clock::now();
    GameHost host(options);
    if (!host.Boot() || !host.RunToMainMenu()) {
      state.SkipWithError("the game did not reach its main menu");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    frames += static_cast<double>(host.app().framesRun());
  }
  std::filesystem::remove_all(folder);
  state.counters["frames_to_menu"] =
      frames / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace zeno
