#pragma once

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class UiButton;
class UiText;

// After the finish line: the result and the way on to the next race. The rewards, adverts and
// the letter and chest detours build on it.
class LevelCompleteScreen : public MenuScreen {
 public:
  // The continue button waits this long, so the finger that was steering does not skip the result.
  static constexpr float CONTINUE_DELAY = 0.75f;

  Ref<UiText> titleText;
  Ref<UiText> placeText;
  Ref<UiText> coinsText;
  Ref<UiButton> continueButton;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  // Plays the next level: the scene fades out and reloads.
  void Continue();

 private:
  Task ShowContinue();
  bool continuing_ = false;
};

// When the race is lost for good: try the level again.
class GameOverScreen : public MenuScreen {
 public:
  Ref<UiButton> retryButton;
  void Retry();

 private:
  bool retrying_ = false;
};

}  // namespace zeno
