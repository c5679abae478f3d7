#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batcher.h"
#include "platform/time/clock.h"

namespace zeno {

namespace gl {
struct ContextToken;
struct Program;
}  // namespace gl

// Draws with OpenGL ES 3.0 (or a desktop core context running the same shaders) straight into the
// window's framebuffer: a copy of every frame would cost a software rasteriser a large share of the
// frame. Its pixels can be read back until the window swaps; a caller that reads frames after the
// swap (a screenshot at the end of a run) asks to keep frames, and frames then go through an
// offscreen target first. Needs its context current while it lives.
class GlRenderer final : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; false (with logged errors) when the context cannot run them.
  bool Initialize(bool desktopContext);
  // The size of the window's drawable area in pixels.
  void SetDrawableSize(int width, int height);
  // The size of the window's own framebuffer; a drawable area larger than it is drawn offscreen.
  void SetWindowSize(int width, int height);
  // Keeps every frame readable after the swap (through an offscreen target and a copy).
  void SetKeepFrame(bool keep) { keepFrame_ = keep; }
  bool keepFrame() const { return keepFrame_; }
  // The next frame starts from this colour rather than from what the last one left, so a check
  // can tell the pixels nothing drew (a frame that covers every pixel is never cleared otherwise).
  void ClearNextFrame(const Color& color) { clearNext_ = color; }
  // Whether the last frame went straight into the window's framebuffer.
  bool drewIntoWindow() const { return drewIntoWindow_; }

  void OnFrameEnd(Engine& engine) override;
  void OnSceneUnloaded(Engine& engine) override;
  int CombineStatic(GameObject& root) override;
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  bool SaveScreenshot(const std::filesystem::path& file) override;

  // Draws every camera of the engine, the screen quads and the overlay into the window's
  // framebuffer (or into the kept frame, then copied to the window).
  void DrawFrame(Engine& engine);
  // Waits until the GPU has finished every command given so far (benchmarks).
  void Finish() const;
  // The last frame's pixels, RGBA, rows from the bottom up.
  std::vector<std::uint8_t> ReadPixels() const;
  const StaticBatcher& batcher() const { return batcher_; }

 private:
  void EnsureTarget();
  // Whether the cameras paint every pixel's colour themselves, so no clear of the frame is needed.
  static bool CamerasCoverFrame(const std::vector<Camera*>& cameras);
  // Draws the camera's view into its rectangle; `scissor` (pixels) narrows what it may touch.
  void DrawCamera(const Camera& camera, std::optional<glm::ivec4> scissor = std::nullopt);
  void DrawSky();
  // Items [begin, end) of the camera's list.
  void DrawItems(const Camera& camera, const std::vector<DrawItem>& items, size_t begin, size_t end);
  void SetViewUniforms(const gl::Program& program, const Camera& camera);
  static int MeshSlot(bool textured, bool skyTexture) { return (textured ? 1 : 0) + (skyTexture ? 2 : 0); }
  void DrawScreen(const ScreenDrawList& list);
  // The state the screen list draws in with `program`, set again after a view inside it.
  void BeginScreenState(const gl::Program& program);
  void DrawUiView(const ScreenDrawList::Batch& batch);
  void BuildOverlay();
  void BindTexture(const Texture* texture, int unit);
  void SetSkyUniforms(const gl::Program& program);

  std::shared_ptr<gl::ContextToken> token_;
  // The mesh programs by MeshSlot: textured or not, fogging into a textured sky or not.
  std::array<std::unique_ptr<gl::Program>, 4> meshPrograms_;
  std::unique_ptr<gl::Program> skyProgram_;
  std::unique_ptr<gl::Program> skyTexturedProgram_;
  std::unique_ptr<gl::Program> screenProgram_;
  std::unique_ptr<gl::Program> screenPlainProgram_;
  std::shared_ptr<Texture> white_;
  unsigned emptyVao_ = 0;
  unsigned screenVao_ = 0;
  unsigned screenVbo_ = 0;
  unsigned screenIbo_ = 0;
  unsigned frameBuffer_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  int width_ = 540;
  int height_ = 1170;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool keepFrame_ = false;
  std::optional<Color> clearNext_;
  bool drewIntoWindow_ = false;
  bool ready_ = false;
  // Camera passes drawn so far, and the pass each mesh program last had its view values for.
  std::uint64_t pass_ = 0;
  std::array<std::uint64_t, 4> programPass_{};
  StaticBatcher batcher_;
  DrawList drawList_;
  // The camera's scissor, and where its items that stand outside a tunnel are drawn within it.
  glm::ivec4 cameraScissor_{0};
  glm::ivec4 outsideScissor_{0};
  ScreenDrawList overlay_;
  std::shared_ptr<Font> font_;
  bool fontTried_ = false;
  // The frame rate is of the wall clock: on fixed-step timing the engine's clocks are virtual and
  // would always read the target rate.
  SystemClock wallClock_;
  std::int64_t lastWallMicros_ = -1;
  std::int64_t fpsMicros_ = 0;
  int fpsFrames_ = 0;
  float fps_ = 0;
};

}  // namespace zeno
