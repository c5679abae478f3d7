/*
 * Runs the start-up sequence on a real engine and checks that the game is set up once, whichever
 * scene comes first. The fixture registers a loading scene and a game scene, and a recording
 * service stands in for the real one. Tests load a scene, step frames of fixed length and then
 * look at three things: the static data, the log and the recorded service calls. RunUntilGame and
 * RunFrames also collect the fill of the loading bar for the tests that judge its movement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "platform/services/recording_services.h"
#include "platform/storage/storage.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "startup/game_initializer.h"
#include "startup/loading_screen.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;
using Init = ZenoRallyInitializer;

// One frame at 120 per second, cut to 8333 whole microseconds.
constexpr std::int64_t FRAME_MICROS = 1'000'000 / 120;

// Stands in for the game state object: starts the game itself when the scene was started directly.
class GameSceneProbe : public Component {
 public:
  // Static because each load of the game scene makes a new probe; the count has to outlive them.
  static inline int created = 0;

 protected:
  void OnCreated() override {
    ++created;
    Init::EnsureInitialized(engine());
  }
};

// An engine with a loading scene (initializer, registry, loading screen) and a game scene, the
// recording service, and a data folder of its own.
class StartupTest : public testing::Test {
 protected:
  // Static state is cleared before the engine gets anything to run, since the checks for a single
  // start depend on beginning with none.
  void SetUp() override {
    Init::ResetStaticData();
    GameSceneProbe::created = 0;
    folder = fs::temp_directory_path() /
             ("zeno_startup_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    storage::SetDataFolder(folder);
    content.emplace_back("Ramps_Center", [](GameObject&) {});
    // The lists are given as JSON text inside the configuration, so they pass through the same
    // parsing as remote data.
    services.SetConfig({{"contentSetList", R"({"Items":[{"contents":["Ramps_Center"]}]})"},
                        {"trackRhythmList", R"({"Items":["ce","COOJVcoore"]})"}});
    engine.Provide<GameServices>(&services);
    engine.scenes().Register(LoadingScreen::SCENE_NAME, [this](Engine& e) {
      // Services are started before the initializer and the loading screen exist, as both come up
      // in a scene that waits for them.
      Init::EnsureServicesStarted();
      e.CreateObject("ZenoRallyInitializer").AddComponent<ZenoRallyInitializer>();
      ResourceManager& registry = e.CreateObject("ResourceManager").AddComponent<ResourceManager>();
      registry.allContent.contents.push_back(&content.front());
      // The registry is published through a global pointer, which is how code outside this scene
      // function can find it.
      The::resources = &registry;
      screen = &e.CreateObject("LoadingScreen").AddComponent<LoadingScreen>();
    });
    engine.scenes().Register(LoadingScreen::GAME_SCENE_NAME,
                             [](Engine& e) { e.CreateObject("GameLogic").AddComponent<GameSceneProbe>(); });
  }
  // The engine goes down first, while the static data and the folder that its objects may use are
  // still there.
  void TearDown() override {
    engine.Shutdown();
    Init::ResetStaticData();
    fs::remove_all(folder);
  }

  // Runs frames until the game scene is up, recording the bar's fill; false after `limitSeconds`.
  bool RunUntilGame(double limitSeconds = 10) {
    // The limit is in simulated seconds: 10 allows 1200 frames, however long they take in real
    // time.
    for (int frame = 0; frame < limitSeconds * 120; ++frame) {
      if (GameSceneProbe::created > 0) return true;
      engine.RunFrame(FRAME_MICROS);
      // The screen belongs to the loading scene, which the game scene replaces, so the pointer is
      // read only while no game scene has appeared.
      if (GameSceneProbe::created == 0 && screen) fills.push_back(screen->fill());
    }
    return GameSceneProbe::created > 0;
  }

  // Reads the screen after each frame without a check, so it suits only a loading scene that is
  // known to stay up for that many frames.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(FRAME_MICROS);
      fills.push_back(screen->fill());
    }
  }

  // Looks for traces of a repeated start: a second content set, rhythms listed twice, a shuffle
  // bag larger than the two rhythms, or a warning with "already" in it.
  void ExpectStartedOnce() {
    EXPECT_TRUE(GameInitializer::initialized);
    EXPECT_EQ(Init::contentSets.size(), 1u);
    EXPECT_EQ(Init::trackRhythms, (std::vector<std::string>{"ce", "COOJVcoore"}));
    EXPECT_EQ(Var::gameSaveData.trackRhythmShuffleBag.size(), 2u);
    EXPECT_FALSE(log.Contains(log::Level::Warning, "already"));
    EXPECT_NE(GameInitializer::Instance(), nullptr);
  }

  fs::path folder;
  std::deque<Template> content;
  Engine engine;
  RecordingGameServices services;
  LoadingScreen* screen = nullptr;
  std::vector<float> fills;
  log::Capture log;
};

TEST_F(StartupTest, LoadingSceneStartsTheGameOnceAndReloadsRepeatNothing) {
  engine.scenes().LoadSceneImmediately(LoadingScreen::SCENE_NAME);
  ASSERT_TRUE(RunUntilGame());
  ExpectStartedOnce();
  // The initializer survived the load into the game scene.
  EXPECT_NE(engine.Find("ZenoRallyInitializer"), nullptr);

  for (int reload = 0; reload < 2; ++reload) {
    engine.scenes().LoadScene(LoadingScreen::GAME_SCENE_NAME);
    // LoadScene only requests the change; the frame that follows carries it out.
    engine.RunFrame(FRAME_MICROS);
  }
  // One probe from the first start plus one for each of the two reloads.
  EXPECT_EQ(GameSceneProbe::created, 3);
  ExpectStartedOnce();
}

TEST_F(StartupTest, GameSceneStartedDirectlyStillStartsOnce) {
  engine.scenes().LoadSceneImmediately(LoadingScreen::GAME_SCENE_NAME);
  engine.RunFrame(FRAME_MICROS);
  engine.scenes().LoadScene(LoadingScreen::GAME_SCENE_NAME);
  engine.RunFrame(FRAME_MICROS);
  EXPECT_EQ(GameSceneProbe::created, 2);
  // Without the loading scene there is no registry, so the content set cannot resolve.
  EXPECT_TRUE(GameInitializer::initialized);
  EXPECT_TRUE(Init::contentSets.empty());
  EXPECT_EQ(Init::trackRhythms, (std::vector<std::string>{"ce", "COOJVcoore"}));
  EXPECT_FALSE(log.Contains(log::Level::Warning, "already"));
}

TEST_F(StartupTest, ASecondInitializerDestroysItselfAndTheFirstKeepsItsData) {
  engine.scenes().LoadSceneImmediately(LoadingScreen::SCENE_NAME);
  ASSERT_TRUE(RunUntilGame());
  GameInitializer* first = GameInitializer::Instance();
  engine.CreateObject("SecondInitializer").AddComponent<ZenoRallyInitializer>();
  // The surplus initializer needs a frame to be removed, so the search for it comes after this
  // step.
  engine.RunFrame(FRAME_MICROS);
  EXPECT_EQ(engine.Find("SecondInitializer"), nullptr);
  EXPECT_EQ(GameInitializer::Instance(), first);
  ExpectStartedOnce();
}

TEST_F(StartupTest, BarWaitsBelowItsShareUntilTheServiceIsReadyThenFollowsTheSceneLoad) {
  // Holding the service at one half keeps the loading scene up, which RunFrames depends on.
  services.progress = 0.5f;
  engine.scenes().LoadSceneImmediately(LoadingScreen::SCENE_NAME);
  RunFrames(2 * 120);
  EXPECT_EQ(GameSceneProbe::created, 0);
  // With the service half ready, the bar may fill at most half of its share; the small addition
  // allows for rounding.
  EXPECT_LE(*std::max_element(fills.begin(), fills.end()), 0.5f * LoadingScreen::SERVICES_SHARE + 1e-6f);
  EXPECT_FALSE(GameInitializer::initialized);

  services.progress = 1.0f;
  // Drops the fills of the waiting phase, so the checks below judge only the part after the
  // service became ready.
  fills.clear();
  ASSERT_TRUE(RunUntilGame());
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  // Between the services' share and the full bar the fill moves with the scene load.
  bool followedLoad = std::any_of(fills.begin(), fills.end(), [](float f) {
    return f > LoadingScreen::SERVICES_SHARE + 1e-4f && f < 1.0f;
  });
  EXPECT_TRUE(followedLoad);
  // The last fill recorded before the game scene appears is a full bar.
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
  ExpectStartedOnce();
}

TEST_F(StartupTest, ServiceThatNeverFinishesDoesNotHangStartUp) {
  services.progress = 0.0f;
  engine.scenes().LoadSceneImmediately(LoadingScreen::SCENE_NAME);
  // The three extra seconds leave room for the scene load that follows once the wait has been
  // given up.
  ASSERT_TRUE(RunUntilGame(Init::SERVICES_TIMEOUT_SECONDS + 3));
  EXPECT_TRUE(log.Contains(log::Level::Error, "did not finish starting"));
  ExpectStartedOnce();
}

TEST_F(StartupTest, ServicesStartWithTheGameKeyEnglishAndNoSegmentThenShowTheBanner) {
  engine.scenes().LoadSceneImmediately(LoadingScreen::SCENE_NAME);
  ASSERT_TRUE(RunUntilGame());
  // Started once, by the first scene, and never again.
  Init::EnsureServicesStarted();
  // The comparison covers names, order and count, so a second Initialize from the call above would
  // show up as an extra entry.
  ASSERT_EQ(services.Names(), (std::vector<std::string>{"Initialize", "ShowBanner"}));
  EXPECT_EQ(services.calls[0].detail, Init::APPLICATION_KEY);
  EXPECT_EQ(services.calls[0].parameters["language"], "English");
  EXPECT_EQ(services.calls[0].parameters["segment"], -1);
}

}  // namespace
}  // namespace zeno
