#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/backends/sdl/window_backend.h"
#include "platform/render/color.h"

namespace zeno::testing_support {

// A read-back frame, bottom row first, four bytes a pixel; reads outside clamp to the edge.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Color At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }
  Color At(glm::vec3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

// The largest difference of any colour channel: the measure the pixel checks compare against.
inline float ColorDistance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline WindowOptions OffscreenOptions(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  return options;
}

// An offscreen GL window of the given size for a whole suite: the context is the slow part.
inline std::unique_ptr<SdlWindow> OpenOffscreenWindow(int width, int height) {
  auto window = std::make_unique<SdlWindow>();
  window->Open(OffscreenOptions(width, height));
  return window;
}

// The same window as the game's devices, for suites that boot the game on it. Frames advance on
// fixed-step timing, so a run draws the same frames however fast the machine is.
inline std::unique_ptr<WindowBackend> OpenOffscreenBackend(int width, int height) {
  auto backend = std::make_unique<WindowBackend>(OffscreenOptions(width, height));
  backend->SetFixedStep(true);
  backend->Open();
  return backend;
}

}  // namespace zeno::testing_support
