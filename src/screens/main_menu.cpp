/*
 * Fills the main menu from the save, the game config and the letter challenge each time it opens,
 * and runs the small timed behaviours on it. Opening goes through the base screen first, then sets
 * texts and visibility, starts the countdown, arranges the attention buttons and ends with the
 * hint and the rate-us check. Work tied to the menu runs as its own sequences, whose ids are kept
 * so they can be stopped; work that must outlast the menu runs on the game logic. The buttons only
 * pass requests on to the game logic or to other screens.
 */
#include "screens/main_menu.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>
#include <vector>

#include "config/orvo_game_config.h"
#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "screens/letters_screen.h"
#include "screens/skin_attention_button.h"
#include "screens/ui_random.h"
#include "screens/upgrade_button.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

// The hint's "Hide" clip runs this long before it leaves the screen.
constexpr double HINT_HIDE_SECONDS = 0.17;

void SetShown(const Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

bool BonusLevel() {
  return Var::gameSaveData.transitionLevelActive;
}

// Started by ShowRateUs after the menu has closed, hence on the game logic. It waits in real time,
// and the state is read again afterwards because it may have changed during the wait.
Task ShowRateUsAfter(float seconds) {
  co_await Wait::RealSeconds(seconds);
  // A race started meanwhile (a runner that does not wait for the menu) is not interrupted.
  const GameLogic* live = The::gameLogic.get();
  if (live && live->CurrentGameState() == GameLogic::GameState::MainMenu)
    MenuScreen::Open("RateUsScreen", true);
}

// The weak handle is held by value, so a menu destroyed during the wait is simply not called. The
// type of `call` also picks the overload without arguments, which keeps a delayed show or hide
// from scheduling another one.
Task CallLater(Ref<MainMenu> menu, float seconds, void (MainMenu::*call)()) {
  co_await Wait::Seconds(seconds);
  if (MainMenu* live = menu.get()) (live->*call)();
}

}  // namespace

bool MainMenu::AdvancedMenu() const {
  // overallLevel counts from 0 while the label shows it plus 1: a config value of 5 first passes
  // when the label reads level 6. Bonus levels get the plain menu at any level.
  return Var::gameSaveData.levelPack.overallLevel >= OrvoGameConfig::Current().advancedMainMenuAfterLvl &&
         !BonusLevel();
}

void MainMenu::Open(bool useAnimation, bool setPreviousMenu) {
  if (open) return;
  MenuScreen::Open(useAnimation, setPreviousMenu);
  const Var::GameSaveData& save = Var::gameSaveData;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const int level = save.levelPack.overallLevel;
  const bool bonus = BonusLevel();
  GameUI* ui = The::gameUI.get();
  if (ui) {
    if (save.levelPack.tutorialLevel <= 0 || bonus)
      ui->HideCurrency(false);
    else
      ui->UnhideCurrency(true);
  }
  UpdateTutorialText();
  if (UiText* t = nextTrackText.get()) {
    t->SetText(bonus ? OrvoLocalizedText::GetLocalizedValue("bonusLevel")
                     : OrvoLocalizedText::GetLocalizedValue("levelX", fmt::format("{}", level + 1)));
    // Where the environment's progress strip shows the level, the label would repeat it.
    if (UiRect* pill = t->gameObject().parent() ? t->gameObject().parent()->GetComponent<UiRect>() : nullptr)
      pill->gameObject().SetActive(bonus || save.levelPack.tutorialLevel <= 0);
  }

  // Exactly one of the two holders is shown: the word that is due, or the time until the next.
  // Countdown makes the same swap when the time runs out with the menu open.
  const bool wordDue = LettersScreen::LetterChallengeAvailable();
  SetShown(challengeTextHolderObject.get(), wordDue);
  SetShown(timerHolderObject.get(), !wordDue);
  // The old countdown is stopped first so that two never write the same text.
  StopSequence(countdown_);
  countdown_ = StartSequence(Countdown());

  if (HudUI* hud = ui ? ui->hud.get() : nullptr) {
    hud->HidePlaceText();
    hud->HideProgressBar();
  }
  SetShown(settingsButton.get(), save.levelPack.tutorialLevel > 0);
  SetShown(shopButton.get(), level >= config.shopAppearAfterLevel && !bonus);
  const bool advanced = AdvancedMenu();
  SetupButtons(advanced);
  SetShown(advancedContent.get(), advanced);
  SetShown(duelButton.get(), false);
  SetShown(letterButton.get(), level >= config.abcChallengeAfterLevel);

  // Levels completed in the session, not in the save, decide this: with 0, 1 or 2 done the hint
  // shows, from the third on it hides, and a bonus level brings it back.
  if (GameLogic::levelsCompletedInSession < HINT_LEVELS || bonus)
    ShowTutorial();
  else
    HideTutorial();
  // Last, because ShowRateUs may close this menu at once and everything above assumes it is open.
  if (Var::ShouldShowRateUs()) ShowRateUs();
}

void MainMenu::Close(bool useAnimation) {
  if (!AdvancedMenu()) HideTutorial();
  StopSequence(countdown_);
  countdown_ = 0;
  MenuScreen::Close(useAnimation);
}

// At most one attention button: the skin offer when it has something to offer, else perhaps an
// upgrade that pays for an advert.
void MainMenu::SetupButtons(bool allowed) {
  SkinAttentionButton* attention = skinAttentionButton.get();
  // Setup runs even when the buttons are not allowed, and an offer then still keeps the advert
  // role from the upgrades, although the skin button itself stays hidden.
  const bool offered = attention && attention->Setup(UiRandom());
  if (attention) attention->gameObject().SetActive(allowed && offered);
  if (!offered) CheckUpgradeAdButtons();
  for (const Ref<UpgradeButton>& b : upgradeButtons)
    if (UpgradeButton* live = b.get()) live->Setup();
  AttentionButtonsActive();
}

// Each visit may hand the advert role to another button: they are asked in a random order, so no
// upgrade is favoured.
void MainMenu::CheckUpgradeAdButtons() {
  std::vector<UpgradeButton*> buttons;
  for (const Ref<UpgradeButton>& b : upgradeButtons)
    if (UpgradeButton* live = b.get()) buttons.push_back(live);
  RandomStream& random = UiRandom();
  // A Fisher-Yates shuffle of the local list; upgradeButtons keeps its order. With three buttons
  // the last slot swaps with one of 0 to 2, then the middle with 0 or 1. It relies on Range
  // leaving out its upper bound, since index i lies past the slots still open.
  for (size_t i = buttons.size(); i > 1; --i)
    std::swap(buttons[i - 1], buttons[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  for (UpgradeButton* b : buttons)
    b->CheckIsAdButton(random);
}

// Recomputes the pulse from what the buttons show now. The skin button counts by its active flag,
// so SetupButtons must set that first. Each upgrade button is refreshed even once the answer is
// known, because callers use this to update levels and prices as well.
bool MainMenu::AttentionButtonsActive() {
  const SkinAttentionButton* attention = skinAttentionButton.get();
  bool asked = attention && attention->gameObject().activeSelf();
  for (const Ref<UpgradeButton>& b : upgradeButtons)
    if (UpgradeButton* live = b.get()) {
      live->Refresh();
      asked = asked || live->upgradeForAd;
    }
  // On the plain menu this is false whatever the buttons say, so the hint pulses there.
  SetAttentionButtonStatus(AdvancedMenu() && asked);
  return attentionButtonActive;
}

void MainMenu::SetAttentionButtonStatus(bool active) {
  attentionButtonActive = active;
  // The hint pulses only when no attention button competes with it.
  if (UiAnimator* a = tutorialAnimator.get()) a->SetBool(PULSATE_BOOL, !active);
}

void MainMenu::RefreshUpgradeButtons() {
  AttentionButtonsActive();
}

void MainMenu::ToggleButtons(bool interactable) {
  if (UiButton* b = settingsButton.get()) b->interactable = interactable;
}

// ---------------------------------------------------------------- the ride hint

void MainMenu::UpdateTutorialText() {
  if (UiText* t = tutorialText.get())
    t->SetText(OrvoLocalizedText::GetLocalizedValue(
        Var::settingsSaveData.autoThrottleEnabled ? "tapToRide" : "holdToRide"));
}

void MainMenu::ShowTutorial() {
  UiAnimator* a = tutorialAnimator.get();
  if (!a) return;
  // A hide begun less than 0.17 seconds ago would otherwise switch off the hint that is being
  // shown.
  StopSequence(hideTutorial_);
  hideTutorial_ = 0;
  a->gameObject().SetActive(true);
  AttentionButtonsActive();
  a->SetTrigger(SHOW_TRIGGER);
}

void MainMenu::HideTutorial() {
  UiAnimator* a = tutorialAnimator.get();
  // A nonzero id means the hide clip is already playing; triggering it again would restart the
  // wait.
  if (!a || !a->gameObject().activeSelf() || hideTutorial_ != 0) return;
  a->SetTrigger(HIDE_TRIGGER);
  hideTutorial_ = StartSequence(HideTutorialLater());
}

Task MainMenu::HideTutorialLater() {
  co_await Wait::Seconds(HINT_HIDE_SECONDS);
  // Clearing the id lets the next HideTutorial through.
  hideTutorial_ = 0;
  if (UiAnimator* a = tutorialAnimator.get()) a->gameObject().SetActive(false);
}

// Shows the hint now and hides it after `hideAfter` seconds. The wait runs on the game logic, so
// it does not depend on this menu staying active; without a game logic the hint just stays.
void MainMenu::ShowTutorial(float hideAfter) {
  ShowTutorial();
  if (GameLogic* logic = The::gameLogic.get())
    logic->StartSequence(CallLater(Ref<MainMenu>(this), hideAfter, &MainMenu::HideTutorial));
}

void MainMenu::HideTutorial(float showAfter) {
  HideTutorial();
  if (GameLogic* logic = The::gameLogic.get())
    logic->StartSequence(CallLater(Ref<MainMenu>(this), showAfter, &MainMenu::ShowTutorial));
}

// ---------------------------------------------------------------- the letter countdown

Task MainMenu::Countdown() {
  while (true) {
    // Worked out afresh from the clock on each pass, so late wake-ups do not add up. The division
    // drops fractions: 90.5 seconds left shows as 90, and 0.9 counts as 0 and ends the countdown.
    const std::int64_t remaining = (LettersScreen::NextLetterTime() - Var::GetCalendarClock().UtcNowTicks()) /
                                   CalendarClock::TICKS_PER_SECOND;
    if (remaining >= 1) {
      if (UiText* t = timerText.get()) t->SetText(LettersScreen::FormatCountdown(remaining));
    } else {
      SetShown(timerHolderObject.get(), false);
      SetShown(challengeTextHolderObject.get(), true);
      // Only a negative letter count starts a new challenge here; zero or more leaves the current
      // one alone.
      if (Var::gameSaveData.collectedLetterCharsCount < 0) LettersScreen::StartChallenge(true);
      countdown_ = 0;
      co_return;
    }
    co_await Wait::Seconds(1);
  }
}

// ---------------------------------------------------------------- buttons

void MainMenu::StartGameButton() {
  GameLogic* logic = The::gameLogic.get();
  // Once the state has left the main menu, a second press gives neither feedback nor another
  // start.
  if (!logic || logic->CurrentGameState() != GameLogic::GameState::MainMenu) return;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  logic->StartGame();
}

void MainMenu::SettingsButton() {
  GameUI* ui = The::gameUI.get();
  if (!ui) return;
  ui->ClickFeedback();
  MenuScreen::Open(ui->optionsScreen.get(), true);
}

void MainMenu::ShopButton() {
  GameLogic* logic = The::gameLogic.get();
  if (!logic) return;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  GameServices::Current().ShowInterstitial(SHOP_OPEN_INTERSTITIAL);
  logic->SetCurrentGameState(GameLogic::GameState::Shop);
}

void MainMenu::LettersButton() {
  // The class name is needed: the Open override in this class hides the base's static overloads
  // that take a name or a screen.
  MenuScreen::Open("LettersScreen", true);
}

void MainMenu::DuelsButton() {
  MenuScreen::Open("DuelsScreen", true);
}

void MainMenu::ShowRateUs() {
  GameLogic* logic = The::gameLogic.get();
  // Without the dialog, or the object whose sequence opens it, the menu stays: closed, it would not
  // come back.
  if (!logic || !MenuScreen::GetByName("RateUsScreen")) return;
  Close(false);
  // Closing does not clear currentMenu, so this normally reads the menu's own closing time; with
  // the default 0.24 the dialog follows about a quarter of a second later.
  const MenuScreen* current = MenuScreen::currentMenu.get();
  logic->StartSequence(ShowRateUsAfter(current ? current->closeDuration : closeDuration));
}

}  // namespace zeno
