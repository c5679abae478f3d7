#pragma once

#include <vector>

namespace zeno {

class SocialButton;
class UiRect;

// The studio's and the publisher's social pages as a row of round buttons, each with its mark, a
// dot while unvisited and the gems a first visit pays: one look wherever the row is shown.
class SocialRow {
 public:
  static constexpr float WIDTH = 820;
  static constexpr float HEIGHT = 210;

  // Fills `row` (WIDTH x HEIGHT) with the four buttons, left to right.
  static std::vector<SocialButton*> Build(UiRect& row);
};

}  // namespace zeno
