#include "platform/backends/headless/headless_backend.h"

namespace zeno {

bool HeadlessBackend::Install(Engine& engine) {
  Uninstall();
  engine_ = &engine;
  engine.Provide<Input>(&input_);
  engine.Provide<Renderer>(&renderer_);
  // Input first, so every system and component of a frame sees that frame's input.
  engine.AddSystem(&input_);
  engine.AddSystem(&renderer_);
  return true;
}

void HeadlessBackend::Uninstall() {
  if (!engine_) return;
  engine_->RemoveSystem(&input_);
  engine_->RemoveSystem(&renderer_);
  if (engine_->Get<Input>() == &input_) engine_->Provide<Input>(nullptr);
  if (engine_->Get<Renderer>() == &renderer_) engine_->Provide<Renderer>(nullptr);
  engine_ = nullptr;
}

}  // namespace zeno
