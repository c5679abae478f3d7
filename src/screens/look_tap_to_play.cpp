/*
 * Turns a pointer press into the action that fits the game state. Each frame first notes whether
 * the state changed and when; a press is then judged by a static function from the state and its
 * age, and the game logic carries out the decision.
 */
#include "screens/look_tap_to_play.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "registry/the.h"

namespace zeno {

LookTapToPlay::Action LookTapToPlay::ActionFor(GameLogic::GameState state, double secondsInState) {
  switch (state) {
    case GameLogic::GameState::MainMenu:
      return Action::StartGame;
    case GameLogic::GameState::LevelComplete:
      return secondsInState >= LEVEL_COMPLETE_GRACE_SECONDS ? Action::RestartScene : Action::None;
    default:
      return Action::None;
  }
}

void LookTapToPlay::OnFrame() {
  GameLogic* logic = The::gameLogic.get();
  const Input* input = engine().Get<Input>();
  if (!logic || !input) return;
  const std::int64_t now = engine().time().realMicros;
  // Noted before the press is tested, so the grace time counts from the completed level even with
  // no finger down: a press 0.5 seconds in does nothing, one at 0.75 reloads.
  if (logic->CurrentGameState() != seenState_) {
    seenState_ = logic->CurrentGameState();
    stateSinceMicros_ = now;
  }
  if (!input->pointerDown() || restarting_) return;
  const double seconds =
      static_cast<double>(now - stateSinceMicros_) / static_cast<double>(TimeState::MICROS);
  switch (ActionFor(seenState_, seconds)) {
    case Action::StartGame:
      logic->StartGame();
      break;
    case Action::RestartScene:
      // One reload per tap: further taps while the scene fades out change nothing.
      restarting_ = true;
      logic->RestartScene(0);
      break;
    case Action::None:
      break;
  }
}

}  // namespace zeno
