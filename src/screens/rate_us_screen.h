#pragma once

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class StarController;
class UiAnimator;
class UiButton;
class UiCanvasGroup;

// Asks once per save for a star rating, when the main menu finds it due. A player who gives more
// stars than the configured threshold is sent to the game's store page; the "no thanks" way out
// fades in only after the first star, so the question is seen before it can be skipped.
class RateUsScreen : public MenuScreen {
 public:
  static constexpr const char* CLOSE_THANK_YOU = "CloseThankYou";
  // The thank-you plays this long before the menu comes back.
  static constexpr float THANK_YOU_TIME = 1.7f;
  // The first star shows the "no thanks" button after this wait, fading in by steps of this length.
  static constexpr float NO_THANKS_DELAY = 2;
  static constexpr float NO_THANKS_STEP = 0.05f;

  Ref<UiButton> rateUsButton;
  Ref<UiCanvasGroup> noThanksButton;
  // The two panels, grown from nothing by the open animation.
  Ref<UiAnimator> loveTheGame;
  Ref<UiAnimator> stars;
  Ref<StarController> starController;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  // From the star row: `count` stars given.
  void StarPressed(int count);
  void RateButton();
  void NoThanksButton();
  // Closes the dialog and brings the main menu back.
  void Continue(bool withAnimation);
  void DisableButtons();

  int starCount() const { return starCount_; }

 private:
  static Task FadeInNoThanks(Ref<UiCanvasGroup> group);
  Task ThankYouThenContinue();

  int starCount_ = 0;
  bool starTriggered_ = false;
};

}  // namespace zeno
