#pragma once

#include <string>

#include "platform/scene/component.h"
#include "session/game_logic.h"

namespace zeno {

// The small text over the race until the HUD exists: the level, the player's place and what a tap
// does. The renderer shows it under its frame rate.
class LookRaceOverlay : public Component {
 public:
  // `level` as shown (overallLevel + 1); `place` 1 for the leader, 0 when unknown.
  static std::string Text(GameLogic::GameState state, int level, int place);

 protected:
  void OnLateFrame() override;
  void OnDestroyed() override;
};

}  // namespace zeno
