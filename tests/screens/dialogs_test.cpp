#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "localization/orvo_localized_text.h"
#include "platform/input/input_event.h"
#include "platform/input/scripted_input.h"
#include "platform/time/time.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/exit_game_screen.h"
#include "screens/menu_screen.h"
#include "screens_scene.h"
#include "track/world.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;
using State = GameLogic::GameState;

class DialogsTest : public ScreensScene {
 protected:
  void PressBack() {
    host->script().Push(InputEvent::KeyDown(KeyCode::Escape));
    host->script().Push(InputEvent::KeyUp(KeyCode::Escape));
    Run(2);
  }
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

}  // namespace
}  // namespace zeno
