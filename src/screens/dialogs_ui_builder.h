#pragma once

namespace zeno {

class GameUI;
class UiRect;

// Builds the small dialogs over the other screens: the rate-us question, the missions and duels
// panels and the back key's exit question.
class DialogsUiBuilder {
 public:
  // Under `screens`, after the screens of the game states, so a dialog draws over them.
  static void Build(UiRect& screens, GameUI& ui);
};

}  // namespace zeno
