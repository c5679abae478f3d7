#pragma once

#include <memory>
#include <string>

#include "platform/backends/gl/gl_renderer.h"

namespace zeno {

// The page's canvas and its WebGL2 context (OpenGL ES 3.0 through the GLES3 headers). The canvas
// fills the viewport the page gives it (portrait on a phone); its pixels are its size in CSS pixels
// times the device pixel ratio, so the game draws sharp on a dense screen. Owns the renderer bound
// to the context.
class WebCanvas {
 public:
  explicit WebCanvas(std::string selector = "#canvas") : selector_(std::move(selector)) {}
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // False, with a logged error, when the browser gives no WebGL2 context.
  bool Open();
  void Close();
  bool open() const { return context_ != 0; }

  // Re-reads the canvas's size on the page and the pixel ratio, resizes its pixels to match and
  // passes them to the renderer. True when the pixel size changed.
  bool RefreshSize();
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Pixels per CSS pixel of the canvas on each axis (the device pixel ratio, as rounded).
  float pixelsPerCssX() const { return pixelsPerCssX_; }
  float pixelsPerCssY() const { return pixelsPerCssY_; }
  const std::string& selector() const { return selector_; }
  GlRenderer& renderer() { return *renderer_; }

 private:
  std::string selector_;
  int context_ = 0;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  float pixelsPerCssX_ = 1;
  float pixelsPerCssY_ = 1;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace zeno
