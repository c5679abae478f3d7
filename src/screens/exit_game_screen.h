#pragma once

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class UiCanvasGroup;
class UiText;

// The back key's question: in a race, back to the main menu of a fresh scene; in the menu, quit the
// game. The game stands still while it is asked: the time scale is 0 from open to close, and the
// scale in force before (a slow motion's too) comes back on either answer.
class ExitGameScreen : public MenuScreen {
 public:
  Ref<UiText> exitTitleText;
  Ref<UiText> quitButtonText;
  // The buttons, made inert once an answer is on its way.
  Ref<UiCanvasGroup> buttons;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  void Close(bool useAnimation) override;
  // Leave: the race for the menu, or the game.
  void Yes();
  // Stay.
  void No();

  bool frozen() const { return frozen_; }
  float prevTimeScale() const { return prevTimeScale_; }

 protected:
  void OnDisabled() override;

 private:
  void Freeze();
  void Resume();

  float prevTimeScale_ = 1;
  bool frozen_ = false;
};

}  // namespace zeno
