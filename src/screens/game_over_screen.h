#pragma once

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class UiButton;

// When the race is lost for good: try the level again.
class GameOverScreen : public MenuScreen {
 public:
  Ref<UiButton> retryButton;
  void Retry();

 private:
  bool retrying_ = false;
};

}  // namespace zeno
