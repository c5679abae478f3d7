#include "screens/main_menu.h"

#include <fmt/format.h>

#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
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
  if (Var::ShouldShowRateUs()) ShowRateUs();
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
