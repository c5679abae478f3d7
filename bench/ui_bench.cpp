// What the UI costs the CPU in a race frame: the canvas lays out the HUD and the open screen and
// builds their triangles into a screen list, as before every drawn frame. Arguments: the screen
// size and whether the canvas keeps each graphic's triangles between frames (1) or builds every
// one anew (0), to see what keeping them saves. The GL upload and the rasteriser come on top
// (BM_RaceUiCost in zeno_render_race_bench).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_race_scene.h"
#include "platform/log/log.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"

namespace zeno {
namespace {

// Keeps nothing it is given; with DrawnFrames offered beside it, everything that only builds for a
// drawn frame does.
class ListOnlyRenderer final : public Renderer {
 public:
  ListOnlyRenderer(int width, int height) : width_(width), height_(height) {}
  int CombineStatic(GameObject& /*root*/) override { return 0; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void OnFrameEnd(Engine& /*engine*/) override { screen_.Clear(); }

 private:
  int width_;
  int height_;
};

double CoveredPixels(const ScreenDrawList& list) {
  double area = 0;
  const auto& v = list.vertices();
  const auto& i = list.indices();
  for (size_t t = 0; t + 2 < i.size(); t += 3) {
    const glm::vec2 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return area;
}

void BM_RaceUiBuild(benchmark::State& state) {
  log::SetConsoleLevel(log::Level::Error);
  bench::BenchRaceScene scene("zeno-ui-bench", 8, 7);
  scene.StartRace();
  Engine& engine = scene.engine();
  ListOnlyRenderer renderer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Renderer* headless = engine.Get<Renderer>();
  engine.Provide<Renderer>(&renderer);
  engine.AddSystem(&renderer);
  DrawnFrames drawn;
  engine.context().Offer<FrameDrawing>(drawn);
  // Into the race, the pack spread out.
  for (int i = 0; i < 300; ++i)
    scene.Step();
  UiCanvas* canvas = engine.FindComponent<UiCanvas>();
  if (!canvas) {
    state.SkipWithError("the scene has no UI");
    return;
  }
  canvas->keepMeshes = state.range(2) != 0;
  // Drawn here rather than in the frame, so only the UI is timed.
  canvas->SetEnabled(false);
  ScreenDrawList list;
  double quads = 0;
  double batches = 0;
  double area = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Step();
    list.Clear();
    state.ResumeTiming();
    canvas->DrawInto(list);
    benchmark::DoNotOptimize(list.vertices().data());
    quads += list.quadCount();
    area += CoveredPixels(list);
    batches += static_cast<double>(list.batches().size());
  }
  const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["quads"] = quads / frames;
  state.counters["batches"] = batches / frames;
  // Pixels the rasteriser fills for the UI, in whole screens: what a software renderer pays for.
  state.counters["screens_filled"] =
      area / frames / (static_cast<double>(state.range(0)) * static_cast<double>(state.range(1)));
  canvas->SetEnabled(true);
  engine.context().Withdraw<FrameDrawing>(drawn);
  engine.RemoveSystem(&renderer);
  engine.Provide<Renderer>(headless);
}
BENCHMARK(BM_RaceUiBuild)
    ->Args({720, 1280, 1})
    ->Args({720, 1280, 0})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeno
