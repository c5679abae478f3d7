#pragma once

#include "platform/render/renderer.h"

namespace zeno {

// Draws nothing and combines nothing: the renderer of headless runs. It still empties the screen
// draw list every frame so callers that queue quads do not grow it without bound.
class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width = 540, int height = 1170) : width_(width), height_(height) {}
  int CombineStatic(GameObject& /*root*/) override { return 0; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void OnFrameEnd(Engine& engine) override;

 private:
  int width_;
  int height_;
};

}  // namespace zeno
