#pragma once

namespace zeno {

class UiRect;

// Lays out the chest game: the intro with its keys, the grid of chests, the main prize, the
// big-reward panel and the buttons to go on.
class ChestGameUiBuilder {
 public:
  static void Build(UiRect& screens);
};

}  // namespace zeno
