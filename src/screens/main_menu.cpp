#include "screens/main_menu.h"

#include <fmt/format.h>

#include <utility>

#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "screens/ui_random.h"
#include "screens/upgrade_button.h"
#include "session/game_logic.h"

namespace zeno {

void MainMenu::Open(bool useAnimation, bool setPreviousMenu) {
  MenuScreen::Open(useAnimation, setPreviousMenu);
  if (GameUI* ui = The::gameUI.get())
    if (HudUI* hud = ui->hud.get()) {
      hud->HideProgressBar();
      hud->HidePlaceText();
    }
  if (UiText* t = nextTrackText.get())
    t->SetText(Var::gameSaveData.transitionLevelActive
                   ? OrvoLocalizedText::GetLocalizedValue("bonusLevel")
                   : OrvoLocalizedText::GetLocalizedValue(
                         "levelX", fmt::format("{}", Var::gameSaveData.levelPack.overallLevel + 1)));
  if (UiAnimator* a = tutorialAnimator.get()) a->SetBool(PULSATE_BOOL, true);
  SetupUpgradeButtons();
  if (Var::ShouldShowRateUs()) ShowRateUs();
}

// Each visit may hand the advert role to another button: they are asked in a random order, so no
// upgrade is favoured.
void MainMenu::SetupUpgradeButtons() {
  std::vector<UpgradeButton*> buttons;
  for (const Ref<UpgradeButton>& b : upgradeButtons)
    if (UpgradeButton* live = b.get()) buttons.push_back(live);
  RandomStream& random = UiRandom();
  for (size_t i = buttons.size(); i > 1; --i)
    std::swap(buttons[i - 1], buttons[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  for (UpgradeButton* b : buttons)
    b->CheckIsAdButton(random);
  for (UpgradeButton* b : buttons)
    b->Setup();
}

void MainMenu::RefreshUpgradeButtons() {
  for (const Ref<UpgradeButton>& b : upgradeButtons)
    if (UpgradeButton* live = b.get()) live->Refresh();
}

void MainMenu::ShowRateUs() {
  Close(false);
  GameLogic* logic = The::gameLogic.get();
  if (!logic) return;
  logic->StartSequence([](float wait) -> Task {
    co_await Wait::RealSeconds(wait);
    // A race started meanwhile (a runner that does not wait for the menu) is not interrupted.
    const GameLogic* live = The::gameLogic.get();
    if (live && live->CurrentGameState() == GameLogic::GameState::MainMenu)
      MenuScreen::Open("RateUsScreen", true);
  }(closeDuration));
}

void MainMenu::Close(bool useAnimation) {
  if (UiAnimator* a = tutorialAnimator.get()) a->SetBool(PULSATE_BOOL, false);
  MenuScreen::Close(useAnimation);
}

void MainMenu::StartGame() {
  GameLogic* logic = The::gameLogic.get();
  if (!logic || logic->CurrentGameState() != GameLogic::GameState::MainMenu) return;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  logic->StartGame();
}

}  // namespace zeno
