#include "host/game_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "platform/log/log.h"
#include "platform/services/recording_services.h"
#include "racers/autopilot.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "screens/game_ui.h"
#include "screens/loading_view.h"
#include "screens/ui_random.h"
#include "session/game_logic.h"
#include "shop/shop_screen.h"
#include "startup/game_initializer.h"
#include "startup/loading_screen.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"
#include "track/track_dump.h"
#include "track/world.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;

// The headless devices, counting the frames the host presents; or devices that cannot be had.
class CountingBackend final : public Backend {
 public:
  bool Install(Engine& engine) override { return available && devices.Install(engine); }
  void Uninstall() override { devices.Uninstall(); }
  ScriptedInput& script() override { return devices.script(); }
  void EndFrame(Engine&) override { ++framesShown; }
  bool quitRequested() const override { return quitAfter >= 0 && framesShown >= quitAfter; }

  HeadlessBackend devices;
  bool available = true;
  int framesShown = 0;
  // The player closes the window after this many frames (-1: never).
  int quitAfter = -1;
};

class GameHostTest : public testing::Test {
 protected:
  void TearDown() override { ZenoRallyInitializer::ResetStaticData(); }

  static GameHost::Options Quick(std::uint32_t seed = 5) {
    GameHost::Options options;
    options.seed = seed;
    options.servicesStartSeconds = 0;
    return options;
  }

  // Boots a host on a fresh save and brings it to the main menu; the level it built, as JSON.
  std::string FirstLevel(GameHost::Options options) {
    testing_support::FreshSaveFolder save("zeno-host-level");
    GameHost host(std::move(options));
    EXPECT_TRUE(host.Boot());
    EXPECT_TRUE(host.RunToMainMenu());
    return The::world && The::world->track ? DumpTrackJson(*The::world) : "";
  }

  testing_support::FreshSaveFolder folder{"zeno-host"};
};

TEST_F(GameHostTest, BootsThroughTheLoadingSceneToTheMainMenuWithTheScreensParts) {
  CountingBackend devices;
  GameHost::Options options = Quick();
  options.backend = &devices;
  GameHost host(options);
  ASSERT_TRUE(host.Boot());

  // The loading scene as a player sees it: the bar is the loading view.
  const LoadingScreen* loading = host.engine().FindComponent<LoadingScreen>();
  ASSERT_NE(loading, nullptr);
  EXPECT_NE(dynamic_cast<LoadingView*>(loading->loadingBar), nullptr);

  ASSERT_TRUE(host.RunToMainMenu());
  EXPECT_TRUE(GameInitializer::initialized);
  EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
  EXPECT_NE(The::player.get(), nullptr);
  EXPECT_EQ(host.engine().FindComponent<LoadingScreen>(), nullptr);
  EXPECT_NE(host.engine().FindComponent<GameUI>(), nullptr);
  // Nobody asked for the autopilot.
  EXPECT_EQ(host.engine().FindComponent<Autopilot>(), nullptr);
  // Every frame went through the devices; the start wrote both save files.
  EXPECT_EQ(devices.framesShown, host.app().framesRun());
  EXPECT_GT(devices.framesShown, 0);
  EXPECT_TRUE(fs::exists(folder.path() / "SaveData.json"));
  EXPECT_TRUE(fs::exists(folder.path() / "Settings.json"));
}

TEST_F(GameHostTest, EveryGameSceneGetsTheAutopilotOnTheDevicesFingerWhenAsked) {
  GameHost::Options options = Quick();
  options.autopilot = true;
  GameHost host(options);
  ASSERT_TRUE(host.Boot());
  ASSERT_TRUE(host.RunToMainMenu());
  // Held by reference, not by address: the new scene's game state may well be made where the old
  // one's memory was.
  const Ref<GameLogic> first = The::gameLogic;
  ASSERT_TRUE(host.Reload());
  EXPECT_FALSE(first) << "the scene was not built again";
  EXPECT_TRUE(The::gameLogic);
  const auto pilots = host.engine().FindComponents<Autopilot>();
  ASSERT_EQ(pilots.size(), 1u);
  EXPECT_EQ(pilots[0]->input, &host.script());
}

TEST_F(GameHostTest, TheSameSeedAndSaveBuildTheSameLevelBootAfterBoot) {
  // A second boot in one process starts from none of the first one's static data.
  const std::string first = FirstLevel(Quick(21));
  ASSERT_NE(first.find("\"pieces\""), std::string::npos);
  EXPECT_EQ(FirstLevel(Quick(21)), first);
  // The data lists come from the configuration: the second boot read them again.
  EXPECT_FALSE(ZenoRallyInitializer::contentSets.empty());
}

// What the screens carry from one run of the game to the next within it (their own random choices
// for the menu's attention offer and coin bursts, the shop's offer rotation) is a fresh start's at
// every boot, as it is in two separate runs.
TEST_F(GameHostTest, TheScreensStartAsInAFreshRunBootAfterBoot) {
  struct AtTheMenu {
    RandomStream::State random;
    int offerShown;
  };
  const auto boot = [] {
    testing_support::FreshSaveFolder save("zeno-host-screens");
    GameHost host(Quick(8));
    EXPECT_TRUE(host.Boot());
    EXPECT_TRUE(host.RunToMainMenu());
    const AtTheMenu at{UiRandom().state(), ShopScreen::currentOfferShowCount};
    // A run that went on: more draws, and the shop opened until its offer turned.
    UiRandom().NextBits();
    ShopScreen::currentOfferType = ShopScreen::ShopOfferType::Coins;
    ShopScreen::currentOfferShowCount = 2;
    return at;
  };
  const AtTheMenu first = boot();
  const AtTheMenu second = boot();
  EXPECT_EQ(std::tie(first.random.x, first.random.y, first.random.z, first.random.w),
            std::tie(second.random.x, second.random.y, second.random.z, second.random.w));
  EXPECT_EQ(second.offerShown, 0);
}

TEST_F(GameHostTest, StartsTheCallersServicesOnceAndGivesThemBack) {
  RecordingGameServices services;
  GameHost::Options options = Quick();
  options.services = &services;
  {
    GameHost host(options);
    ASSERT_TRUE(host.Boot());
    EXPECT_EQ(host.offlineServices(), nullptr);
    EXPECT_EQ(host.engine().Get<GameServices>(), &services);
    ASSERT_TRUE(host.RunToMainMenu());
    ASSERT_GE(services.calls.size(), 2u);
    EXPECT_EQ(services.calls[0].what, "Initialize");
    EXPECT_EQ(services.calls[1].what, "ShowBanner");
    EXPECT_EQ(services.CallsOf("Initialize").size(), 1u);
    host.Shutdown();
    EXPECT_EQ(host.engine().Get<GameServices>(), nullptr);
    EXPECT_EQ(host.engine().Get<PhysicsWorld>(), nullptr);
    EXPECT_EQ(host.engine().Get<Renderer>(), nullptr);
    EXPECT_EQ(host.engine().objectCount(), 0u);
    host.Shutdown();
  }
}

TEST_F(GameHostTest, ABrokenConfigurationFileIsReportedAndTheGameStartsOnItsDefaults) {
  const fs::path config = folder.path() / "broken_config.json";
  std::ofstream(config) << "{\"contentSetList\": ";
  log::Capture log;
  GameHost::Options options = Quick();
  options.configFile = config;
  GameHost host(options);
  ASSERT_TRUE(host.Boot());
  ASSERT_TRUE(host.RunToMainMenu());
  EXPECT_TRUE(log.Contains(log::Level::Error, "is not valid JSON"));
  EXPECT_TRUE(log.Contains(log::Level::Error, "compiled configuration defaults"));
  EXPECT_NE(The::player.get(), nullptr);
}

TEST_F(GameHostTest, ClosingTheWindowEndsTheRunAndTheWaitForTheMenu) {
  CountingBackend devices;
  devices.quitAfter = 40;
  GameHost::Options options = Quick();
  options.backend = &devices;
  GameHost host(options);
  ASSERT_TRUE(host.Boot());
  // Still on the loading scene after 40 frames: the wait gives up instead of running on.
  EXPECT_FALSE(host.RunToMainMenu());
  EXPECT_EQ(devices.framesShown, 40);
  host.Run(0);
  EXPECT_EQ(devices.framesShown, 40) << "a run without a frame limit went on past the close";
}

TEST_F(GameHostTest, DevicesThatCannotBeHadStopTheBootAndTheShutdownIsClean) {
  CountingBackend devices;
  devices.available = false;
  log::Capture log;
  GameHost::Options options = Quick();
  options.backend = &devices;
  GameHost host(options);
  EXPECT_FALSE(host.Boot());
  EXPECT_TRUE(log.Contains(log::Level::Error, "devices could not be set up"));
  EXPECT_FALSE(host.RunToMainMenu());
  host.Frame();
  EXPECT_EQ(devices.framesShown, 0);
  host.Shutdown();
  EXPECT_EQ(host.engine().Get<GameServices>(), nullptr);
}

}  // namespace
}  // namespace zeno
