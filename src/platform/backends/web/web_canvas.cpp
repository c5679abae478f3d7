#include "platform/backends/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace zeno {
namespace {

// Far beyond any phone's screen; a page reporting more is mistaken, and the GPU would refuse it.
constexpr int MAX_PIXELS_PER_SIDE = 4096;

}  // namespace

WebCanvas::~WebCanvas() {
  Close();
}

bool WebCanvas::Open() {
  Close();
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  // The page shows a frame when the main loop's callback returns; nothing reads it after that.
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector_.c_str(), &attributes);
  if (context <= 0) {
    log::Error("The browser gives no WebGL2 context for {} (error {})", selector_, static_cast<int>(context));
    return false;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    log::Error("The WebGL2 context for {} cannot be made current", selector_);
    emscripten_webgl_destroy_context(context);
    return false;
  }
  context_ = static_cast<int>(context);
  renderer_ = std::make_unique<GlRenderer>();
  RefreshSize();
  if (!renderer_->Initialize(false)) {
    log::Error("The renderer cannot start on this WebGL2 context");
    Close();
    return false;
  }
  log::Info("Canvas {}x{} pixels ({:.2f} per CSS pixel), WebGL2", pixelWidth_, pixelHeight_, pixelsPerCssX_);
  return true;
}

void WebCanvas::Close() {
  // The renderer's GL objects go while their context is still current.
  renderer_.reset();
  if (context_ != 0) emscripten_webgl_destroy_context(context_);
  context_ = 0;
}

bool WebCanvas::RefreshSize() {
  double cssWidth = 0;
  double cssHeight = 0;
  if (emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight) !=
          EMSCRIPTEN_RESULT_SUCCESS ||
      cssWidth < 1 || cssHeight < 1) {
    // Not laid out (hidden, or no page at all): keep the canvas's own pixel size.
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
    cssWidth = std::max(1, width);
    cssHeight = std::max(1, height);
  }
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.25, 8.0);
  const int width = std::clamp(static_cast<int>(std::lround(cssWidth * ratio)), 1, MAX_PIXELS_PER_SIDE);
  const int height = std::clamp(static_cast<int>(std::lround(cssHeight * ratio)), 1, MAX_PIXELS_PER_SIDE);
  pixelsPerCssX_ = static_cast<float>(width / cssWidth);
  pixelsPerCssY_ = static_cast<float>(height / cssHeight);
  const bool changed = width != pixelWidth_ || height != pixelHeight_;
  pixelWidth_ = width;
  pixelHeight_ = height;
  if (changed) emscripten_set_canvas_element_size(selector_.c_str(), width, height);
  if (renderer_) {
    renderer_->SetDrawableSize(width, height);
    renderer_->SetWindowSize(width, height);
  }
  return changed;
}

}  // namespace zeno
