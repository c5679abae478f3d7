#include "screens/level_complete_screen.h"

#include "localization/orvo_localized_text.h"
#include "platform/math/number_suffix.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"

namespace zeno {

void LevelCompleteScreen::Open(bool useAnimation, bool setPreviousMenu) {
  MenuScreen::Open(useAnimation, setPreviousMenu);
  const GameRace& race = Service<GameRace>();
  const int place = race.HasPlayer() ? race.PlayerPlace() : 0;
  const bool won = place == 1;
  if (UiText* t = titleText.get())
    t->SetText(OrvoLocalizedText::GetLocalizedValue(won ? "youTheBest" : "levelComplete"));
  if (UiText* t = placeText.get()) t->SetText(HudUI::PlaceTextFor(place));
  // Appended rather than "+" + text: gcc 12's -Wrestrict misreads that form at -O3.
  if (UiText* t = coinsText.get())
    t->SetText(std::string("+").append(GetNumberWithSuffix(race.PlayerRaceCoins())) + " COIN");
  if (UiButton* b = continueButton.get()) b->gameObject().SetActive(false);
  StartSequence(ShowContinue());
}

Task LevelCompleteScreen::ShowContinue() {
  co_await Wait::RealSeconds(CONTINUE_DELAY);
  if (UiButton* b = continueButton.get()) {
    b->gameObject().SetActive(true);
    if (auto* a = b->gameObject().GetComponent<UiAnimator>()) a->SetTrigger("Appear");
  }
}

void LevelCompleteScreen::Continue() {
  GameLogic* logic = The::gameLogic.get();
  if (continuing_ || !logic) return;
  // One reload per tap: further taps while the scene fades out change nothing.
  continuing_ = true;
  if (UiButton* b = continueButton.get()) b->interactable = false;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  logic->RestartScene(0);
}

void GameOverScreen::Retry() {
  GameLogic* logic = The::gameLogic.get();
  if (retrying_ || !logic) return;
  retrying_ = true;
  if (UiButton* b = retryButton.get()) b->interactable = false;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  logic->RestartScene(0);
}

}  // namespace zeno
