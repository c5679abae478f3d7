#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/app/app.h"
#include "platform/app/system_shell.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/ref.h"
#include "platform/services/offline_game_services.h"
#include "platform/time/clock.h"
#include "racers/autopilot_skill.h"

namespace zeno {

class Autopilot;
class Backend;
class GameLogic;
class GameServices;
class ScriptedInput;

// The one way the game is started: the app, the headless race runner, the tests and the benchmarks
// all boot through it. It owns the engine and the boot order: data folder and log, the seed, the
// game's static data, the services, the physics world, the devices (the host's own headless ones
// or a window the app hands in), the scenes ("Loading" then "Game", each with the screens' parts)
// and the frame loop on the right clock. Shutting down destroys the scene before the services and
// the world its components use.
class GameHost {
 public:
  // A start that has not reached the main menu after this long on the host's clock is stuck.
  static constexpr double MAX_SETUP_SECONDS = 60.0;

  class Options {
   public:
    // Where frames are drawn and input comes from; null: the host's own headless devices.
    Backend* backend = nullptr;
    // Folder of the save files, preferences and log; empty keeps the one already chosen.
    std::filesystem::path dataFolder;
    // Write the log to "log.txt" in the data folder, as a player's launch does.
    bool logToDataFolder = false;
    // Remote configuration file replacing the shipped default; empty: the shipped default.
    std::filesystem::path configFile;
    // Seed of the shared generator; none: from the clock, so launches differ.
    std::optional<std::uint32_t> seed;
    // The game services (adverts, analytics, configuration, strings); null: the offline stand-in the
    // host owns, which takes `servicesStartSeconds` to start as a phone's services would.
    GameServices* services = nullptr;
    double servicesStartSeconds = OfflineGameServices::DEFAULT_INITIALIZATION_SECONDS;
    // Collisions, rays and bodies; without it the scene runs no physics queries.
    bool physics = true;
    // Start on the loading scene as a player's launch does; false builds the "Game" scene at once
    // (the start-up phases then run when its game state object is created).
    bool loadingScene = true;
    // Every "Game" scene gets the autopilot once its main menu is up, driving the player through
    // the devices' script.
    bool autopilot = false;
    // How well it plays; the expert is the plain autopilot.
    AutopilotSkill::Level autopilotSkill = AutopilotSkill::Level::Expert;
    // Print every game state change as a line "state <Name>".
    bool stateLog = false;
    // The sound device (the app's or a test's); null: none, so sounds keep time silently and no
    // sound is ever synthesised.
    AudioBackend* audio = nullptr;
  };

  explicit GameHost(Options options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Sets everything up in order and loads the first scene; false (logged) when the devices cannot
  // be installed. Call once.
  bool Boot();
  // Runs frames until a "Game" scene other than the last one seen there stands at its main menu
  // with its player; false when the devices ask to quit first, or (logged) when no menu comes
  // within MAX_SETUP_SECONDS.
  bool RunToMainMenu();
  // Builds "Game" again (a new level from the save as it is now) and runs it to its main menu.
  bool Reload();
  // The tap on the main menu: the race begins. False when the game is not at its main menu.
  bool StartRace();
  // One frame on the host's clock, presented by the devices.
  void Frame();
  // While held, the autopilot keeps its hand off the screen (a menu script is pressing the menus);
  // released, it picks the phone up again at the next main menu.
  void HoldAutopilot(bool held);
  // Frames until `frames` have run since boot (0: no limit), the devices ask to quit, or the app
  // does.
  void Run(std::int64_t frames);
  // Destroys the scene, then takes the devices, the world and the services out. The destructor
  // calls it; safe to call twice.
  void Shutdown();
  // The game asked to quit (the exit dialog) or the player closed the window.
  bool quitRequested() const;

  Engine& engine() { return engine_; }
  App& app() { return *app_; }
  Backend& backend() { return *backend_; }
  // The engine's sound: the mixer and the voices of the device (none without one).
  AudioSystem& audio() { return audio_; }
  // Where scripted touches go: the devices' script.
  ScriptedInput& script();
  // The offline stand-in, when the host started it (not when the caller gave its own services).
  OfflineGameServices* offlineServices() { return options_.services ? nullptr : &offline_; }
  const Options& options() const { return options_; }

 private:
  void PrepareProcess();
  void StartServices();
  void RegisterScenes();
  static bool AtMainMenu();
  bool AtFreshMainMenu() const;
  void JoinAutopilot();

  // The operating system as the game sees it: the devices' browser, and the end of this host's loop.
  class HostShell final : public SystemShell {
   public:
    explicit HostShell(GameHost& host) : host_(host) {}

   protected:
    bool OpenWebPage(const std::string& address) override;
    void QuitApplication() override;

   private:
    GameHost& host_;
  };

  Options options_;
  Engine engine_;
  HostShell shell_{*this};
  OfflineGameServices offline_;
  PhysicsWorld physics_;
  HeadlessBackend headless_;
  AudioBackend silentAudio_;
  AudioSystem audio_;
  Backend* backend_ = nullptr;
  SystemClock systemClock_;
  VirtualClock virtualClock_;
  std::optional<App> app_;
  // The game state object of the last main menu reached: the next one must be another scene's.
  Ref<GameLogic> lastMenu_;
  // This scene's autopilot; lapses with the scene.
  Ref<Autopilot> autopilot_;
  bool autopilotHeld_ = false;
  bool booted_ = false;
  bool shutDown_ = false;
};

}  // namespace zeno
