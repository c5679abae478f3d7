#include "screens/exit_game_screen.h"

#include "localization/orvo_localized_text.h"
#include "platform/app/system_shell.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/time/time.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

bool InRace() {
  const GameLogic* logic = The::gameLogic.get();
  return logic && logic->CurrentGameState() == GameLogic::GameState::Gameplay;
}

void SetText(const Ref<UiText>& label, const char* key) {
  if (UiText* t = label.get()) t->SetText(OrvoLocalizedText::GetLocalizedValue(key));
}

}  // namespace

void ExitGameScreen::Open(bool useAnimation, bool setPreviousMenu) {
  // Opened twice, the scale to come back to is still the one from before the first open.
  if (open) return;
  MenuScreen::Open(useAnimation, setPreviousMenu);
  if (!open) return;
  if (UiCanvasGroup* group = buttons.get()) group->interactable = true;
  const bool race = InRace();
  SetText(exitTitleText, race ? "returnToMainMenu" : "exitTheGame");
  SetText(quitButtonText, race ? "mainMenu" : "exitGame");
  Freeze();
}

void ExitGameScreen::Close(bool useAnimation) {
  MenuScreen::Close(useAnimation);
  if (!open) Resume();
}

void ExitGameScreen::OnDisabled() {
  // Put away by a parent or a scene change rather than closed: the game must not stay frozen.
  Resume();
}

void ExitGameScreen::Freeze() {
  if (frozen_) return;
  prevTimeScale_ = Time::timeScale();
  frozen_ = true;
  Time::SetTimeScale(0);
  // Slow motion holds its recovery while the game is paused instead of overwriting the 0.
  if (GameLogic* logic = The::gameLogic.get()) logic->paused = true;
}

void ExitGameScreen::Resume() {
  if (!frozen_) return;
  frozen_ = false;
  Time::SetTimeScale(prevTimeScale_);
  if (GameLogic* logic = The::gameLogic.get()) logic->paused = false;
}

void ExitGameScreen::Yes() {
  if (!open) return;
  if (UiCanvasGroup* group = buttons.get()) group->interactable = false;
  const bool race = InRace();
  Resume();
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  if (race) {
    engine().scenes().ReloadActiveScene();
    return;
  }
  // Everything is saved as it changes; once more on the way out, so nothing pending is lost.
  Var::gameSaveData.Save();
  Var::settingsSaveData.Save();
  SystemShell* shell = engine().Get<SystemShell>();
  if (!shell) {
    log::Warning("Nothing to quit to: the game goes on");
    Close(true);
    return;
  }
  shell->Quit();
}

void ExitGameScreen::No() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  Close(true);
}

}  // namespace zeno
