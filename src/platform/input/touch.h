#pragma once

#include <glm/vec2.hpp>

namespace zeno {

// One finger on the screen, positions in pixels from the bottom-left corner.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };

  int fingerId = 0;
  glm::vec2 position{0};
  // Movement since the previous frame.
  glm::vec2 deltaPosition{0};
  Phase phase = Phase::Began;
};

}  // namespace zeno
