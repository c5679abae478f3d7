#pragma once

namespace zeno {

class UiRect;

// Lays out the main menu, the settings screen and the reward pop-up.
class MenuScreens {
 public:
  static void BuildMainMenu(UiRect& screens);
  static void BuildOptions(UiRect& screens);
  static void BuildRewardPopUp(UiRect& screens);
};

}  // namespace zeno
