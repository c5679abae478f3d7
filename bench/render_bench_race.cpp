// Frame time of the real race under the GL renderer: the game loaded as a player starts it, the race
// begun, then every iteration is one whole frame (simulation, culling, drawing straight into the
// window and the swap) waited out on the GPU. Run with SDL_VIDEODRIVER=offscreen on Mesa for the
// software figure; pin with `taskset -c 0,1` and LP_NUM_THREADS=2 for the two-core one.
// ZENO_BENCH_SCREENSHOT=prefix writes prefix-WIDTHxHEIGHT.png of the frame before the timed ones;
// ZENO_BENCH_KEEP_FRAME=1 draws through the offscreen frame and its copy instead;
// ZENO_BENCH_SPLIT=1 also reports the simulation, the drawing and the swap apart (sim_ms, draw_ms,
// swap_ms), each waited out on its own; ZENO_BENCH_NO_UI=1 leaves the UI undrawn, to compare.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_canvas.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {
namespace {

constexpr std::uint32_t SEED = 7;
constexpr int LEVEL = 8;
// Frames timed per size: well within one race, so every one of them is racing.
constexpr int TIMED_FRAMES = 600;
constexpr int WARM_UP_FRAMES = 360;

struct RaceBench {
  std::filesystem::path folder;
  std::unique_ptr<WindowBackend> window;
  std::unique_ptr<GameHost> host;
  bool ready = false;

  RaceBench() {
    folder = std::filesystem::temp_directory_path() / ("zeno-race-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.offscreen = true;
    window = std::make_unique<WindowBackend>(options);
    // Frames advance on fixed-step timing, each waited out here rather than paced.
    window->SetFixedStep(true);
    if (!window->Open()) return;
    window->renderer().SetDrawableSize(540, 1170);
    GameHost::Options boot;
    boot.backend = window.get();
    boot.dataFolder = folder;
    boot.seed = SEED;
    boot.autopilot = true;
    host = std::make_unique<GameHost>(boot);
    ready = host->Boot() && host->RunToMainMenu();
  }
  // A fresh race of a regular level (past the tutorials, with a full field of opponents), run
  // until the pack has spread out and the camera has settled.
  bool StartRace() {
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    Var::gameSaveData.levelPack.overallLevel = LEVEL;
    // A player this far has been asked for a rating; the question would cover the start button.
    Var::gameSaveData.showedRateUs = true;
    if (!host->Reload() || !host->StartRace()) return false;
    host->Run(host->app().framesRun() + WARM_UP_FRAMES);
    return true;
  }
  ~RaceBench() {
    host.reset();
    window.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

RaceBench& Bench() {
  static RaceBench bench;
  return bench;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void BM_RaceGameFrame(benchmark::State& state) {
  RaceBench& bench = Bench();
  if (!bench.ready) {
    state.SkipWithError("no GL context or the game did not start");
    return;
  }
  GlRenderer& renderer = bench.window->renderer();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  renderer.SetDrawableSize(width, height);
  if (!bench.StartRace()) {
    state.SkipWithError("no GL context or the race did not start");
    return;
  }
  renderer.Finish();
  if (const char* shot = std::getenv("ZENO_BENCH_SCREENSHOT")) {
    // One kept frame for the picture; the timed frames go straight into the window.
    renderer.SetKeepFrame(true);
    bench.host->Frame();
    renderer.SaveScreenshot(std::string(shot) + "-" + std::to_string(width) + "x" + std::to_string(height) +
                            ".png");
    renderer.SetKeepFrame(false);
  }
  // ZENO_BENCH_KEEP_FRAME=1 times the frames drawn offscreen and copied to the window, as frames
  // that must stay readable after the swap are, to compare with drawing straight into the window.
  renderer.SetKeepFrame(std::getenv("ZENO_BENCH_KEEP_FRAME") != nullptr);
  UiCanvas* canvas = bench.host->engine().FindComponent<UiCanvas>();
  const bool noUi = std::getenv("ZENO_BENCH_NO_UI") != nullptr;
  if (canvas && noUi) canvas->SetEnabled(false);
  std::vector<double> millis;
  double drawCalls = 0, triangles = 0;
  const bool split = std::getenv("ZENO_BENCH_SPLIT") != nullptr;
  double simulate = 0, draw = 0, swap = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (split) {
      Engine& engine = bench.host->engine();
      engine.RemoveSystem(&renderer);
      bench.host->app().frame();
      engine.AddSystem(&renderer);
      auto a = std::chrono::steady_clock::now();
      renderer.DrawFrame(engine);
      renderer.Finish();
      auto b = std::chrono::steady_clock::now();
      bench.window->window().Swap();
      renderer.Finish();
      auto c = std::chrono::steady_clock::now();
      simulate += std::chrono::duration<double>(a - start).count();
      draw += std::chrono::duration<double>(b - a).count();
      swap += std::chrono::duration<double>(c - b).count();
    } else {
      bench.host->Frame();
      renderer.Finish();
    }
    auto end = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    millis.push_back(seconds * 1000);
    drawCalls += renderer.stats().drawCalls;
    triangles += renderer.stats().triangles;
  }
  if (canvas && noUi) canvas->SetEnabled(true);
  const double frames = std::max<double>(1, static_cast<double>(millis.size()));
  state.counters["p50_ms"] = Percentile(millis, 0.5);
  state.counters["p95_ms"] = Percentile(millis, 0.95);
  state.counters["fps_p50"] = 1000.0 / std::max(1e-6, Percentile(millis, 0.5));
  state.counters["draw_calls"] = drawCalls / frames;
  if (split) {
    state.counters["sim_ms"] = simulate * 1000 / frames;
    state.counters["draw_ms"] = draw * 1000 / frames;
    state.counters["swap_ms"] = swap * 1000 / frames;
  }
  state.counters["triangles"] = triangles / frames;
}
BENCHMARK(BM_RaceGameFrame)
    ->Args({540, 1170})
    ->Args({720, 1280})
    ->UseManualTime()
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);

// What the UI adds to a race frame: frames alternate with the canvas drawing and without it (the
// HUD and the open screen stay, only their drawing goes), and the medians are compared. The game
// under both is the same race, so the difference is the layout, the text and shapes built into the
// screen list, and their draw calls.
void BM_RaceUiCost(benchmark::State& state) {
  RaceBench& bench = Bench();
  if (!bench.ready) {
    state.SkipWithError("no GL context or the game did not start");
    return;
  }
  GlRenderer& renderer = bench.window->renderer();
  renderer.SetDrawableSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!bench.StartRace()) {
    state.SkipWithError("no GL context or the race did not start");
    return;
  }
  UiCanvas* canvas = bench.host->engine().FindComponent<UiCanvas>();
  if (!canvas) {
    state.SkipWithError("the scene has no UI");
    return;
  }
  renderer.Finish();
  std::vector<double> with, without;
  double uiCalls = 0, quads = 0;
  int calls[2] = {0, 0};
  bool drawn = true;
  for (auto _ : state) {
    canvas->SetEnabled(drawn);
    auto start = std::chrono::steady_clock::now();
    bench.host->Frame();
    renderer.Finish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1000);
    (drawn ? with : without).push_back(ms);
    calls[drawn ? 1 : 0] = renderer.stats().drawCalls;
    if (drawn) {
      quads += canvas->lastQuadCount();
      uiCalls += calls[1] - calls[0];
    }
    drawn = !drawn;
  }
  canvas->SetEnabled(true);
  const double frames = std::max<double>(1, static_cast<double>(with.size()));
  state.counters["with_ui_p50_ms"] = Percentile(with, 0.5);
  state.counters["without_ui_p50_ms"] = Percentile(without, 0.5);
  state.counters["ui_ms"] = Percentile(with, 0.5) - Percentile(without, 0.5);
  state.counters["ui_quads"] = quads / frames;
  state.counters["ui_draw_calls"] = uiCalls / frames;
}
BENCHMARK(BM_RaceUiCost)
    ->Args({720, 1280})
    ->UseManualTime()
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeno

BENCHMARK_MAIN();
