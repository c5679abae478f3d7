#pragma once

namespace zeno {

class Engine;

// The objects of the "Game" scene that make the race look right on a screen: the curved-world
// setting and the spots for background scenery (they travel with the camera).
class LookRaceView {
 public:
  static void Build(Engine& engine);
};

}  // namespace zeno
