#pragma once

namespace zeno {

class UiRect;

// Lays out the screens after a race: level complete with its rewards and adverts, and game over.
class AfterRaceScreens {
 public:
  static void BuildLevelComplete(UiRect& screens);
  static void BuildGameOver(UiRect& screens);
};

}  // namespace zeno
