#pragma once

#include <string>

namespace zeno {

class UiRect;
class WatchAdButton;

// Lays out the chest game: the intro with its keys, the grid of chests, the main prize, the
// big-reward panel and the buttons to go on.
class ChestGameUiBuilder {
 public:
  static void Build(UiRect& screens);
  // A raised advert button for `placement`: a loading indicator until an advert is ready.
  static WatchAdButton& AdButton(UiRect& parent, std::string name, std::string label,
                                 const std::string& placement, float width, float height);
};

}  // namespace zeno
