/*
 * Restarts the scene through the game logic when the player retries; a latch lets one press
 * through, and a press without a game logic leaves it unset.
 */
#include "screens/game_over_screen.h"

#include "platform/ui/ui_selectable.h"
#include "registry/the.h"
#include "screens/game_ui.h"
#include "session/game_logic.h"

namespace zeno {

void GameOverScreen::Retry() {
  GameLogic* logic = The::gameLogic.get();
  if (retrying_ || !logic) return;
  retrying_ = true;
  if (UiButton* b = retryButton.get()) b->interactable = false;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  logic->RestartScene(0);
}

}  // namespace zeno
