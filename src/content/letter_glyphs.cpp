/*
 * Keeps the letter shapes as compact text and turns one into line segments each time it is asked
 * for. Nothing is cached, so every call parses its row again and returns a new vector.
 */
#include "content/letter_glyphs.h"

#include <sstream>
#include <string_view>

namespace zeno {
namespace {

// One line per letter: strokes as "x0 y0 x1 y1" separated by commas; rounded corners are short
// diagonal strokes.
constexpr std::array<std::string_view, 26> GLYPHS{{
    "0 0 2 6, 2 6 4 0, 1 2.5 3 2.5",
    "0 0 0 6, 0 6 3 6, 3 6 4 5, 4 5 4 4, 4 4 3 3, 0 3 3 3, 3 3 4 2, 4 2 4 1, 4 1 3 0, 3 0 0 0",
    "4 6 1 6, 1 6 0 5, 0 5 0 1, 0 1 1 0, 1 0 4 0",
    "0 0 0 6, 0 6 2.5 6, 2.5 6 4 4.5, 4 4.5 4 1.5, 4 1.5 2.5 0, 2.5 0 0 0",
    "0 0 0 6, 0 6 4 6, 0 3 3 3, 0 0 4 0",
    "0 0 0 6, 0 6 4 6, 0 3 3 3",
    "4 5 3 6, 3 6 1 6, 1 6 0 5, 0 5 0 1, 0 1 1 0, 1 0 3 0, 3 0 4 1, 4 1 4 3, 4 3 2 3",
    "0 0 0 6, 4 0 4 6, 0 3 4 3",
    "2 0 2 6, 1 6 3 6, 1 0 3 0",
    "4 6 4 1, 4 1 3 0, 3 0 1 0, 1 0 0 1, 2 6 4 6",
    "0 0 0 6, 4 6 0 2.5, 1.3 3.5 4 0",
    "0 6 0 0, 0 0 4 0",
    "0 0 0 6, 0 6 2 3, 2 3 4 6, 4 6 4 0",
    "0 0 0 6, 0 6 4 0, 4 0 4 6",
    "1 0 0 1, 0 1 0 5, 0 5 1 6, 1 6 3 6, 3 6 4 5, 4 5 4 1, 4 1 3 0, 3 0 1 0",
    "0 0 0 6, 0 6 3 6, 3 6 4 5, 4 5 4 4, 4 4 3 3, 3 3 0 3",
    "1 0 0 1, 0 1 0 5, 0 5 1 6, 1 6 3 6, 3 6 4 5, 4 5 4 1, 4 1 3 0, 3 0 1 0, 2.5 1.5 4 -0.5",
    "0 0 0 6, 0 6 3 6, 3 6 4 5, 4 5 4 4, 4 4 3 3, 3 3 0 3, 2 3 4 0",
    "4 5 3 6, 3 6 1 6, 1 6 0 5, 0 5 0 4, 0 4 1 3, 1 3 3 3, 3 3 4 2, 4 2 4 1, 4 1 3 0, 3 0 1 0, 1 0 0 1",
    "0 6 4 6, 2 6 2 0",
    "0 6 0 1, 0 1 1 0, 1 0 3 0, 3 0 4 1, 4 1 4 6",
    "0 6 2 0, 2 0 4 6",
    "0 6 1 0, 1 0 2 4, 2 4 3 0, 3 0 4 6",
    "0 0 4 6, 0 6 4 0",
    "0 6 2 3, 4 6 2 3, 2 3 2 0",
    "0 6 4 6, 4 6 0 0, 0 0 4 0",
}};

}  // namespace

std::vector<glm::vec4> LetterGlyphs::Strokes(char letter) {
  // Keeps the table index within 0 to 25; lower-case letters also end here and give no strokes.
  if (letter < 'A' || letter > 'Z') return {};
  std::vector<glm::vec4> strokes;
  // The row is copied into a string because the stream can't read from a string_view. 'L' is row
  // 11, "0 6 0 0, 0 0 4 0", and yields the strokes (0, 6, 0, 0) and (0, 0, 4, 0).
  std::istringstream in{std::string(GLYPHS[static_cast<size_t>(letter - 'A')])};
  std::string stroke;
  while (std::getline(in, stroke, ',')) {
    std::istringstream coordinates(stroke);
    glm::vec4 s;
    // Extraction skips the space left after each comma. A piece with fewer than four numbers is
    // dropped, and values aren't held to the grid: the tail of 'Q' ends at y -0.5.
    if (coordinates >> s.x >> s.y >> s.z >> s.w) strokes.push_back(s);
  }
  return strokes;
}

}  // namespace zeno
