#include "platform/backends/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// Sleeps until `deadline`, waking a little early and spinning the rest, since sleeps overshoot.
void WaitUntil(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  auto now = steady_clock::now();
  if (deadline - now > milliseconds(2)) std::this_thread::sleep_for(deadline - now - milliseconds(1));
  while (steady_clock::now() < deadline)
    std::this_thread::yield();
}

}  // namespace

WindowBackend::WindowBackend(WindowOptions options) : options_(std::move(options)) {}

WindowBackend::~WindowBackend() {
  Uninstall();
}

bool WindowBackend::Open() {
  return window_.open() || window_.Open(options_);
}

bool WindowBackend::Install(Engine& engine) {
  Uninstall();
  if (!Open()) return false;
  engine_ = &engine;
  engine.Provide<Input>(&input_);
  engine.Provide<Renderer>(&renderer());
  // Input first, so every system and component of a frame sees that frame's input.
  engine.AddSystem(&input_);
  engine.AddSystem(&renderer());
  engine.context().Offer<FrameDrawing>(drawnFrames_);
  nextFrame_ = std::chrono::steady_clock::now();
  return true;
}

void WindowBackend::Uninstall() {
  if (!engine_) return;
  // Meshes that outlive the window forget their GL objects safely (see gl::ContextToken).
  engine_->RemoveSystem(&input_);
  engine_->RemoveSystem(&renderer());
  engine_->context().Withdraw<FrameDrawing>(drawnFrames_);
  if (engine_->Get<Input>() == &input_) engine_->Provide<Input>(nullptr);
  if (engine_->Get<Renderer>() == &renderer()) engine_->Provide<Renderer>(nullptr);
  engine_ = nullptr;
}

bool WindowBackend::OpenWebPage(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) {
    log::Warning("The system browser did not open {}: {}", address, SDL_GetError());
    return false;
  }
  return true;
}

void WindowBackend::EndFrame(Engine& engine) {
  window_.Swap();
  if (fixedStep_) return;
  const int rate = std::max(1, engine.time().targetFrameRate);
  nextFrame_ += std::chrono::microseconds(TimeState::MICROS / rate);
  const auto now = std::chrono::steady_clock::now();
  // After a long stall, start pacing afresh instead of racing to catch up.
  if (nextFrame_ < now - std::chrono::milliseconds(100)) nextFrame_ = now;
  WaitUntil(nextFrame_);
}

}  // namespace zeno
