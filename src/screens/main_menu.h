#pragma once

#include <vector>

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class UiAnimator;
class UiButton;
class UiText;
class UpgradeButton;

// The screen of the main menu state, over the racer at the start of the next track: the start
// button and the ride hint. The full menu (settings, shop, letters, upgrades) builds on it.
class MainMenu : public MenuScreen {
 public:
  static constexpr const char* PULSATE_BOOL = "PulsateBool";
  static constexpr const char* SHOW_TRIGGER = "Show";
  static constexpr const char* HIDE_TRIGGER = "Hide";

  Ref<UiAnimator> tutorialAnimator;
  Ref<UiText> tutorialText;
  Ref<UiButton> startGameButton;
  Ref<UiText> nextTrackText;
  std::vector<Ref<UpgradeButton>> upgradeButtons;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  void Close(bool useAnimation) override;
  // The start control: the race begins.
  void StartGame();
  // When a rating is due: the menu gives way to the rate-us dialog, which brings it back.
  void ShowRateUs();
  // After an upgrade: every upgrade button shows the new levels and prices.
  void RefreshUpgradeButtons();

 private:
  void SetupUpgradeButtons();
};

}  // namespace zeno
