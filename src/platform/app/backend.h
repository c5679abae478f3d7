#pragma once

#include <string>

#include "platform/scene/engine.h"

namespace zeno {

class ScriptedInput;

// The devices a run of the game draws on and reads its input from: a window, or none at all
// (headless). The host installs one before the first frame and takes it back out after the last.
class Backend {
 public:
  virtual ~Backend() = default;

  // Provides the renderer and the input to the engine and adds their systems, input first. False,
  // with a logged error, when the devices cannot be had (no window could be opened).
  virtual bool Install(Engine& engine) = 0;
  // Takes everything back out of the engine it was installed in; does nothing when not installed.
  virtual void Uninstall() = 0;
  // Scripted touches read after the devices' own events: the autopilot's finger, a test's taps.
  virtual ScriptedInput& script() = 0;
  // True when frames follow the wall clock (a person plays); false runs every frame as exactly one
  // frame of the target rate, so the same run gives the same frames however fast the machine is.
  virtual bool realTime() const { return false; }
  // After every frame: presents it and, in real time, waits for the next one.
  virtual void EndFrame(Engine& /*engine*/) {}
  // The player closed the window.
  virtual bool quitRequested() const { return false; }
  // Opens a checked web address in the system browser; false where there is none.
  virtual bool OpenWebPage(const std::string& /*address*/) { return false; }
};

}  // namespace zeno
