#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/storage/storage.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"
#include "platform/ui/ui_text.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/debug_menu.h"
#include "screens/hud_ui.h"
#include "screens/level_screen_shots.h"
#include "screens/level_time_counter_ui.h"
#include "screens/menu_screen.h"
#include "screens/move_object_tool.h"
#include "screens/secret_menu.h"
#include "screens_scene.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;

class DeveloperPanelsTest : public ScreensScene {
 protected:
  void SetUp() override { ResetDeveloperSwitches(); }
  void TearDown() override {
    ScreensScene::TearDown();
    ResetDeveloperSwitches();
  }
  static void ResetDeveloperSwitches() {
    SecretMenu::ResetStatics();
    HudUI::showReadouts = false;
    LevelTimeCounterUI::shown = false;
    LevelScreenShots::takingScreenShots = false;
    LevelScreenShots::taken = 0;
  }
  nlohmann::json SaveFile() {
    std::ifstream in(folder->path() / Var::GameSaveData::FILE_NAME);
    return nlohmann::json::parse(in, nullptr, false);
  }
  double SavedBalance(int type) {
    const nlohmann::json save = SaveFile();
    for (const auto& entry : save["currency"])
      if (entry["currencyType"] == type) return entry["amount"].get<double>();
    return 0;
  }
  DebugMenu& Debug() {
    DebugMenu& menu = *MenuScreen::GetMenuScreen<DebugMenu>();
    menu.Enable();
    return menu;
  }
};

// The hidden panel opens on the 12th tap, and every later one, with the build's record.
TEST_F(DeveloperPanelsTest, TheSecretPanelOpensOnTheTwelfthTap) {
  Load();
  for (int tap = 1; tap <= 11; ++tap) {
    SecretMenu::Click();
    EXPECT_FALSE(Shown("SecretPanel")) << "tap " << tap;
  }
  SecretMenu::Click();
  ASSERT_TRUE(Shown("SecretPanel"));
  const std::string text = canvas().FindShown("VersionText")->GetComponent<UiText>()->text();
  EXPECT_EQ(text.rfind("Version:\nDate: ", 0), 0u) << text;
  EXPECT_NE(text.find("\nSettings version: 1\nLast run fps: 0.00\nLast run critical fps: 0"),
            std::string::npos)
      << text;
  ASSERT_TRUE(canvas().Press("SecretClose"));
  SecretMenu::Click();
  EXPECT_TRUE(Shown("SecretPanel"));
}

// The race's frame rate is of the real clock, whatever the game's clock and time scale do, and
// the totals run on over the races of one run of the application.
TEST_F(DeveloperPanelsTest, TheRaceFrameRateReadsTheRealClockAcrossRaces) {
  SecretMenu::StartFpsCount();
  SecretMenu::StopFpsCount();
  EXPECT_EQ(SecretMenu::lastRunFps, 0) << "no time measured is no frame rate";

  Load();
  VirtualClock slow;
  slow.SetStepMicros(50'000);
  SecretMenu::instance->clock = &slow;
  ASSERT_TRUE(host->StartRace());
  EXPECT_TRUE(SecretMenu::inRun);
  Time::SetTimeScale(0.5f);
  Run(60);
  Time::SetTimeScale(1);
  The::gameLogic->LevelFinished();
  EXPECT_FALSE(SecretMenu::inRun);
  EXPECT_NEAR(SecretMenu::lastRunFps, 20, 0.01);
  EXPECT_GE(SecretMenu::criticalFPSCount, 30) << "20 frames a second is under the critical 30";

  // A second race at 100 frames a second, as long in frames: the average is over both.
  const float frames = SecretMenu::frameCount;
  VirtualClock fast;
  fast.SetStepMicros(10'000);
  SecretMenu::instance->clock = &fast;
  SecretMenu::StartFpsCount();
  Run(static_cast<int>(frames) + 1);
  SecretMenu::StopFpsCount();
  EXPECT_NEAR(SecretMenu::lastRunFps, 2 * frames / (frames * 0.05f + frames * 0.01f), 0.5);
}

// Each cheat does what its label says to the save, saved or not as the panel promises.
TEST_F(DeveloperPanelsTest, EachDebugButtonChangesTheSaveAsItSays) {
  Load();
  const double coins = Var::gameSaveData.GetCurrency(CurrencyType::Coins);
  const double gems = Var::gameSaveData.GetCurrency(CurrencyType::Gems);
  Debug();
  ASSERT_TRUE(canvas().Press("DebugAddCoins"));
  EXPECT_EQ(SavedBalance(0), coins + DebugMenu::ADDED_COINS);
  ASSERT_TRUE(canvas().Press("DebugAddGems"));
  EXPECT_EQ(SavedBalance(1), gems + DebugMenu::ADDED_GEMS);
  ASSERT_TRUE(canvas().Press("DebugAddKeys"));
  EXPECT_EQ(Var::gameSaveData.keyCount, DebugMenu::KEYS);
  EXPECT_EQ(SaveFile()["keyCount"], 0) << "the keys are not saved by themselves";

  const int level = Var::gameSaveData.levelPack.overallLevel;
  // A weak handle: it reads null once the scene it came from is gone (a new scene's object may
  // well take the same address).
  Ref<GameLogic> scene = The::gameLogic.get();
  ASSERT_TRUE(canvas().Press("DebugSkipLevel"));
  ASSERT_TRUE(host->RunToMainMenu());
  EXPECT_EQ(scene.get(), nullptr) << "the scene was not built again";
  EXPECT_EQ(SaveFile()["levelPack"]["overallLevel"], level + 1);

  Debug();
  scene = The::gameLogic.get();
  ASSERT_TRUE(canvas().Press("DebugRestart"));
  ASSERT_TRUE(host->RunToMainMenu());
  EXPECT_EQ(scene.get(), nullptr) << "the scene was not built again";
  EXPECT_EQ(SaveFile()["levelPack"]["overallLevel"], level + 1) << "a restart changed the save";

  Debug();
  ASSERT_TRUE(canvas().Press("DebugResetSave"));
  ASSERT_TRUE(host->RunToMainMenu());
  EXPECT_EQ(SaveFile()["levelPack"]["overallLevel"], 0);
  EXPECT_EQ(SavedBalance(0), 0);
}

// The developer read-outs stay off a player's screen until the debug menu turns them on, and the
// frame-rate overlay likewise.
TEST_F(DeveloperPanelsTest, DeveloperReadoutsAreOffUntilTurnedOn) {
  Load();
  Renderer& renderer = *engine().Get<Renderer>();
  EXPECT_FALSE(renderer.showFrameRate());
  ASSERT_TRUE(host->StartRace());
  Run(30);
  EXPECT_FALSE(Shown("DebugContent"));
  EXPECT_FALSE(Shown("LevelTimeCounter"));
  Debug();
  for (const char* button : {"DebugToggleReadouts", "DebugToggleTimer", "DebugToggleFps"})
    ASSERT_TRUE(canvas().Press(button)) << button;
  EXPECT_TRUE(Shown("DebugContent"));
  EXPECT_TRUE(Shown("LevelTimeCounter"));
  EXPECT_TRUE(renderer.showFrameRate());
  ASSERT_TRUE(canvas().Press("DebugSwitchVehicle"));
  EXPECT_FALSE(Debug().vehicleTypeText->text().empty()) << "the new vehicle is not named";
  ASSERT_TRUE(canvas().Press("DebugClose"));
  EXPECT_FALSE(Shown("DebugPanel"));
}

// Only a debug build, or a testers' release build switched on remotely, ever shows the cheats.
TEST(DebugMenuRuleTest, APlayersReleaseBuildNeverShowsTheCheats) {
  struct Case {
    bool debugBuild, developmentBuild;
    int enableDebugMenu;
    bool allowed;
  };
  for (const Case& c : {Case{true, true, 0, true}, Case{false, false, 1, false}, Case{false, true, 0, false},
                        Case{false, true, 1, true}})
    EXPECT_EQ(DebugMenu::AllowedIn(c.debugBuild, c.developmentBuild, c.enableDebugMenu), c.allowed)
        << c.debugBuild << c.developmentBuild << c.enableDebugMenu;
}

// A level's name becomes a file name that cannot leave the screenshot folder or fail to be one.
TEST(LevelScreenShotsTest, FileNamesKeepToSafeCharactersInsideTheDataFolder) {
  struct Case {
    std::string level;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"Level 3 generated Desert", "Level_3_generated_Desert"},
      {"../../etc/passwd", "etc_passwd"},
      {"C:\\Windows\\win.ini", "C_Windows_win_ini"},
      {"  ", "level"},
      {"", "level"},
      {"Wüste: Tal*?", "W_ste_Tal"},
      {std::string(200, 'a'), std::string(LevelScreenShots::MAX_NAME_LENGTH, 'a')},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelScreenShots::SafeFileName(c.level), c.file) << c.level;
  const std::filesystem::path folder = storage::DataPath(LevelScreenShots::FOLDER);
  const std::filesystem::path file = LevelScreenShots::PathFor("../../x");
  EXPECT_EQ(file.parent_path(), folder);
  EXPECT_EQ(file.filename(), "x.png");
}

// Without a picture to take (headless draws nothing) the series ends at once instead of running
// through the levels.
TEST_F(DeveloperPanelsTest, ScreenshotsWithoutAPictureStopTheSeries) {
  Load();
  LevelScreenShots& shots = *engine().FindComponent<LevelScreenShots>(true);
  shots.screenShotCount = 3;
  const int level = Var::gameSaveData.levelPack.overallLevel;
  shots.StartMakingScreenShots();
  for (int frame = 0; frame < 1000 && LevelScreenShots::takingScreenShots; ++frame)
    Run(1);
  EXPECT_FALSE(LevelScreenShots::takingScreenShots);
  EXPECT_EQ(LevelScreenShots::taken, 0);
  EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, level);
}

TEST(MoveObjectToolTest, MovesEveryObjectStillThereByTheOffset) {
  Engine engine;
  GameObject& a = engine.CreateObject("A");
  GameObject& b = engine.CreateObject("B");
  GameObject& gone = engine.CreateObject("Gone");
  a.transform().SetPosition({1, 2, 3});
  MoveObjectTool& tool = engine.CreateObject("Tool").AddComponent<MoveObjectTool>();
  tool.transforms = {&a, &b, &gone};
  tool.moveAmount = {0, 5, -1};
  engine.DestroyImmediate(gone);
  tool.MoveObject();
  tool.MoveObject();
  EXPECT_EQ(a.transform().position(), glm::vec3(1, 12, 1));
  EXPECT_EQ(b.transform().position(), glm::vec3(0, 10, -2));
}

}  // namespace
}  // namespace zeno
