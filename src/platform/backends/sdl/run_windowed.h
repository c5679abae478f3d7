#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/backends/sdl/sdl_window.h"
#include "platform/input/input_event.h"
#include "platform/scene/engine.h"

namespace zeno {

struct WindowedRunOptions {
  WindowOptions window;
  // Stop after this many frames (0: until the window is closed or the game quits).
  std::int64_t frames = 0;
  // Write a PNG of the last frame here before closing (empty: no screenshot).
  std::filesystem::path screenshot;
  // Headless timing: every frame advances game time by exactly one frame of the target rate and
  // the loop does not wait, so the same run gives the same frames however fast the machine draws.
  // Always on while a screenshot is asked for.
  bool fixedStep = false;
  bool showFrameRate = true;
  // Polled after the window's own events every frame, e.g. the scripted finger the autopilot drives
  // in the window (null: the window's events alone).
  InputSource* extraInput = nullptr;

  bool usesFixedStep() const { return fixedStep || !screenshot.empty(); }
};

// Runs the game in a window: opens it, provides the GL renderer and the window's input to the
// engine (engine.Get<Renderer>(), engine.Get<Input>()), calls `setup` (register and load scenes
// there), then runs App::frame() paced to the engine's target frame rate until the window closes,
// `App::RequestQuit`, or the frame count is reached. Takes its services back out before
// returning. Returns 0, or 1 when no window could be opened or the screenshot was not written.
int RunWindowed(Engine& engine, const WindowedRunOptions& options,
                const std::function<void(Engine&)>& setup = {});

}  // namespace zeno
