#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/engine.h"
#include "platform/time/clock.h"

namespace zeno {

// The frame body shared by every way of running the game: the desktop loop, a browser main loop and
// the tests call frame() once per displayed frame.
class App {
 public:
  App(Engine& engine, Clock& clock) : engine_(engine), clock_(clock) {}

  // Runs one frame: reads the clock, advances the engine by the time since the previous frame.
  void frame();
  std::int64_t framesRun() const { return framesRun_; }
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  Engine& engine() { return engine_; }

  // Runs frames until `frames` have run (0 = no limit) or a quit is requested.
  void Run(std::int64_t frames);

 private:
  Engine& engine_;
  Clock& clock_;
  std::int64_t lastMicros_ = 0;
  std::int64_t framesRun_ = 0;
  bool quit_ = false;
};

}  // namespace zeno
