#pragma once

namespace zeno {

class Engine;
class ScriptedInput;

// The "Game" scene: everything one race needs, built fresh on every reload. Objects register
// themselves in `The` as they are created; the world generates the level before its first frame.
class GameScene {
 public:
  static constexpr const char* NAME = "Game";

  // When set, every Game scene gets an autopilot typing its finger into this input.
  static inline ScriptedInput* autopilotInput = nullptr;

  static void Register(Engine& engine);
  static void Build(Engine& engine);
};

}  // namespace zeno
