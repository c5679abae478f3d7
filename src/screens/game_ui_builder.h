#pragma once

namespace zeno {

class Engine;
class GameUI;

// Lays out the "Game" scene's UI: the canvas with the screen manager, the HUD, the keys, the gain
// list, the screens of each state, the currency display, the blocker and the whole-scene fade.
class GameUiBuilder {
 public:
  static GameUI& Build(Engine& engine);
};

}  // namespace zeno
