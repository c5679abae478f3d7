#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class RateUsScreen;
class UiImage;

// One star of the rating row.
class Star : public Component {
 public:
  Ref<UiImage> myImage;
};

// The row of rating stars: pressing one fills those to its left, marks it and empties those to its
// right, and tells the dialog how many stars that is.
class StarController : public Component {
 public:
  // Left to right.
  std::vector<Ref<Star>> stars;
  Color pressedStar{1, 1, 1, 1};
  Color emptyStar{1, 1, 1, 0.3f};
  Color fullStar{1, 1, 1, 1};
  Ref<RateUsScreen> rateUsScreen;

  void StarPressed(Star& star);
  // Every star empty again.
  void Clear();
  // The pressed star's place counted from 1; 0 before any press.
  int lastStarIndex() const { return lastStarIndex_; }

 private:
  int lastStarIndex_ = 0;
};

}  // namespace zeno
