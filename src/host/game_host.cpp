#include "host/game_host.h"

#include <chrono>
#include <cstdio>

#include "content/content_pack.h"
#include "host/game_scene.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_canvas.h"
#include "racers/autopilot.h"
#include "racers/player.h"
#include "registry/the.h"
#include "screens/loading_view.h"
#include "screens/skin_attention_button.h"
#include "screens/ui_random.h"
#include "screens/upgrade_button.h"
#include "session/game_logic.h"
#include "shop/shop_screen.h"
#include "startup/loading_screen.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    std::chrono::system_clock::now().time_since_epoch().count());
}

double RealSeconds(const Engine& engine) {
  return static_cast<double>(engine.time().realMicros) / static_cast<double>(TimeState::MICROS);
}

}  // namespace

GameHost::GameHost(Options options)
    : options_(std::move(options)),
      audio_(options_.audio ? *options_.audio : silentAudio_),
      backend_(options_.backend ? options_.backend : &headless_) {}

GameHost::~GameHost() {
  Shutdown();
}

ScriptedInput& GameHost::script() {
  return backend_->script();
}

bool GameHost::Boot() {
  if (booted_) {
    log::Warning("The game host was already booted; ignoring a second boot");
    return true;
  }
  booted_ = true;
  PrepareProcess();
  StartServices();
  if (options_.physics) physics_.Attach(engine_);
  audio_.Attach(engine_);
  GameLogic::SetStateLogEnabled(options_.stateLog);
  if (!backend_->Install(engine_)) {
    log::Error("The game's devices could not be set up; the game does not start");
    return false;
  }
  app_.emplace(engine_, backend_->realTime() ? static_cast<Clock&>(systemClock_) : virtualClock_);
  engine_.Provide<SystemShell>(&shell_);
  virtualClock_.SetFrameRate(engine_.time().targetFrameRate);
  RegisterScenes();
  engine_.scenes().LoadSceneImmediately(options_.loadingScene ? LoadingScreen::SCENE_NAME : GameScene::NAME);
  return true;
}

// What a fresh process has: its data folder and log, its seed, and none of the game's static data.
void GameHost::PrepareProcess() {
  if (!options_.dataFolder.empty()) {
    storage::SetDataFolder(options_.dataFolder);
    Preferences::Reload();
  }
  if (options_.logToDataFolder) log::SetLogFile(storage::DataPath("log.txt"));
  Random::InitState(options_.seed.value_or(ClockSeed()));
  ZenoRallyInitializer::ResetStaticData();
  // The menu's attention roles live for a run of the game: a new boot starts without them.
  SkinAttentionButton::ForgetOffer();
  UpgradeButton::ForgetAdvertRole();
  ResetUiRandom();
  ShopScreen::ForgetOfferRotation();
}

void GameHost::StartServices() {
  if (options_.services) {
    engine_.Provide<GameServices>(options_.services);
    if (!options_.configFile.empty())
      log::Warning("The configuration file {} is not read: the services given bring their own",
                   options_.configFile.string());
    return;
  }
  offline_.SetInitializationSeconds(options_.servicesStartSeconds);
  offline_.Attach(engine_);
  if (!options_.configFile.empty()) offline_.UseConfigFile(options_.configFile);
}

void GameHost::RegisterScenes() {
  engine_.scenes().Register(LoadingScreen::SCENE_NAME, [](Engine& engine) {
    LoadingScreen::BuildScene(engine, ContentPack::Shared().RegistryTemplate());
    LoadingView::Build(engine);
  });
  engine_.scenes().Register(GameScene::NAME, [](Engine& engine) { GameScene::Build(engine); });
}

bool GameHost::AtMainMenu() {
  GameLogic* logic = The::gameLogic.get();
  return logic != nullptr && logic->CurrentGameState() == GameLogic::GameState::MainMenu &&
         The::player.get() != nullptr;
}

bool GameHost::AtFreshMainMenu() const {
  return AtMainMenu() && !(lastMenu_ == The::gameLogic.get());
}

// The autopilot picks the phone up once the menu is showing, as a person would, in every scene.
void GameHost::JoinAutopilot() {
  if (autopilot_ || !AtMainMenu()) return;
  Autopilot& pilot = engine_.CreateObject("Autopilot").AddComponent<Autopilot>();
  pilot.input = &backend_->script();
  // Seeded from where the race's generator stands, without drawing from it: the levels come out the
  // same whoever plays them.
  const RandomStream::State at = Random::shared().state();
  pilot.SetSkill(AutopilotSkill::For(options_.autopilotSkill),
                 at.x ^ (at.y * 2654435761u) ^ at.z ^ (at.w << 7));
  autopilot_ = &pilot;
}

bool GameHost::RunToMainMenu() {
  if (!app_) {
    log::Error("The game host runs no frames before it is booted");
    return false;
  }
  const double giveUp = RealSeconds(engine_) + MAX_SETUP_SECONDS;
  while (!AtFreshMainMenu()) {
    if (quitRequested()) return false;
    if (RealSeconds(engine_) > giveUp) {
      log::Error("The game did not reach its main menu within {} s", MAX_SETUP_SECONDS);
      return false;
    }
    Frame();
  }
  lastMenu_ = The::gameLogic;
  return true;
}

bool GameHost::Reload() {
  if (!app_) return false;
  // The autopilot's hand leaves the screen now: a tap it was about to make must not start the next
  // scene's race before its menu is seen.
  if (Autopilot* pilot = autopilot_.get()) engine_.DestroyImmediate(pilot->gameObject());
  engine_.scenes().LoadScene(GameScene::NAME);
  return RunToMainMenu();
}

bool GameHost::StartRace() {
  GameLogic* logic = The::gameLogic.get();
  if (!logic || logic->CurrentGameState() != GameLogic::GameState::MainMenu) return false;
  // As a player starts it: the start control of the menu (a scene without UI starts directly).
  if (UiCanvas* canvas = engine_.FindComponent<UiCanvas>())
    canvas->Press("StartButton");
  else
    logic->StartGame();
  return logic->CurrentGameState() == GameLogic::GameState::Gameplay;
}

void GameHost::Frame() {
  if (!app_) return;
  virtualClock_.SetFrameRate(engine_.time().targetFrameRate);
  app_->frame();
  backend_->EndFrame(engine_);
  if (options_.autopilot && !autopilotHeld_) JoinAutopilot();
}

void GameHost::HoldAutopilot(bool held) {
  autopilotHeld_ = held;
  if (!held) return;
  if (Autopilot* pilot = autopilot_.get()) engine_.DestroyImmediate(pilot->gameObject());
}

void GameHost::Run(std::int64_t frames) {
  if (!app_) return;
  while (!quitRequested() && (frames <= 0 || app_->framesRun() < frames))
    Frame();
}

bool GameHost::quitRequested() const {
  return (app_ && app_->quitRequested()) || backend_->quitRequested();
}

bool GameHost::HostShell::OpenWebPage(const std::string& address) {
  return host_.backend_->OpenWebPage(address);
}

void GameHost::HostShell::QuitApplication() {
  if (!host_.app_) return;
  host_.app_->RequestQuit();
  if (GameLogic::StateLogEnabled()) {
    std::printf("quit\n");
    std::fflush(stdout);
  }
}

void GameHost::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // Colliders and service users go before the world and the services they belong to.
  engine_.Shutdown();
  if (engine_.Get<SystemShell>() == &shell_) engine_.Provide<SystemShell>(nullptr);
  audio_.Detach();
  backend_->Uninstall();
  physics_.Detach();
  if (options_.services) {
    if (engine_.Get<GameServices>() == options_.services) engine_.Provide<GameServices>(nullptr);
  } else {
    offline_.Detach(engine_);
  }
  GameLogic::SetStateLogEnabled(false);
}

}  // namespace zeno
