#pragma once

#include <vector>

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class SkinAttentionButton;
class UiAnimator;
class UiButton;
class UiRect;
class UiText;
class UpgradeButton;

// The screen of the main menu state, over the racer at the start of the next track: the start
// control, the buttons the player's progress has unlocked (settings, shop, letters), the countdown
// to the next word of the letter challenge, the ride hint and its pulse, the slots of the upgrade
// and attention buttons, and the hand-off to the rate-us dialog when it is due.
class MainMenu : public MenuScreen {
 public:
  static constexpr const char* PULSATE_BOOL = "PulsateBool";
  static constexpr const char* SHOW_TRIGGER = "Show";
  static constexpr const char* HIDE_TRIGGER = "Hide";
  static constexpr const char* SHOP_OPEN_INTERSTITIAL = "ad_interstitial_shop_open";
  // The ride hint shows for this many levels of a session.
  static constexpr int HINT_LEVELS = 3;

  Ref<UiAnimator> tutorialAnimator;
  Ref<UiText> tutorialText;
  Ref<UiButton> startGameButton;
  Ref<UiButton> settingsButton;
  Ref<UiButton> shopButton;
  Ref<UiButton> duelButton;
  Ref<UiButton> letterButton;
  Ref<UiRect> advancedContent;
  Ref<UiText> nextTrackText;
  Ref<UiRect> timerHolderObject;
  Ref<UiText> timerText;
  Ref<UiRect> challengeTextHolderObject;
  Ref<SkinAttentionButton> skinAttentionButton;
  std::vector<Ref<UpgradeButton>> upgradeButtons;
  bool attentionButtonActive = false;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  void Close(bool useAnimation) override;

  // --- buttons
  void StartGameButton();
  void SettingsButton();
  void ShopButton();
  void LettersButton();
  void DuelsButton();
  // The start control: the race begins.
  void StartGame() { StartGameButton(); }

  // --- the ride hint
  void ShowTutorial();
  void HideTutorial();
  void ShowTutorial(float hideAfter);
  void HideTutorial(float showAfter);
  void UpdateTutorialText();

  // --- the extra buttons
  bool AttentionButtonsActive();
  void SetAttentionButtonStatus(bool active);
  // After an upgrade: every upgrade button shows the new levels and prices.
  void RefreshUpgradeButtons();
  void ShowRateUs();
  // Whether the settings button can be pressed.
  void ToggleButtons(bool interactable);

 private:
  bool AdvancedMenu() const;
  void SetupButtons(bool allowed);
  void CheckUpgradeAdButtons();
  Task Countdown();
  Task HideTutorialLater();

  SequenceId countdown_ = 0;
  SequenceId hideTutorial_ = 0;
};

}  // namespace zeno
