#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "session/game_logic.h"

namespace zeno {

// Until the menus exist, the screen itself is the button: a tap in the main menu starts the race,
// and a tap after the level is complete plays the next one (the scene reloads).
class LookTapToPlay : public Component {
 public:
  // A tap this soon after the level completed is the finger still steering, not a request to go on.
  static constexpr double LEVEL_COMPLETE_GRACE_SECONDS = 0.75;

  // What a tap does in `state`, `secondsInState` after entering it.
  enum class Action { None, StartGame, RestartScene };
  static Action ActionFor(GameLogic::GameState state, double secondsInState);

 protected:
  void OnFrame() override;

 private:
  GameLogic::GameState seenState_ = GameLogic::GameState::None;
  std::int64_t stateSinceMicros_ = 0;
  bool restarting_ = false;
};

}  // namespace zeno
