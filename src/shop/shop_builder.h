#pragma once

namespace zeno {

class GameUI;

// Lays out the shop screen in code under the screen manager's screens: the back button, the four
// tab buttons, one scrolling grid per tab and the cell, filler and title templates the tabs fill
// it with; the pawn stands in the open top half. Registers the screen with the manager.
class ShopBuilder {
 public:
  static void Build(GameUI& ui);
};

}  // namespace zeno
