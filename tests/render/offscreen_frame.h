#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/backends/sdl/sdl_window.h"
#include "platform/render/color.h"

namespace zeno::testing_support {

// The largest difference of any colour channel: the measure the pixel checks compare against.
inline float ColorDistance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// An offscreen GL window of the given size for a whole suite: the context is the slow part.
inline std::unique_ptr<SdlWindow> OpenOffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto window = std::make_unique<SdlWindow>();
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  window->Open(options);
  return window;
}

}  // namespace zeno::testing_support
