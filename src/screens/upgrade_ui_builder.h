#pragma once

namespace zeno {

class MainMenu;
class UiRect;

// The main menu's row of upgrade buttons (speed, coin bonus, start boost), along the bottom edge.
void BuildUpgradeButtons(UiRect& menu, MainMenu& mainMenu);

}  // namespace zeno
