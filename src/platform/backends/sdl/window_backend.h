#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/app/backend.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/input/input.h"
#include "platform/input/merged_input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/frame_drawing.h"

namespace zeno {

// The game's window as its devices: the GL renderer (engine.Get<Renderer>()) and the window's
// events merged with a scripted finger (engine.Get<Input>()), each frame presented and, unless the
// step is fixed, paced to the engine's target frame rate. The window may be opened once and
// installed in one engine after another (the rendering suite keeps one GL context for all tests).
class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(WindowOptions options = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Opens the window now (Install opens it when it is not open yet); false, logged, when no window
  // or GL context can be had.
  bool Open();
  // Headless timing in the window: every frame advances game time by exactly one frame of the
  // target rate and nothing waits. Always on while a screenshot is asked for.
  void SetFixedStep(bool fixed) { fixedStep_ = fixed; }

  bool Install(Engine& engine) override;
  void Uninstall() override;
  ScriptedInput& script() override { return script_; }
  bool realTime() const override { return !fixedStep_; }
  void EndFrame(Engine& engine) override;
  bool quitRequested() const override { return input_.quitRequested(); }
  bool OpenWebPage(const std::string& address) override;

  SdlWindow& window() { return window_; }
  GlRenderer& renderer() { return window_.renderer(); }
  Input& input() { return input_; }

 private:
  WindowOptions options_;
  SdlWindow window_;
  SdlInput windowInput_{window_};
  ScriptedInput script_;
  // The device's events, then the script's.
  MergedInput source_{windowInput_, script_};
  Input input_{&source_};
  // Offered on the scene context while installed: these frames are seen.
  DrawnFrames drawnFrames_;
  Engine* engine_ = nullptr;
  bool fixedStep_ = false;
  std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace zeno
