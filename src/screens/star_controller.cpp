/*
 * Colours the rating row after a press and passes the count of stars to the rating dialog.
 */
#include "screens/star_controller.h"

#include "platform/ui/ui_graphic.h"
#include "screens/rate_us_screen.h"

namespace zeno {

// Finds the star by its address and ignores one not in the list. Pressing the third of five fills
// two, marks the third, empties two and reports 3.
void StarController::StarPressed(Star& star) {
  int pressed = -1;
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i].get() == &star) pressed = static_cast<int>(i);
  if (pressed < 0) return;
  for (size_t i = 0; i < stars.size(); ++i) {
    Star* s = stars[i].get();
    UiImage* image = s ? s->myImage.get() : nullptr;
    if (!image) continue;
    const int at = static_cast<int>(i);
    image->color = at < pressed ? fullStar : at == pressed ? pressedStar : emptyStar;
  }
  lastStarIndex_ = pressed + 1;
  if (RateUsScreen* screen = rateUsScreen.get()) screen->StarPressed(lastStarIndex_);
}

void StarController::Clear() {
  lastStarIndex_ = 0;
  for (const Ref<Star>& s : stars)
    if (Star* star = s.get())
      if (UiImage* image = star->myImage.get()) image->color = emptyStar;
}

}  // namespace zeno
