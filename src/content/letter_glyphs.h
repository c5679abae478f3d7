#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <vector>

namespace zeno {

// The strokes of the 26 capital letters of the letter pickups, on a grid 4 wide and 6 high with the
// origin at the bottom left: each stroke runs from (x, y) to (z, w).
class LetterGlyphs {
 public:
  static constexpr float WIDTH = 4;
  static constexpr float HEIGHT = 6;
  // The strokes of a letter 'A' to 'Z'; empty for anything else.
  static std::vector<glm::vec4> Strokes(char letter);
};

}  // namespace zeno
