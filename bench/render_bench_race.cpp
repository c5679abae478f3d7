// Frame time of the real race under the GL renderer: the game loaded as a player starts it, the race
// begun, then every iteration is one whole frame (simulation, culling, drawing straight into the
// window and the swap) waited out on the GPU. Run with SDL_VIDEODRIVER=offscreen on Mesa for the
// software figure; pin with `taskset -c 0,1` and LP_NUM_THREADS=2 for the two-core one.
// ZENO_BENCH_SCREENSHOT=prefix writes prefix-WIDTHxHEIGHT.png of the frame before the timed ones;
// ZENO_BENCH_KEEP_FRAME=1 draws through the offscreen frame and its copy instead;
// cpu_ms and main_cpu_ms are the processor time per frame of the whole process and of the game's
// own thread. ZENO_BENCH_SPLIT=1 also reports the simulation, the drawing and the swap apart (sim_ms,
// draw_ms, swap_ms), each waited out on its own; ZENO_BENCH_NO_UI=1 leaves the UI undrawn, to compare.
// BM_RaceGameFrameWithEffects is the same race with the effects of a busy moment kept playing: ten
// one-shot effects ahead of the player, the debris of two broken props and every pawn's trail.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/object_pooling.h"
#include "host/game_host.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_canvas.h"
#include "racers/pawn.h"
#include "racers/pawn_effects.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "track/prop.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"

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

// Processor time of the whole process (every rasteriser thread too) and of the calling thread alone:
// steadier than the wall clock on a shared machine, and what a two-core device runs out of first.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// The effects of a busy moment, kept up frame after frame: each of ten one-shot effects is played
// again ahead of the player as soon as it ends, two props ahead are broken whenever the last
// debris has faded, and every pawn keeps its trail.
class BusyEffects {
 public:
  void Keep(Engine& engine) {
    const Player* player = The::player.get();
    ResourceManager* resources = The::resources.get();
    ObjectPooling* pool = engine.context().Find<ObjectPooling>();
    if (!player || !resources || !pool) return;
    const Transform& body = player->transform();
    const glm::vec3 eye = body.position();
    const glm::vec3 ahead = body.forward();
    const glm::vec3 side = body.right();
    for (size_t i = 0; i < EFFECTS.size(); ++i) {
      GameObject* playing = effects_[i].get();
      if (playing && playing->activeInHierarchy()) continue;
      const Template* look = resources->effects.Find(EFFECTS[i]);
      if (!look) continue;
      // In front of the player, where a race's bursts go off, spread over the lanes.
      const float along = 4.0f + 3.0f * static_cast<float>(i);
      const float across = (static_cast<float>(i % 3) - 1.0f) * 2.5f;
      const glm::vec3 at = eye + ahead * along + side * across + body.up() * 0.8f;
      if (auto* made = pool->GetEffectObject(*look, at)) effects_[i] = &made->gameObject();
    }
    KeepDebris(engine, eye, ahead);
    // The race's field stays the same, so it is looked up once rather than searched every frame.
    if (pawns_.empty())
      for (Pawn* pawn : engine.FindComponents<Pawn>())
        pawns_.emplace_back(pawn);
    for (const Ref<Pawn>& pawn : pawns_) {
      PawnEffects* fx = pawn ? pawn->effects : nullptr;
      if (!fx || !fx->trailObject) continue;
      if (!fx->trailObject->activeSelf()) fx->trailObject->SetActive(true);
      fx->TrailFadeIn(0);
    }
  }
  int effectsPlaying() const {
    int n = 0;
    for (const Ref<GameObject>& e : effects_)
      n += e && e->activeInHierarchy() ? 1 : 0;
    return n;
  }
  int propsBroken() const { return broken_; }

 private:
  static constexpr std::array<std::string_view, 10> EFFECTS = {
      "coinCollect", "gemCollect",  "explosion",       "pawnExplosion", "collisionSparks",
      "landing",     "waterSplash", "lightningStrike", "skidSmoke",     "itemEquip"};
  static constexpr int DEBRIS = 2;

  void KeepDebris(Engine& engine, const glm::vec3& eye, const glm::vec3& ahead) {
    for (const Ref<GameObject>& d : debris_)
      if (d && d->activeInHierarchy()) return;
    debris_.clear();
    // The nearest unbroken props from 10 m ahead of the player on, so their pieces fly in view.
    std::vector<std::pair<float, Prop*>> candidates;
    for (Prop* prop : engine.FindComponents<Prop>()) {
      if (!prop->breakable || prop->broken || !prop->skin || !prop->skin->breakEffect) continue;
      const float along = glm::dot(prop->transform().position() - eye, ahead);
      if (along > 10 && along < 150) candidates.emplace_back(along, prop);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const glm::vec3 force = ahead * 8.0f + glm::vec3(0, 6, 0);
    for (size_t i = 0; i < candidates.size() && debris_.size() < DEBRIS; ++i) {
      Prop& prop = *candidates[i].second;
      debris_.emplace_back(prop.skin->breakEffect);
      prop.Break(force, nullptr);
      ++broken_;
    }
    // A level has only so many props: the rest are barrels set down ahead and broken at once.
    const ResourceManager* resources = The::resources.get();
    const Template* barrel = resources && resources->defaultPropGraphics
                                 ? resources->defaultPropGraphics->Field(Prop::PropType::Barrel)
                                 : nullptr;
    while (barrel && debris_.size() < DEBRIS) {
      const float along = 20.0f + 10.0f * static_cast<float>(debris_.size());
      GameObject& made = barrel->Instantiate(eye + ahead * along, glm::quat(1, 0, 0, 0));
      auto* skin = made.GetComponent<PropSkin>();
      if (!skin || !skin->breakEffect) {
        engine.Destroy(made);
        return;
      }
      debris_.emplace_back(skin->breakEffect);
      skin->Break(force);
      // The pieces now belong to the world's garbage; the barrel itself goes, as a broken prop does.
      if (skin->breakEffect->transform().parent() == &made.transform())
        skin->breakEffect->transform().SetParent(nullptr, true);
      engine.Destroy(made);
      ++broken_;
    }
  }

  std::array<Ref<GameObject>, EFFECTS.size()> effects_;
  std::vector<Ref<GameObject>> debris_;
  std::vector<Ref<Pawn>> pawns_;
  int broken_ = 0;
};

// Times `TIMED_FRAMES` whole frames of a fresh race at the benchmark's size; `busy` keeps the
// effects of a busy moment playing.
void TimeRaceFrames(benchmark::State& state, bool busy) {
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
  Engine& engine = bench.host->engine();
  BusyEffects effects;
  // A second of effects first, so the timed frames start with all of them in flight.
  for (int i = 0; busy && i < 120; ++i) {
    effects.Keep(engine);
    bench.host->Frame();
  }
  renderer.Finish();
  if (const char* shot = std::getenv("ZENO_BENCH_SCREENSHOT")) {
    // One kept frame for the picture; the timed frames go straight into the window.
    renderer.SetKeepFrame(true);
    if (busy) effects.Keep(engine);
    bench.host->Frame();
    renderer.SaveScreenshot(std::string(shot) + (busy ? "-effects-" : "-") + std::to_string(width) + "x" +
                            std::to_string(height) + ".png");
    renderer.SetKeepFrame(false);
  }
  // ZENO_BENCH_KEEP_FRAME=1 times the frames drawn offscreen and copied to the window, as frames
  // that must stay readable after the swap are, to compare with drawing straight into the window.
  renderer.SetKeepFrame(std::getenv("ZENO_BENCH_KEEP_FRAME") != nullptr);
  UiCanvas* canvas = engine.FindComponent<UiCanvas>();
  const bool noUi = std::getenv("ZENO_BENCH_NO_UI") != nullptr;
  if (canvas && noUi) canvas->SetEnabled(false);
  std::vector<double> millis;
  double drawCalls = 0, triangles = 0, playing = 0;
  const bool split = std::getenv("ZENO_BENCH_SPLIT") != nullptr;
  double simulate = 0, draw = 0, swap = 0;
  const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (auto _ : state) {
    // Starting the effects is the game's work too, so it is inside the timed frame.
    auto start = std::chrono::steady_clock::now();
    if (busy) effects.Keep(engine);
    if (split) {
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
    playing += effects.effectsPlaying();
  }
  const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  if (canvas && noUi) canvas->SetEnabled(true);
  const double frames = std::max<double>(1, static_cast<double>(millis.size()));
  state.counters["cpu_ms"] = cpu * 1000 / frames;
  state.counters["main_cpu_ms"] = mainCpu * 1000 / frames;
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
  if (busy) {
    state.counters["effects"] = playing / frames;
    state.counters["props_broken"] = effects.propsBroken();
  }
}

void BM_RaceGameFrame(benchmark::State& state) {
  TimeRaceFrames(state, false);
}
BENCHMARK(BM_RaceGameFrame)
    ->Args({540, 1170})
    ->Args({720, 1280})
    ->UseManualTime()
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);

void BM_RaceGameFrameWithEffects(benchmark::State& state) {
  TimeRaceFrames(state, true);
}
BENCHMARK(BM_RaceGameFrameWithEffects)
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
