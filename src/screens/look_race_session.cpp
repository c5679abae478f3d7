/*
 * Brings an engine up to a running race and steps it by explicit frame calls. Construction
 * attaches the services and physics, Load or Reload runs frames until the main menu is up,
 * StartRace leaves that menu, and Run advances from there. Progress is read from the global game
 * logic rather than kept here, so StartRace refuses when the menu has not been reached.
 */
#include "screens/look_race_session.h"

#include "content/game_scene.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/services/offline_game_services.h"
#include "racers/autopilot.h"
#include "racers/player.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "startup/loading_screen.h"

namespace zeno {

LookRaceSession::LookRaceSession(Engine& engine, int frameRate)
    : engine_(engine),
      services_(std::make_unique<OfflineGameServices>()),
      physics_(std::make_unique<PhysicsWorld>()),
      clock_(frameRate),
      app_(engine, clock_) {
  services_->Attach(engine_);
  physics_->Attach(engine_);
  engine_.time().targetFrameRate = frameRate;
}

LookRaceSession::~LookRaceSession() {
  // Colliders and service users go before the world and the services they belong to.
  engine_.Shutdown();
  physics_->Detach();
  services_->Detach(engine_);
}

bool LookRaceSession::Load() {
  // Scenes are registered only when absent, so a second Load on the same engine does not register
  // them twice.
  if (!engine_.scenes().Has(LoadingScreen::SCENE_NAME)) LoadingScreen::RegisterScene(engine_);
  if (!engine_.scenes().Has(GameScene::NAME)) GameScene::Register(engine_);
  engine_.scenes().LoadSceneImmediately(LoadingScreen::SCENE_NAME);
  return AwaitMainMenu();
}

bool LookRaceSession::Reload() {
  engine_.scenes().LoadScene(GameScene::NAME);
  // The old scene's objects go at the end of this frame; the new scene is built after them.
  app_.frame();
  return AwaitMainMenu();
}

bool LookRaceSession::StartRace() {
  GameLogic* logic = The::gameLogic.get();
  if (!logic || logic->CurrentGameState() != GameLogic::GameState::MainMenu) return false;
  // The driver is added before the game starts, and only if the engine finds none, so repeated
  // starts do not stack autopilots.
  if (autopilot_ && !engine_.FindComponent<Autopilot>())
    engine_.CreateObject("Autopilot").AddComponent<Autopilot>().input = autopilot_;
  logic->StartGame();
  return logic->CurrentGameState() == GameLogic::GameState::Gameplay;
}

void LookRaceSession::Run(int frames) {
  for (int i = 0; i < frames; ++i)
    app_.frame();
}

// Runs a frame before each look and gives up after 3000, which is 25 seconds at 120 frames per
// second. The menu state alone is not enough: the player must exist too.
bool LookRaceSession::AwaitMainMenu() {
  for (int frame = 0; frame < MAX_SETUP_FRAMES; ++frame) {
    app_.frame();
    const GameLogic* logic = The::gameLogic.get();
    if (logic && logic->CurrentGameState() == GameLogic::GameState::MainMenu && The::player.get())
      return true;
  }
  log::Error("The game scene did not reach its main menu within {} frames", MAX_SETUP_FRAMES);
  return false;
}

}  // namespace zeno
