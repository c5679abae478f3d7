#pragma once

namespace zeno {

class Engine;

// The objects of the "Game" scene that make the race look right and playable on a screen: the
// curved-world setting, the spots for background scenery (they travel with the camera), the tap
// that starts and continues races, and the text overlay.
class LookRaceView {
 public:
  static void Build(Engine& engine);
};

}  // namespace zeno
