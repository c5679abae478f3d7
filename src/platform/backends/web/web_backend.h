#pragma once

#include <cstdint>
#include <vector>

#include "platform/app/backend.h"
#include "platform/backends/web/web_canvas.h"
#include "platform/backends/web/web_input.h"
#include "platform/input/input.h"
#include "platform/input/merged_input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/frame_drawing.h"

namespace zeno {

// The page as the game's devices: the GL renderer on the canvas's WebGL2 context
// (engine.Get<Renderer>()) and the page's touches, mouse and keys merged with a scripted finger
// (engine.Get<Input>()). Frames follow the browser's main loop (one per display refresh, see
// WebMainLoop); the browser shows each when it ends, so presenting and pacing are the browser's.
class WebBackend final : public Backend {
 public:
  explicit WebBackend(std::string canvasSelector = "#canvas");
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Headless timing on the page: every frame advances game time by exactly one frame of the
  // target rate, however fast the browser runs them (the autopilot's check runs).
  void SetFixedStep(bool fixed) { fixedStep_ = fixed; }

  bool Install(Engine& engine) override;
  void Uninstall() override;
  ScriptedInput& script() override { return script_; }
  bool realTime() const override { return !fixedStep_; }

  WebCanvas& canvas() { return canvas_; }
  GlRenderer& renderer() { return canvas_.renderer(); }

 private:
  WebCanvas canvas_;
  WebInput pageInput_{canvas_};
  ScriptedInput script_;
  // The device's events, then the script's.
  MergedInput source_{pageInput_, script_};
  Input input_{&source_};
  // Offered on the scene context while installed: these frames are seen.
  DrawnFrames drawnFrames_;
  Engine* engine_ = nullptr;
  bool fixedStep_ = false;
};

}  // namespace zeno
