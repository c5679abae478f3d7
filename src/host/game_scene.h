#pragma once

namespace zeno {

class Engine;

// The "Game" scene: everything one race needs, built fresh on every reload, with the screens' parts
// around it. Objects register themselves in `The` as they are created; the world generates the
// level before its first frame.
class GameScene {
 public:
  static constexpr const char* NAME = "Game";

  static void Build(Engine& engine);
};

}  // namespace zeno
