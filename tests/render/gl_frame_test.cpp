/*
 * Draws small scenes with the GL renderer in an offscreen SDL window and judges them by the pixels
 * read back. A test places boxes, calls Frame() to draw and read the picture, and uses the
 * camera's WorldToScreenPoint to find the pixel to inspect. Rows count from the bottom, so row 0
 * is the lowest. Lighting and rounding shift colours, so checks use ranges or a colour distance
 * instead of exact values. The window and its renderer are shared by the suite and the shader
 * globals are static, so SetUp and TearDown reset what a test may have left there. The last test
 * builds its own WindowBackend and checks installing, scripted input and uninstalling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "offscreen_frame.h"
#include "platform/app/app.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/shader_globals.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"

namespace zeno {
namespace {

// Far apart in red and blue, so a flipped gradient or a wrong row shows up clearly. Halfway up,
// the sky is (0.5, 0.4, 0.5), a value several tests rely on.
constexpr Color SKY_TOP{0.1f, 0.3f, 0.9f, 1};
constexpr Color SKY_BOTTOM{0.9f, 0.5f, 0.1f, 1};
constexpr int WIDTH = 270;
constexpr int HEIGHT = 585;
// Integer division gives 16666 microseconds.
constexpr std::int64_t FRAME_MICROS = 1'000'000 / 60;

using testing_support::Image;

using testing_support::ColorDistance;

// One offscreen window for the whole suite: the context is the slow part.
class GlFrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window = testing_support::OpenOffscreenWindow(WIDTH, HEIGHT); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a context.
    ASSERT_TRUE(window->open()) << "no offscreen GL context";
    renderer().SetDrawableSize(WIDTH, HEIGHT);
    // The overlay settings live in the shared renderer, and the overlay test leaves them switched
    // on.
    renderer().SetShowFrameRate(false);
    renderer().SetOverlayText("");
    ShaderGlobals::Reset();
    ShaderGlobals::SetColor("_SkyTopColor", SKY_TOP);
    ShaderGlobals::SetColor("_SkyBottomColor", SKY_BOTTOM);
    // Distances of 50 and 150 put an object at 100 halfway into the fog, while one at 20 has none.
    ShaderGlobals::SetFloat("_FogStart", 50);
    ShaderGlobals::SetFloat("_FogEnd", 150);
    GameObject& eye = engine.CreateObject("Camera");
    camera = &eye.AddComponent<Camera>();
    camera->SetFieldOfView(60);
    camera->SetFarClipPlane(300);
    // Must match the drawable size set above, because WorldToScreenPoint results are used directly
    // as pixel positions in the picture.
    camera->SetScreenSize(WIDTH, HEIGHT);
  }
  void TearDown() override {
    engine.Shutdown();
    ShaderGlobals::Reset();
  }

  static GlRenderer& renderer() { return window->renderer(); }
  // The colour goes into the mesh and is separate from the material's own. Without a material the
  // box gets a new one of its own, so boxes that should be combined must be handed a shared one.
  // The returned renderer lets callers mark, scale or destroy the box.
  MeshRenderer& Box(glm::vec3 at, float size, const Color& color,
                    std::shared_ptr<Material> material = nullptr, Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject("Box", parent);
    o.transform().SetPosition(at);
    o.AddComponent<MeshFilter>(Primitives::Box(glm::vec3(size), color));
    if (!material) material = std::make_shared<Material>();
    return o.AddComponent<MeshRenderer>(material);
  }
  // Draws the scene as it stands without running an engine frame, so tests whose components need
  // an update must call RunFrame first.
  Image Frame() {
    renderer().DrawFrame(engine);
    return Image{WIDTH, HEIGHT, renderer().ReadPixels()};
  }

  static inline std::unique_ptr<SdlWindow> window;
  // What the window offers when it is installed as the game's devices; a test that draws a canvas
  // on the bare window offers it itself.
  DrawnFrames drawn;
  // Declared after `drawn` so that it is destroyed first: a test may offer `drawn` to this
  // engine's context, and the offer must not outlive the object.
  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(GlFrameTest, SkyGradientRunsFromTopToBottomAroundTheObjectAhead) {
  Box({0, 0, 20}, 4, Color::RED);
  Image image = Frame();
  EXPECT_LT(ColorDistance(image.At(WIDTH / 2, HEIGHT - 1), SKY_TOP), 0.03f);
  EXPECT_LT(ColorDistance(image.At(WIDTH / 2, 0), SKY_BOTTOM), 0.03f);
  // Row 146 of 584 is a quarter of the way up, and column 10 is well clear of the box in the
  // middle.
  Color quarter = image.At(10, HEIGHT / 4);
  EXPECT_LT(ColorDistance(quarter, Color::Lerp(SKY_BOTTOM, SKY_TOP, 0.25f)), 0.03f);

  Color centre = image.At(camera->WorldToScreenPoint({0, 0, 20}));
  // Only the hue is pinned down: lighting may darken the red, but green and blue must stay near
  // zero, which the sky behind could not satisfy.
  EXPECT_GT(centre.r, 0.4f);
  EXPECT_LT(centre.g, 0.1f);
  EXPECT_LT(centre.b, 0.1f);
}

TEST_F(GlFrameTest, FogFadesDistantGeometryIntoTheSky) {
  Box({-3, 0, 20}, 2, Color::WHITE);
  Box({0, 0, 100}, 10, Color::WHITE);
  // At 200 it is past the fog's end but still inside the far clip plane at 300, so it is fog and
  // not clipping that hides it.
  Box({25, 0, 200}, 20, Color::WHITE);
  Image image = Frame();
  glm::vec3 nearAt = camera->WorldToScreenPoint({-3, 0, 20});
  glm::vec3 midAt = camera->WorldToScreenPoint({0, 0, 100});
  glm::vec3 farAt = camera->WorldToScreenPoint({25, 0, 200});
  Color nearColor = image.At(nearAt);
  Color midColor = image.At(midAt);
  // The sky on the same rows, clear of every box.
  Color skyAtMid = image.At(5, static_cast<int>(midAt.y));
  Color skyAtFar = image.At(5, static_cast<int>(farAt.y));

  EXPECT_GT(nearColor.r, 0.6f);
  EXPECT_GT(nearColor.b, 0.6f);
  // Guards the checks below: if the lit box looked like the sky, the comparison for the middle box
  // would prove little.
  EXPECT_GT(ColorDistance(nearColor, skyAtMid), 0.3f);
  EXPECT_LT(ColorDistance(image.At(farAt), skyAtFar), 0.03f) << "beyond the fog's end only sky is left";
  // Halfway into the fog: between the lit colour and the sky, clearly apart from both.
  EXPECT_GT(ColorDistance(midColor, skyAtMid), 0.1f);
  EXPECT_GT(ColorDistance(midColor, nearColor), 0.1f);
}

TEST_F(GlFrameTest, ASkyTextureTintsTheSkyAndWhatFogsIntoIt) {
  // The three channels differ, so a tint applied to the wrong channel would be noticed.
  const Color tint(0.5f, 1.0f, 0.25f, 1);
  ShaderGlobals::SetTexture("_SkyTexture", Texture::Solid(tint));
  Box({-3, 0, 20}, 2, Color::WHITE);
  Box({25, 0, 200}, 20, Color::WHITE);
  Image image = Frame();
  glm::vec3 farAt = camera->WorldToScreenPoint({25, 0, 200});
  const Color skyAtFar = image.At(5, static_cast<int>(farAt.y));
  // The box's centre is level with the camera, so this comes to about 0.5. The gradient there,
  // (0.5, 0.4, 0.5), times the tint gives an expected sky of (0.25, 0.4, 0.125).
  const float up = farAt.y / static_cast<float>(HEIGHT - 1);
  EXPECT_LT(ColorDistance(skyAtFar, Color::Lerp(SKY_BOTTOM, SKY_TOP, up) * tint), 0.04f);
  EXPECT_LT(ColorDistance(image.At(farAt), skyAtFar), 0.03f) << "the fog ends in the tinted sky";
  // Near geometry keeps its own colour.
  const Color nearColor = image.At(camera->WorldToScreenPoint({-3, 0, 20}));
  EXPECT_GT(nearColor.r, 0.6f);
  EXPECT_GT(nearColor.b, 0.6f);
}

TEST_F(GlFrameTest, ShadersDrawTheirOwnWay) {
  struct Case {
    const char* name;
    Material::Shader shader;
    Color color;
    Color low;
    Color high;
  };
  // The simple shader gets a wide green range because it is lit, while the white flash must be
  // almost pure white whatever the light. For the transparent box two half-black layers leave a
  // quarter of the sky, (0.125, 0.1, 0.125), which sits in the middle of its limits.
  const std::vector<Case> cases = {
      {"simple", Material::Shader::Simple, Color::GREEN, {0, 0.4f, 0}, {0.1f, 1, 0.1f}},
      {"white flash", Material::Shader::WhiteFlash, Color::WHITE, {0.98f, 0.98f, 0.98f}, {1, 1, 1}},
      // Half-transparent black over the sky (0.5, 0.4, 0.5 at mid-height): the box's front and back
      // faces each let half through.
      {"transparent",
       Material::Shader::SimpleTransparent,
       Color(0, 0, 0, 0.5f),
       {0.1f, 0.08f, 0.1f},
       {0.15f, 0.12f, 0.15f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto material = std::make_shared<Material>(c.shader);
    material->SetColor(c.color);
    // A white mesh leaves the material's colour as the one under test.
    MeshRenderer& r = Box({0, 0, 20}, 4, Color::WHITE, material);
    Color seen = Frame().At(camera->WorldToScreenPoint({0, 0, 20}));
    EXPECT_GE(seen.r, c.low.r);
    EXPECT_GE(seen.g, c.low.g);
    EXPECT_GE(seen.b, c.low.b);
    EXPECT_LE(seen.r, c.high.r);
    EXPECT_LE(seen.g, c.high.g);
    EXPECT_LE(seen.b, c.high.b);
    // The next case uses the same spot, so a box left behind would be drawn together with it.
    engine.DestroyImmediate(r.gameObject());
  }
}

TEST_F(GlFrameTest, CombiningDrawsTheSamePictureWithFewerCalls) {
  GameObject& root = engine.CreateObject("Level");
  auto shared = std::make_shared<Material>();
  // Boxes 1.5 wide stand 2.5 apart, from -5 to 5 across and -6 to 6.5 up, so they all fit in the
  // view. Sharing one material, one root and the static flag is what lets them become a single
  // batch.
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 5; ++column)
      Box({column * 2.5f - 5, row * 2.5f - 6, 30 + row * 3.0f}, 1.5f, Color(0.2f * column, 0.15f * row, 0.6f),
          shared, &root.transform())
          .SetStatic(true);
  // Has to be drawn, and its call count read, before CombineStatic changes how the boxes are
  // drawn. The next frame replaces the count.
  Image separate = Frame();
  int separateCalls = renderer().stats().drawCalls;
  ASSERT_EQ(renderer().CombineStatic(root), 1);
  Image combined = Frame();
  int combinedCalls = renderer().stats().drawCalls;

  EXPECT_EQ(separateCalls, 31);  // the sky and thirty boxes
  EXPECT_EQ(combinedCalls, 2);   // the sky and one batch
  // Counts colour channels, not pixels: 270 x 585 x 4 makes 631,800 values. A difference of up to
  // 3 steps out of 255 passes as rounding, and fewer than 20 values may differ by more.
  int differing = 0;
  for (size_t i = 0; i < separate.rgba.size(); ++i)
    if (std::abs(int(separate.rgba[i]) - int(combined.rgba[i])) > 3) ++differing;
  EXPECT_LT(differing, 20) << "combined and separate frames differ";
}

// A dynamic mesh (a posed rider) is uploaded again whenever it changes: moved vertices under the
// same triangles, and then other triangles of the same vertices.
TEST_F(GlFrameTest, ADynamicMeshShowsEveryChange) {
  auto mesh = std::make_shared<Mesh>("Posed");
  mesh->MarkDynamic();
  const glm::vec3 left(-4, 0, 20), right(4, 0, 20), lifted(-4, 5, 20);
  mesh->Append(*Primitives::Box(glm::vec3(2), Color::RED), glm::translate(glm::mat4(1), left));
  // Taken while the mesh holds the left box alone. Together with the vertex count below, it marks
  // where the left box's data ends once the right one is appended.
  const std::vector<std::uint32_t> all = mesh->triangles();
  const auto leftVertices = static_cast<size_t>(mesh->vertexCount());
  mesh->Append(*Primitives::Box(glm::vec3(2), Color::RED), glm::translate(glm::mat4(1), right));
  const std::vector<std::uint32_t> both = mesh->triangles();
  // Drops the right box's triangles but keeps its vertices, so a later step can show that box by
  // changing triangles alone.
  mesh->SetTriangles(all);
  GameObject& o = engine.CreateObject("Posed");
  o.AddComponent<MeshFilter>(mesh);
  o.AddComponent<MeshRenderer>(std::make_shared<Material>());
  // Bounds wide enough for every step, as a rigged mesh's reach is.
  mesh->SetBounds(Bounds(glm::vec3(0, 2, 20), glm::vec3(12, 12, 4)));
  // Red alone would not do: the sky at mid-height has 0.5 of it and would pass. The limits on
  // green and blue rule the sky out.
  const auto red = [&](const Image& image, const glm::vec3& at) {
    const Color c = image.At(camera->WorldToScreenPoint(at));
    return c.r > 0.4f && c.g < 0.1f && c.b < 0.1f;
  };

  Image first = Frame();
  EXPECT_TRUE(red(first, left));
  EXPECT_FALSE(red(first, right)) << "its triangles are not drawn yet";

  std::vector<glm::vec3> moved = mesh->positions();
  // Shifts just the left box's vertices, by (0, 5, 0). The right box's vertices follow them in the
  // array and stay put.
  for (size_t v = 0; v < leftVertices; ++v)
    moved[v] += lifted - left;
  mesh->SetPositions(moved);
  // Stated again after the edit, so the bounds still take in the lifted box and the right one
  // whatever the edit did to them.
  mesh->SetBounds(Bounds(glm::vec3(0, 2, 20), glm::vec3(12, 12, 4)));
  Image second = Frame();
  EXPECT_TRUE(red(second, lifted)) << "moved vertices, the same triangles";
  EXPECT_FALSE(red(second, left));

  // The full list begins with the left box's triangles, so the part after all.size() belongs to
  // the right box. Its indices stay valid because no vertices were removed.
  mesh->SetTriangles(
      std::vector<std::uint32_t>(both.begin() + static_cast<std::ptrdiff_t>(all.size()), both.end()));
  mesh->SetBounds(Bounds(glm::vec3(0, 2, 20), glm::vec3(12, 12, 4)));
  Image third = Frame();
  EXPECT_TRUE(red(third, right)) << "other triangles of the same vertices";
  EXPECT_FALSE(red(third, lifted));
}

// A one-sided mesh skips only the faces turned away from the camera: seen from outside it looks as
// it did, mirrored too; seen from within, its far walls are gone.
TEST_F(GlFrameTest, OneSidedMeshesSkipOnlyTheFacesTurnedAway) {
  struct Case {
    const char* name;
    glm::vec3 at;
    float size;
    glm::vec3 scale;
    bool oneSided;
    bool seen;
  };
  // Mirroring on one axis reverses the winding of the triangles, and on two axes restores it, so
  // the facing test has to follow the sign of the scale. The inside cases put the camera at the
  // centre of a box 40 wide, with a wall 20 ahead. That wall faces away from the camera unless the
  // mesh is two-sided.
  const Case cases[] = {
      {"outside", {0, 0, 20}, 4, glm::vec3(1), true, true},
      {"outside, mirrored", {0, 0, 20}, 4, glm::vec3(-1, 1, 1), true, true},
      {"outside, mirrored twice", {0, 0, 20}, 4, glm::vec3(-1, -1, 1), true, true},
      {"inside", {0, 0, 0}, 40, glm::vec3(1), true, false},
      {"inside, mirrored", {0, 0, 0}, 40, glm::vec3(1, 1, -1), true, false},
      {"inside, two-sided", {0, 0, 0}, 40, glm::vec3(1), false, true},
  };
  for (const Case& c : cases) {
    MeshRenderer& box = Box(c.at, c.size, Color::RED);
    box.transform().SetLocalScale(c.scale);
    // Set in each case, including to false, so the flag does not depend on how the mesh was
    // created.
    box.mesh()->SetOneSided(c.oneSided);
    const Color seen = Frame().At(WIDTH / 2, HEIGHT / 2);
    const bool red = seen.r > 0.4f && seen.g < 0.1f && seen.b < 0.1f;
    EXPECT_EQ(red, c.seen) << c.name;
    engine.DestroyImmediate(box.gameObject());
  }
}

TEST_F(GlFrameTest, WorldCurvatureBendsTheDistanceDown) {
  Box({0, 0, 60}, 4, Color::RED);
  // Gives the average row of the red pixels in the middle column, or -1 when there are none, which
  // the ASSERT_GT checks below turn into a failure. The colour limits are looser than elsewhere
  // because at distance 60 the box is a tenth of the way into the fog.
  auto redRows = [&] {
    Image image = Frame();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < HEIGHT; ++y) {
      Color c = image.At(WIDTH / 2, y);
      if (c.r > 0.3f && c.g < 0.15f && c.b < 0.15f) {
        sum += y;
        ++count;
      }
    }
    return count ? sum / count : -1.0;
  };
  double flat = redRows();
  ShaderGlobals::SetFloat("_WorldCurvature", 0.002f);  // 7.2 units down at 60 ahead
  double bent = redRows();
  ASSERT_GT(flat, 0);
  ASSERT_GT(bent, 0);
  // With a 60 degree view over 585 rows, one unit at distance 60 covers about 8.4 rows, so a drop
  // of 7.2 units moves the box some 61 rows. Twenty is a cautious lower limit.
  EXPECT_LT(bent, flat - 20);
}

TEST_F(GlFrameTest, OverlayTextLeavesInkOnTheScreen) {
  if (!Font::Default(32)) GTEST_SKIP() << "no font installed (DejaVu Sans or ZENO_FONT)";
  // A black background means that a bright pixel can come only from the overlay; the count of zero
  // below confirms this before the text is set.
  camera->SetClearFlags(Camera::ClearFlags::SolidColor);
  camera->SetBackgroundColor(Color::BLACK);
  auto inked = [&] {
    Image image = Frame();
    int bright = 0;
    // Looks at the top 80 rows, where the overlay is expected.
    for (int y = HEIGHT - 80; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x)
        if (image.At(x, y).r > 0.5f) ++bright;
    return bright;
  };
  EXPECT_EQ(inked(), 0);
  renderer().SetOverlayText("Zeno Rally 123");
  renderer().SetShowFrameRate(true);
  EXPECT_GT(inked(), 100);
}

// A model shown in a UI rectangle draws there in the UI's order (under a later sibling, over an
// earlier one, as the order changes at run time) and nowhere in the scene's own view.
TEST_F(GlFrameTest, AModelViewDrawsItsStageInsideItsRectangleInTheUiOrder) {
  // No backend is installed here, so the test gives the engine the renderer and the frame drawing
  // that the canvas and the model view use.
  engine.Provide<Renderer>(&renderer());
  engine.context().Offer<FrameDrawing>(drawn);
  // Placed 1000 units to the side, out of the scene camera's view, so red found in the picture
  // comes from the copy.
  MeshRenderer& source = Box({1000, 0, 0}, 2, Color::RED);
  UiCanvas& canvas = engine.CreateObject("Canvas").AddComponent<UiCanvas>();
  UiModelView& view = UiBuilder::ModelView(canvas.root(), "Preview", {400, 400});
  UiBuilder::RectOf(view).Anchor({0.25f, 0.75f});
  // Right ahead of the scene's camera, where it would show if that camera drew it too.
  view.transform().SetPosition({0, 0, 20});
  view.ShowCopyOf(source.gameObject());
  UiImage& cover = UiBuilder::Image(canvas.root(), "Cover", UiImage::Shape::Rect, Color::GREEN);
  // Same anchor as the view, but with the pivot on its left edge. At 200 wide it therefore covers
  // the right half of the 400 wide view and leaves the left half open.
  UiBuilder::RectOf(cover).Anchor({0.25f, 0.75f}).Pivot({0, 0.5f}).Size({200, 400});

  // The engine frame comes first so that the canvas and the view take in changes such as a new
  // sibling order before the picture is drawn.
  auto frame = [&] {
    engine.RunFrame(FRAME_MICROS);
    return Frame();
  };
  Image image = frame();
  // Saves the picture for a person to look at when the environment variable names a file; the
  // checks do not depend on it.
  if (const char* shot = std::getenv("ZENO_TEST_SCREENSHOT")) renderer().SaveScreenshot(shot);
  const glm::vec2 centre = canvas.CanvasToScreen(UiBuilder::RectOf(view).CanvasCenter());
  // The two samples lie 20 pixels either side of the view's centre, so one falls on the uncovered
  // model and the other on the cover.
  const Color left = image.At(static_cast<int>(centre.x) - 20, static_cast<int>(centre.y) - 15);
  const Color right = image.At(static_cast<int>(centre.x) + 20, static_cast<int>(centre.y) - 15);
  EXPECT_GT(left.r, 0.4f);
  EXPECT_LT(left.g, 0.15f);
  EXPECT_LT(ColorDistance(right, Color::GREEN), 0.05f) << "the later sibling draws over the model";
  // The view's object stands at (0, 0, 20), the middle of the screen for the scene's camera, yet
  // the pixel there must be plain sky, halfway up the gradient.
  EXPECT_LT(ColorDistance(image.At(WIDTH / 2, HEIGHT / 2), Color::Lerp(SKY_BOTTOM, SKY_TOP, 0.5f)), 0.05f)
      << "the scene's camera leaves the stage out";
  EXPECT_GT(ColorDistance(image.At(static_cast<int>(centre.x) - 20, static_cast<int>(centre.y) + 60), left),
            0.3f)
      << "the model stays inside its rectangle";

  // Siblings are drawn in order, so being first puts the cover behind the model. The same
  // right-hand pixel must then turn from green to red.
  UiBuilder::RectOf(cover).transform().SetAsFirstSibling();
  image = frame();
  const Color now = image.At(static_cast<int>(centre.x) + 20, static_cast<int>(centre.y) - 15);
  EXPECT_GT(now.r, 0.4f) << "moved behind, the cover no longer hides the model";
  EXPECT_LT(now.g, 0.15f);
}

TEST_F(GlFrameTest, ScreenshotIsAPng) {
  Box({0, 0, 20}, 4, Color::RED);
  Frame();
  std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "zeno_frame.png";
  ASSERT_TRUE(renderer().SaveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG file starts with a non-text byte followed by the letters PNG, so the comparison begins
  // at the second byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  // Closed before the removal because some platforms refuse to delete a file that is still open.
  in.close();
  std::filesystem::remove(file);
  // A folder that does not exist must be reported through the return value.
  EXPECT_FALSE(renderer().SaveScreenshot("/no/such/folder/frame.png"));
}

// Its own window and context: keep it after the suite above, which shares one context.
TEST(WindowBackend, ProvidesItsDevicesMergesTheScriptAndTakesThemBackOut) {
  Engine engine;
  WindowBackend backend(testing_support::OffscreenOptions(90, 195));
  // Set before Install; with a fixed step the backend no longer reports real time.
  backend.SetFixedStep(true);
  EXPECT_FALSE(backend.realTime());
  ASSERT_TRUE(backend.Install(engine));
  ASSERT_EQ(engine.Get<Renderer>(), &backend.renderer());
  ASSERT_EQ(engine.Get<Input>(), &backend.input());
  engine.CreateObject("Camera").AddComponent<Camera>();
  // The scripted finger arrives next to the window's own events.
  backend.script().TapAtFrame(3, {40, 60}, 2);
  VirtualClock clock;
  App app(engine, clock);
  bool tapSeen = false;
  for (int frame = 0; frame < 5; ++frame) {
    app.frame();
    backend.EndFrame(engine);
    // Remembers a press from any frame, since the finger may be up again by the time the loop
    // ends.
    tapSeen = tapSeen || backend.input().pointerDown();
  }
  EXPECT_TRUE(tapSeen);
  EXPECT_EQ(engine.time().frameCount, 5);
  const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) / "zeno_windowed.png";
  // Removes a picture left by an earlier run, which would otherwise satisfy the exists check.
  std::filesystem::remove(shot);
  EXPECT_TRUE(backend.renderer().SaveScreenshot(shot));
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove(shot);
  backend.Uninstall();
  EXPECT_EQ(engine.Get<Renderer>(), nullptr);
  EXPECT_EQ(engine.Get<Input>(), nullptr);
  // A repeated Uninstall must be harmless, even after the engine has already lost its renderer and
  // input.
  backend.Uninstall();
}

}  // namespace
}  // namespace zeno
