#pragma once

namespace zeno {

class Engine;

// The objects of the "Game" scene that make the race visible and playable on a screen: the main
// camera that follows the player, the curved-world setting, the spots for background scenery
// (they travel with the camera), the tap that starts and continues races, and the text overlay.
class LookRaceView {
 public:
  static constexpr const char* CAMERA_NAME = "Main Camera";
  static constexpr const char* CAMERA_TAG = "MainCamera";

  static void Build(Engine& engine);
};

}  // namespace zeno
