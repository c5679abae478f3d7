#pragma once

#include <memory>

#include "platform/app/app.h"
#include "platform/time/clock.h"

namespace zeno {

class Engine;
class OfflineGameServices;
class PhysicsWorld;
class ScriptedInput;

// The game as a player starts it, on a virtual clock: the loading scene, then the "Game" scene up to
// its main menu, then the race. For the rendering suite and the frame benchmarks, which provide
// their renderer and input to the engine first. Owns the offline services and the physics world
// for its run and shuts the engine's scene down before they go.
class LookRaceSession {
 public:
  static constexpr int MAX_SETUP_FRAMES = 3000;

  explicit LookRaceSession(Engine& engine, int frameRate = 120);
  ~LookRaceSession();
  LookRaceSession(const LookRaceSession&) = delete;
  LookRaceSession& operator=(const LookRaceSession&) = delete;

  // Loading scene, then "Game" up to its main menu with the player spawned; false (logged) when it
  // never gets there.
  bool Load();
  // Builds "Game" again (a new level from the save as it is now), up to its main menu.
  bool Reload();
  // From the next main menu on, the autopilot drives the player through `script`, the input source
  // of the engine's Input (null: nobody drives).
  void UseAutopilot(ScriptedInput* script) { autopilot_ = script; }
  // The tap on the main menu: the race begins.
  bool StartRace();
  void Run(int frames);
  App& app() { return app_; }

 private:
  bool AwaitMainMenu();

  Engine& engine_;
  std::unique_ptr<OfflineGameServices> services_;
  std::unique_ptr<PhysicsWorld> physics_;
  VirtualClock clock_;
  App app_;
  ScriptedInput* autopilot_ = nullptr;
};

}  // namespace zeno
