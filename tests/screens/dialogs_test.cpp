#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/orvo_game_config.h"
#include "localization/orvo_localized_text.h"
#include "platform/app/system_shell.h"
#include "platform/input/input_event.h"
#include "platform/input/scripted_input.h"
#include "platform/services/offline_game_services.h"
#include "platform/time/time.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/duels_screen.h"
#include "screens/exit_game_screen.h"
#include "screens/main_menu.h"
#include "screens/menu_screen.h"
#include "screens/rate_us_screen.h"
#include "screens/star_controller.h"
#include "screens_scene.h"
#include "track/world.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;
using State = GameLogic::GameState;

class DialogsTest : public ScreensScene {
 protected:
  // The browser, as a test sees it.
  class RecordingShell : public SystemShell {
   public:
    std::vector<std::string> opened;

   protected:
    bool OpenWebPage(const std::string& address) override {
      opened.push_back(address);
      return true;
    }
  };

  void SetConfig(const char* key, const nlohmann::json& value) {
    OfflineGameServices& services = *host->offlineServices();
    nlohmann::json config = services.RemoteConfig();
    config[key] = value;
    services.SetRemoteConfig(config);
  }
  // The next menu, at a level where a rating is due.
  void ReachRateUs() {
    Var::gameSaveData.levelPack.overallLevel = 1;
    ASSERT_TRUE(host->Reload());
    engine().Provide<SystemShell>(&shell);
    Run(60);
    ASSERT_TRUE(MenuScreen::IsOpen("RateUsScreen"));
    EXPECT_FALSE(MenuScreen::IsOpen("MainMenu"));
    Run(60);
  }
  float NoThanksAlpha() { return MenuScreen::GetMenuScreen<RateUsScreen>()->noThanksButton->alpha; }

  void PressBack() {
    host->script().Push(InputEvent::KeyDown(KeyCode::Escape));
    host->script().Push(InputEvent::KeyUp(KeyCode::Escape));
    Run(2);
  }
  // A seasoned player's menu: the settings, and with them the debug menu, offered; no rating due.
  void SeasonedMenu() {
    Load();
    Var::GameSaveData& save = Var::gameSaveData;
    save.levelPack.tutorialLevel = 3;
    save.levelPack.overallLevel = 6;
    save.showedRateUs = true;
    save.Save();
    ASSERT_TRUE(host->Reload());
    engine().Provide<SystemShell>(&shell);
    Run(60);
    ASSERT_TRUE(MenuScreen::IsOpen("MainMenu"));
  }
  // As a tester reaches the duels panel: settings, the debug menu, its duels button.
  void OpenDuelsFromTheDebugMenu() {
    for (const char* button : {"SettingsButton", "DebugButton", "DebugOpenDuels"}) {
      ASSERT_TRUE(canvas().Press(button)) << button;
      Run(40);
    }
    ASSERT_TRUE(MenuScreen::IsOpen("DuelsScreen"));
  }
  RecordingShell shell;
  ExitGameScreen& Exit() { return *MenuScreen::GetMenuScreen<ExitGameScreen>(); }
  std::string SaveFileText() {
    std::ifstream in(folder->path() / Var::GameSaveData::FILE_NAME);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The back key in a race freezes it whatever scale was in force, and every way out gives that
// exact scale back: also after a second open, which must not take the frozen 0 for the scale to
// return to.
TEST_F(DialogsTest, TheExitDialogFreezesTheRaceAndGivesBackTheScaleInForce) {
  Load();
  ASSERT_TRUE(host->StartRace());
  Run(120);
  struct Case {
    float scale;
    const char* leaveBy;
  };
  for (const Case& c : {Case{1.0f, "ExitNoButton"}, Case{0.35f, "back key"}, Case{0.6f, "ExitNoButton"}}) {
    Time::SetTimeScale(c.scale);
    PressBack();
    ASSERT_TRUE(Exit().open);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(The::gameLogic->CurrentGameState(), State::Gameplay);
    EXPECT_TRUE(MenuScreen::IsOpen("InGameScreen")) << "the race's screen closed beneath the dialog";
    const float distance = The::player->transform().position().z;
    Run(60);
    EXPECT_EQ(The::player->transform().position().z, distance) << "the race ran on under the dialog";
    Exit().Open(true, true);
    if (std::string(c.leaveBy) == "back key")
      PressBack();
    else
      ASSERT_TRUE(canvas().Press(c.leaveBy));
    EXPECT_FALSE(Exit().open);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scale) << "left by " << c.leaveBy;
    EXPECT_FALSE(The::gameLogic->paused);
    Run(30);
  }
}

// A slow motion that was recovering when the dialog opened neither overrides the freeze nor leaves
// the slow scale behind for good.
TEST_F(DialogsTest, SlowMotionWaitsForTheDialogAndStillEnds) {
  Load();
  ASSERT_TRUE(host->StartRace());
  Run(60);
  The::world->SlowMotion(0.1f, 0.3f);
  Run(14);
  PressBack();
  ASSERT_TRUE(Exit().open);
  Run(120);
  EXPECT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(canvas().Press("ExitNoButton"));
  Run(120);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(The::world->slowMotionEnabled);
}

// Yes in a race: back to the main menu of a fresh scene, running.
TEST_F(DialogsTest, LeavingARaceGoesToTheMenuOfAFreshScene) {
  Load();
  ASSERT_TRUE(host->StartRace());
  Run(60);
  const GameLogic* race = The::gameLogic.get();
  PressBack();
  ASSERT_TRUE(canvas().Press("ExitYesButton"));
  ASSERT_TRUE(host->RunToMainMenu());
  EXPECT_NE(The::gameLogic.get(), race);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(host->quitRequested());
}

// Yes in the menu quits: the save is written on the way out and the host's loop ends.
TEST_F(DialogsTest, QuittingFromTheMenuWritesTheSaveAndEndsTheLoop) {
  Load();
  PressBack();
  ASSERT_TRUE(Exit().open);
  EXPECT_EQ(Exit().exitTitleText->text(), OrvoLocalizedText::GetLocalizedValue("exitTheGame"));
  Var::gameSaveData.keyCount = 2;
  ASSERT_TRUE(canvas().Press("ExitYesButton"));
  EXPECT_TRUE(host->quitRequested());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_NE(SaveFileText().find("\"keyCount\": 2"), std::string::npos) << SaveFileText();
  const std::int64_t before = host->app().framesRun();
  host->Run(0);
  EXPECT_LE(host->app().framesRun(), before + 1) << "the loop ran on after the quit";
}

// Asked once per save: the answer is kept in the file at once, the way out fades in only after a
// star, and the store stays closed for a "no thanks".
TEST_F(DialogsTest, RateUsIsAskedOncePerSaveAndTheWayOutFollowsTheFirstStar) {
  Load();
  ReachRateUs();
  EXPECT_NE(SaveFileText().find("\"showedRateUs\": true"), std::string::npos);
  EXPECT_FALSE(Shown("RateButton"));
  EXPECT_FALSE(canvas().Press("RateNoThanksButton")) << "skipped before any star";
  ASSERT_TRUE(canvas().Press("Star3"));
  EXPECT_TRUE(Shown("RateButton"));
  const StarController& row = *MenuScreen::GetMenuScreen<RateUsScreen>()->starController;
  std::vector<Color> looks;
  for (const Ref<Star>& star : row.stars)
    looks.push_back(star->myImage->color);
  EXPECT_EQ(looks,
            (std::vector<Color>{row.fullStar, row.fullStar, row.pressedStar, row.emptyStar, row.emptyStar}));
  Run(120);
  ASSERT_TRUE(canvas().Press("Star5"));
  Run(60);
  EXPECT_EQ(NoThanksAlpha(), 0) << "the way out showed before its wait";
  Run(240);
  EXPECT_EQ(NoThanksAlpha(), 1);
  ASSERT_TRUE(canvas().Press("RateNoThanksButton"));
  Run(60);
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_FALSE(MenuScreen::IsOpen("RateUsScreen"));
  EXPECT_TRUE(shell.opened.empty());

  ASSERT_TRUE(host->Reload());
  Run(120);
  EXPECT_FALSE(MenuScreen::IsOpen("RateUsScreen")) << "asked twice";
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
}

// Only more stars than the configured threshold send the player to the store page.
TEST_F(DialogsTest, TheStorePageOpensOnlyAboveTheStarThreshold) {
  struct Case {
    int threshold;
    const char* star;
    bool opens;
  };
  Load();
  for (const Case& c : {Case{0, "Star1", true}, Case{3, "Star3", false}, Case{3, "Star4", true}}) {
    SetConfig("rate_us_stars", c.threshold);
    Var::gameSaveData.showedRateUs = false;
    shell.opened.clear();
    ReachRateUs();
    ASSERT_TRUE(canvas().Press(c.star));
    ASSERT_TRUE(canvas().Press("RateButton"));
    EXPECT_EQ(shell.opened, c.opens ? std::vector<std::string>{OrvoGameConfig::Current().storePageAddress}
                                    : std::vector<std::string>{})
        << c.star << " against " << c.threshold;
    EXPECT_FALSE(canvas().Press("RateButton")) << "rated twice";
    Run(240);
    EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  }
}

// The duels panel has no button of its own on a player's menu; it takes the menu's place while open
// and gives it back through its back button and the back key alike.
TEST_F(DialogsTest, TheDuelsPanelStandsInForTheMenuAndGivesItBack) {
  ASSERT_NO_FATAL_FAILURE(SeasonedMenu());
  EXPECT_FALSE(Shown("DuelButton"));
  ASSERT_NO_FATAL_FAILURE(OpenDuelsFromTheDebugMenu());
  EXPECT_FALSE(MenuScreen::IsOpen("OptionsScreen"));
  EXPECT_FALSE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_FALSE(Shown("DebugPanel")) << "the debug panel covers the duels";
  EXPECT_TRUE(Shown("Gems")) << "the first visits' gems fly to a hidden counter";
  ASSERT_TRUE(canvas().Press("DuelsBackButton"));
  Run(40);
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_FALSE(MenuScreen::IsOpen("DuelsScreen"));

  // The menu's own way in, its button hidden; then out by the back key.
  ui().mainMenu->DuelsButton();
  Run(40);
  EXPECT_TRUE(MenuScreen::IsOpen("DuelsScreen"));
  EXPECT_FALSE(MenuScreen::IsOpen("MainMenu"));
  PressBack();
  Run(40);
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_FALSE(MenuScreen::IsOpen("DuelsScreen"));
  EXPECT_FALSE(Exit().open) << "the back key asked to quit instead of leaving the panel";
}

// Each button of the panel opens its own page and pays once; a page visited before (in the settings,
// in another run) shows and pays nothing, and coming back to the panel finds every page visited.
TEST_F(DialogsTest, TheDuelsPagesOpenTheirAddressesAndPayOnlyTheFirstVisit) {
  ASSERT_NO_FATAL_FAILURE(SeasonedMenu());
  using Save = Var::GameSaveData;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  struct Case {
    std::string button;
    bool Save::*visited;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"StudioFacebookButton", &Save::brekkoFacebookVisited, config.brekkoFacebookAddress},
      {"StudioInstagramButton", &Save::brekkoInstagramVisited, config.brekkoInstagramAddress},
      {"PublisherFacebookButton", &Save::hollinFacebookVisited, config.hollinFacebookAddress},
      {"PublisherInstagramButton", &Save::hollinInstagramVisited, config.hollinInstagramAddress},
  };
  Var::gameSaveData.hollinInstagramVisited = true;
  const int gems = config.gemsForSocialVisit;
  ASSERT_GT(gems, 0);
  const auto gemsLabel = [&](const Case& c) {
    GameObject* label = canvas().FindShown("DuelsScreen/" + c.button + "Cell/Gems");
    return label ? label->GetComponent<UiText>() : nullptr;
  };
  const auto pressAll = [&] {
    for (const Case& c : cases)
      ASSERT_TRUE(canvas().Press("DuelsScreen/" + c.button)) << c.button;
    Run(600);
  };

  ASSERT_NO_FATAL_FAILURE(OpenDuelsFromTheDebugMenu());
  for (const Case& c : cases) {
    const UiText* label = gemsLabel(c);
    const bool visited = Var::gameSaveData.*c.visited;
    EXPECT_EQ(label == nullptr, visited) << c.button;
    if (label) {
      EXPECT_NE(label->text().find(std::to_string(gems)), std::string::npos) << label->text();
    }
  }
  const double before = Var::gameSaveData.GetCurrency(CurrencyType::Gems);
  ASSERT_NO_FATAL_FAILURE(pressAll());
  std::vector<std::string> addresses;
  for (const Case& c : cases) {
    addresses.push_back(c.address);
    EXPECT_TRUE(Var::gameSaveData.*c.visited) << c.button;
    EXPECT_EQ(gemsLabel(c), nullptr) << c.button;
  }
  EXPECT_EQ(shell.opened, addresses);
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems) - before, 3 * gems);
  EXPECT_NE(SaveFileText().find("\"brekkoFacebookVisited\": true"), std::string::npos);

  ASSERT_TRUE(canvas().Press("DuelsBackButton"));
  Run(40);
  ui().mainMenu->DuelsButton();
  Run(40);
  for (const Case& c : cases)
    EXPECT_EQ(gemsLabel(c), nullptr) << c.button << " offers its gems again";
  ASSERT_NO_FATAL_FAILURE(pressAll());
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems) - before, 3 * gems) << "paid twice";
}

}  // namespace
}  // namespace zeno
