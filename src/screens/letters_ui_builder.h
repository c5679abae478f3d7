#pragma once

namespace zeno {

class GameUI;
class UiRect;

// Lays out the letter challenge: the word in the race's HUD, and the challenge screen with its
// word or countdown, markers, prize and buttons.
class LettersUiBuilder {
 public:
  static void BuildHudWord(UiRect& hudRoot, GameUI& ui);
  static void Build(UiRect& screens);
};

}  // namespace zeno
