// The shop under the GL renderer at 720 × 1280: opening it with the whole catalogue (the press on
// the menu's button and the frame that follows, wall time), and frames of the rider tab while its
// list scrolls up and down (cells outside the list's window switch their contents off), and the
// switch to the emote tab with its dancing riders. The scroll also gives the frame's processor time
// over all threads, which a busy machine stretches less than the wall time. Run with
// SDL_VIDEODRIVER=offscreen on Mesa; pin with `taskset -c 0,1` and LP_NUM_THREADS=2 for two cores.
// Building the tabs' cells happens when the scene is made; BM_ShopBuild times a second build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_scroll_area.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/menu_screen.h"
#include "session/game_logic.h"
#include "shop/shop_builder.h"
#include "shop/shop_screen.h"
#include "shop/shop_tab.h"

namespace zeno {
namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
// Past the level the shop opens at, with the tricks tab open too.
constexpr int LEVEL = 20;

struct ShopBench {
  std::filesystem::path folder;
  std::unique_ptr<WindowBackend> window;
  std::unique_ptr<GameHost> host;
  bool ready = false;

  ShopBench() {
    folder = std::filesystem::temp_directory_path() / ("zeno-shop-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ZENO_AD_SECONDS", "0", 0);
    WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.offscreen = true;
    window = std::make_unique<WindowBackend>(options);
    window->SetFixedStep(true);
    if (!window->Open()) return;
    window->renderer().SetDrawableSize(WIDTH, HEIGHT);
    GameHost::Options boot;
    boot.backend = window.get();
    boot.dataFolder = folder;
    boot.seed = 7;
    host = std::make_unique<GameHost>(boot);
    ready = host->Boot() && host->RunToMainMenu() && MoveOnToTheShop();
    // Past the opening fade, as a player who looks at the menu first.
    if (ready) host->Run(host->app().framesRun() + 600);
  }
  ~ShopBench() {
    host.reset();
    window.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // A player far enough on that the menu offers the shop and the rating was asked for already.
  bool MoveOnToTheShop() {
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    Var::gameSaveData.levelPack.overallLevel = LEVEL;
    Var::gameSaveData.showedRateUs = true;
    return host->Reload();
  }
  UiCanvas* canvas() { return host->engine().FindComponent<UiCanvas>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      host->Frame();
  }
};

double ProcessCpuMillis() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, int percent) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(percent) / 100)];
}

ShopBench& Bench() {
  static ShopBench bench;
  return bench;
}

void BM_ShopOpen(benchmark::State& state) {
  ShopBench& bench = Bench();
  if (!bench.ready) {
    state.SkipWithError("no GL context or the game did not start");
    return;
  }
  // The press (the screen opens, its tab switches, the camera turns) apart from the frame after it.
  double press = 0, frame = 0;
  for (auto _ : state) {
    // Frames on fixed steps are not paced: the driver may still be drawing earlier ones, and a
    // timing that waited for them would blame the shop.
    bench.window->renderer().Finish();
    const auto start = std::chrono::steady_clock::now();
    if (!bench.canvas()->Press("ShopButton")) {
      state.SkipWithError("the shop button could not be pressed");
      return;
    }
    const auto pressed = std::chrono::steady_clock::now();
    bench.host->Frame();
    bench.window->renderer().Finish();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    press += std::chrono::duration<double>(pressed - start).count();
    frame += std::chrono::duration<double>(end - pressed).count();
    bench.Frames(120);
    bench.canvas()->Press("BackButton");
    bench.Frames(120);
  }
  const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["press_ms"] = press * 1000 / n;
  state.counters["first_frame_ms"] = frame * 1000 / n;
}
BENCHMARK(BM_ShopOpen)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ShopScrollRiders(benchmark::State& state) {
  ShopBench& bench = Bench();
  if (!bench.ready || (!MenuScreen::IsOpen("ShopScreen") && !bench.canvas()->Press("ShopButton"))) {
    state.SkipWithError("no GL context or the shop did not open");
    return;
  }
  bench.Frames(240);
  ShopScreen* shop = MenuScreen::GetMenuScreen<ShopScreen>();
  ShopTab* tab = shop ? shop->currentTab.get() : nullptr;
  UiScrollArea* scroll = tab ? tab->scrollRect.get() : nullptr;
  if (scroll == nullptr) {
    state.SkipWithError("the rider tab has no list");
    return;
  }
  GlRenderer& renderer = bench.window->renderer();
  renderer.Finish();
  std::vector<double> millis, work;
  float offset = 0, step = 12;
  for (auto _ : state) {
    offset += step;
    if (offset >= scroll->maxOffset() || offset <= 0) step = -step;
    scroll->SetScrollOffset(offset);
    const double cpuStart = ProcessCpuMillis();
    const auto start = std::chrono::steady_clock::now();
    bench.host->Frame();
    renderer.Finish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    millis.push_back(seconds * 1000);
    work.push_back(ProcessCpuMillis() - cpuStart);
  }
  state.counters["p50_ms"] = Percentile(millis, 50);
  state.counters["p95_ms"] = Percentile(millis, 95);
  // The processor time of the frame over all threads (the rasteriser's too): the work, which a
  // busy machine does not stretch as it stretches the wall time.
  state.counters["cpu_p50_ms"] = Percentile(work, 50);
  state.counters["cpu_p95_ms"] = Percentile(work, 95);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_ShopScrollRiders)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// Switching to the emote tab, which seats a live copy of the equipped rider in every emote cell (the
// press and the frame after it), and the frames that follow while the cells' riders dance.
void BM_ShopEmoteTab(benchmark::State& state) {
  ShopBench& bench = Bench();
  if (!bench.ready || (!MenuScreen::IsOpen("ShopScreen") && !bench.canvas()->Press("ShopButton"))) {
    state.SkipWithError("no GL context or the shop did not open");
    return;
  }
  bench.Frames(120);
  GlRenderer& renderer = bench.window->renderer();
  std::vector<double> dancing;
  for (auto _ : state) {
    renderer.Finish();
    const auto start = std::chrono::steady_clock::now();
    if (!bench.canvas()->Press("EmoteTabButton")) {
      state.SkipWithError("the emote tab could not be pressed");
      return;
    }
    bench.host->Frame();
    renderer.Finish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (int i = 0; i < 60; ++i) {
      const auto frame = std::chrono::steady_clock::now();
      bench.host->Frame();
      renderer.Finish();
      dancing.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame).count());
    }
    bench.canvas()->Press("CharSkinTabButton");
    bench.Frames(30);
  }
  std::sort(dancing.begin(), dancing.end());
  state.counters["dancing_p50_ms"] = dancing[dancing.size() / 2];
  state.counters["dancing_p95_ms"] = dancing[std::min(dancing.size() - 1, dancing.size() * 95 / 100)];
}
BENCHMARK(BM_ShopEmoteTab)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Last: the screens' setup after a second build hides the open menu, which the others need.
void BM_ShopBuild(benchmark::State& state) {
  ShopBench& bench = Bench();
  GameUI* ui = The::gameUI.get();
  if (!bench.ready || ui == nullptr) {
    state.SkipWithError("no GL context or the game did not start");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ShopBuilder::Build(*ui);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // The second screen goes again: the game's own shop stays the one found by name.
    std::vector<ShopScreen*> shops;
    for (ShopScreen* shop : bench.host->engine().FindComponents<ShopScreen>(true))
      shops.push_back(shop);
    if (shops.size() > 1) bench.host->engine().DestroyImmediate(shops.back()->gameObject());
    ui->Setup();
  }
}
BENCHMARK(BM_ShopBuild)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeno

BENCHMARK_MAIN();
