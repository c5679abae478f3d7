// Frame time of a race-like scene drawn by the GL renderer: a curved pipe of static sections
// (combined), roadside boxes, sky, fog and the overlay. Run with SDL_VIDEODRIVER=offscreen on Mesa
// (llvmpipe) for the software figure. ZENO_BENCH_SCREENSHOT=file.png also writes one frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/shader_globals.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

constexpr float PIPE_RADIUS = 16;
constexpr float SECTION_LENGTH = 20;

// The lower half of a tube along z, seen from inside.
std::shared_ptr<Mesh> PipeSection(const Color& a, const Color& b) {
  constexpr int AROUND = 24;
  std::vector<glm::vec3> positions, normals;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  // One more rim point than segments, as the arc is open. The angle runs from pi to two pi: i = 0
  // is the left edge at (-16, 16), i = 12 the bottom at (0, 0) and i = 24 the right edge at (16,
  // 16), so the floor lies at y = 0.
  for (int i = 0; i <= AROUND; ++i) {
    float angle = 3.14159265f * (1.0f + static_cast<float>(i) / AROUND);
    glm::vec3 rim(std::cos(angle) * PIPE_RADIUS, std::sin(angle) * PIPE_RADIUS + PIPE_RADIUS, 0);
    glm::vec3 inward = glm::normalize(glm::vec3(0, PIPE_RADIUS, 0) - rim);
    // Near vertex first, then far: rim point i owns vertices 2i and 2i + 1, which the index loop
    // below relies on.
    for (float z : {0.0f, SECTION_LENGTH}) {
      positions.push_back(rim + glm::vec3(0, 0, z));
      normals.push_back(inward);
      // Integer division makes bands four rim points wide: 0 to 3 take b, 4 to 7 take a, and so
      // on.
      colors.push_back((i / 4) % 2 ? a : b);
    }
  }
  // Each segment joins its two vertices to the next rim point's two. Segment 0 gives 0, 1, 3 and
  // 0, 3, 2; segment 23 starts at 46 and reaches 49, the last of the 50 vertices.
  for (std::uint32_t i = 0; i < AROUND; ++i) {
    std::uint32_t k = i * 2;
    indices.insert(indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
  }
  auto mesh = std::make_shared<Mesh>("Pipe");
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateBounds();
  return mesh;
}

// The engine owns every object built here; `camera` merely points at one of its components and is
// valid no longer than the engine.
struct RaceScene {
  Engine engine;
  Camera* camera = nullptr;

  explicit RaceScene(Renderer& renderer) {
    // These globals are static, so each scene starts by resetting them rather than inheriting
    // values from the run before.
    ShaderGlobals::Reset();
    ShaderGlobals::SetColor("_SkyTopColor", Color(0.35f, 0.6f, 0.95f));
    ShaderGlobals::SetColor("_SkyBottomColor", Color(0.95f, 0.75f, 0.55f));
    ShaderGlobals::SetFloat("_FogStart", 200);
    // Equal to the camera's far clip plane below, so the fog range ends where drawing does. The 30
    // sections span 600 units, leaving roughly half the pipe beyond it.
    ShaderGlobals::SetFloat("_FogEnd", 300);
    ShaderGlobals::SetFloat("_WorldCurvature", 0.0003f);
    GameObject& world = engine.CreateObject("World");
    auto pipe = std::make_shared<Material>();
    auto props = std::make_shared<Material>();
    auto section = PipeSection(Color(0.3f, 0.8f, 0.9f), Color(0.95f, 0.95f, 1.0f));
    for (int i = 0; i < 30; ++i) {
      GameObject& piece = engine.CreateObject("Piece", &world.transform());
      // A gentle left-right snake so the curvature and culling have work to do.
      piece.transform().SetPosition({std::sin(i * 0.3f) * 6, 0, i * SECTION_LENGTH});
      piece.AddComponent<MeshFilter>(section);
      piece.AddComponent<MeshRenderer>(pipe).SetStatic(true);
      for (int k = 0; k < 4; ++k) {
        GameObject& box = engine.CreateObject("Prop", &piece.transform());
        // Four boxes per section, at x = -7.5, -2.5, 2.5 and 7.5 and z = 5, 8, 11 and 14, all
        // inside the section's 20 units.
        box.transform().SetLocalPosition({(k - 1.5f) * 5, 1.2f, 5.0f + k * 3});
        box.AddComponent<MeshFilter>(Primitives::Box({2, 2, 2}, Color::FromBytes(240, 90 + 40 * k, 60)));
        box.AddComponent<MeshRenderer>(props).SetStatic(true);
      }
    }
    // Runs once all pieces and boxes hang under `world`; anything added to it later would miss
    // this call. The racers are created outside `world` for the same reason they stay separate.
    renderer.CombineStatic(world);
    // Moving things stay separate: a few racers.
    for (int i = 0; i < 5; ++i) {
      GameObject& racer = engine.CreateObject("Racer");
      racer.transform().SetPosition({(i - 2) * 3.0f, 1.0f, 12.0f + i * 4});
      racer.AddComponent<MeshFilter>(
          Primitives::Box({1.2f, 1, 2.4f}, Color::FromBytes(40 * i, 200, 255 - 40 * i)));
      racer.AddComponent<MeshRenderer>(std::make_shared<Material>());
    }
    GameObject& eye = engine.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 7, -6});
    eye.transform().SetRotation(math::Euler(12, 0, 0));
    camera = &eye.AddComponent<Camera>();
    camera->SetFieldOfView(90);
    camera->SetFarClipPlane(300);
  }
};

// Opened on first use and shared by both benchmark sizes. The pointer is set even if Open fails,
// so later calls do not try again and callers must check open().
std::unique_ptr<SdlWindow>& Window() {
  static std::unique_ptr<SdlWindow> window;
  if (!window) {
    // The final 0 keeps a driver already chosen in the environment. It has to be set before the
    // window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = std::make_unique<SdlWindow>();
    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.offscreen = true;
    window->Open(options);
  }
  return window;
}

void BM_RaceFrame(benchmark::State& state) {
  auto& window = Window();
  if (!window->open()) {
    state.SkipWithError("no GL context");
    return;
  }
  GlRenderer& renderer = window->renderer();
  renderer.SetDrawableSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  renderer.SetOverlayText("Level 12");
  RaceScene scene(renderer);
  // One untimed frame first, so work done only on a first draw stays out of the figures; the
  // screenshot is taken from it too.
  renderer.DrawFrame(scene.engine);
  renderer.Finish();
  // Limited to the 540-wide run, so the second size does not overwrite the file.
  if (const char* shot = std::getenv("ZENO_BENCH_SCREENSHOT"); shot && state.range(0) == 540)
    renderer.SaveScreenshot(shot);
  for (auto _ : state) {
    renderer.DrawFrame(scene.engine);
    // Waits for the drawing to complete; without it the loop could time little more than handing
    // over the commands.
    renderer.Finish();
  }
  // Nothing in the scene moves between frames, so the last frame's stats stand for the whole run.
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  scene.engine.Shutdown();
}
// Each pair is drawable width, then height, read back as range(0) and range(1).
BENCHMARK(BM_RaceFrame)->Args({540, 1170})->Args({720, 1280})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeno

// Defines main, so it must stay outside the namespaces.
BENCHMARK_MAIN();
