/*
 * Puts a short text over the race and refreshes it on each late frame while both the renderer and
 * the game logic exist. The frame hook gathers the game state, the saved level and the player's
 * place, a static function with no state of its own turns them into lines, and the renderer
 * receives the result. Destruction hands the renderer an empty text, so the last one does not
 * linger.
 */
#include "screens/look_race_overlay.h"

#include <fmt/format.h>

#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_state_listener.h"

namespace zeno {
namespace {

// 11, 12 and 13 take "th" in every hundred, so the last two digits are tested before the last one:
// 21 gives "21st", but 111 leaves 11 and gives "111th".
std::string Ordinal(int place) {
  const int lastTwo = place % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (place % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return fmt::format("{}{}", place, suffix);
}

}  // namespace

std::string LookRaceOverlay::Text(GameLogic::GameState state, int level, int place) {
  switch (state) {
    case GameLogic::GameState::MainMenu:
      return fmt::format("Level {}\nTap to race", level);
    case GameLogic::GameState::Gameplay:
    case GameLogic::GameState::GameOver:
      if (place <= 0) return fmt::format("Level {}", level);
      return fmt::format("Level {}\n{}", level, Ordinal(place));
    case GameLogic::GameState::LevelComplete:
      if (place <= 0) return fmt::format("Level {}\nTap for the next race", level);
      return fmt::format("Level {}\nFinished {}\nTap for the next race", level, Ordinal(place));
    default:
      return fmt::format("Level {}", level);
  }
}

void LookRaceOverlay::OnLateFrame() {
  Renderer* renderer = engine().Get<Renderer>();
  const GameLogic* logic = The::gameLogic.get();
  if (!renderer || !logic) return;
  const GameRace& race = Service<GameRace>();
  // Without a player the race is not asked for a place; 0 makes Text leave the place line out.
  const int place = race.HasPlayer() ? race.PlayerPlace() : 0;
  renderer->SetOverlayText(
      Text(logic->CurrentGameState(), Var::gameSaveData.levelPack.overallLevel + 1, place));
}

void LookRaceOverlay::OnDestroyed() {
  if (Renderer* renderer = engine().Get<Renderer>()) renderer->SetOverlayText("");
}

}  // namespace zeno
