#pragma once

#include "platform/app/backend.h"
#include "platform/backends/headless/null_renderer.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/engine.h"

namespace zeno {

// The devices of a run without window or GPU: a null renderer and input fed by a script (empty
// unless the caller adds events, so nothing is pressed). It offers no DrawnFrames: nobody sees these
// frames, so looks that only show are skipped (see FrameDrawing). Install before the first frame; the
// backend must outlive the engine's frames, and Uninstall (or the destructor) takes it back out.
class HeadlessBackend final : public Backend {
 public:
  // The screen size the null renderer reports (the UI lays out for it).
  explicit HeadlessBackend(int width = 540, int height = 1170) : renderer_(width, height), input_(&script_) {}
  ~HeadlessBackend() override { Uninstall(); }
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  bool Install(Engine& engine) override;
  void Uninstall() override;
  ScriptedInput& script() override { return script_; }

  NullRenderer& renderer() { return renderer_; }
  Input& input() { return input_; }

 private:
  NullRenderer renderer_;
  ScriptedInput script_;
  Input input_;
  Engine* engine_ = nullptr;
};

}  // namespace zeno
