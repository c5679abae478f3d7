/*
 * Installs the canvas's renderer and the merged input into one engine at a time and takes them out
 * again in Uninstall, which Install and the destructor also run.
 */
#include "platform/backends/web/web_backend.h"

#include <utility>

namespace zeno {

WebBackend::WebBackend(std::string canvasSelector) : canvas_(std::move(canvasSelector)) {}

WebBackend::~WebBackend() {
  Uninstall();
}

bool WebBackend::Install(Engine& engine) {
  Uninstall();
  // Comes before engine_ is set, so a failed open leaves nothing for Uninstall to undo.
  if (!canvas_.open() && !canvas_.Open()) return false;
  engine_ = &engine;
  pageInput_.Start();
  engine.Provide<Input>(&input_);
  engine.Provide<Renderer>(&renderer());
  // Input first, so every system and component of a frame sees that frame's input.
  engine.AddSystem(&input_);
  engine.AddSystem(&renderer());
  engine.context().Offer<FrameDrawing>(drawnFrames_);
  return true;
}

void WebBackend::Uninstall() {
  if (!engine_) return;
  pageInput_.Stop();
  engine_->RemoveSystem(&input_);
  engine_->RemoveSystem(&renderer());
  engine_->context().Withdraw<FrameDrawing>(drawnFrames_);
  // Cleared only while it is still ours, so a device provided by someone else since stays.
  if (engine_->Get<Input>() == &input_) engine_->Provide<Input>(nullptr);
  if (engine_->Get<Renderer>() == &renderer()) engine_->Provide<Renderer>(nullptr);
  engine_ = nullptr;
}

}  // namespace zeno
