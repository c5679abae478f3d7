#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/currency_ui.h"
#include "screens/hud_ui.h"
#include "screens/in_game_screen.h"
#include "screens/level_complete_screen.h"
#include "screens/main_menu.h"
#include "screens/menu_screen.h"
#include "screens_scene.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;
using State = GameLogic::GameState;

class GameUiFlowTest : public ScreensScene {};

// The whole way a player goes, by pressing what they would press: the start, the race with its HUD,
// the finish, the result and on to the next level.
TEST_F(GameUiFlowTest, StartRaceFinishAndGoOnByPressingButtons) {
  Load(540, 1170, true);
  ASSERT_EQ(State(), State::MainMenu);
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_FALSE(Shown("ProgressBar")) << "the race HUD shows over the menu";
  EXPECT_FALSE(Shown("ContinueButton"));
  EXPECT_FALSE(canvas().Press("ContinueButton"));

  // The autopilot's finger goes down on the start area and stays down into the race.
  for (int frame = 0; frame < 120 && State() == State::MainMenu; ++frame)
    Run(1);
  Run(30);
  EXPECT_EQ(State(), State::Gameplay);
  EXPECT_TRUE(MenuScreen::IsOpen("InGameScreen"));
  EXPECT_FALSE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_TRUE(Shown("ProgressBar"));
  EXPECT_TRUE(Shown("PlaceText"));
  EXPECT_TRUE(Shown("Keys"));
  EXPECT_TRUE(Shown("Coins"));

  const auto* fill = canvas().FindShown("Fill")->GetComponent<UiImage>();
  float progress = fill->fillAmount;
  for (int frame = 0; frame < 120 * 120 && State() == State::Gameplay; ++frame) {
    Run(1);
    EXPECT_GE(fill->fillAmount + 1e-4f, progress) << "the progress bar went back";
    progress = fill->fillAmount;
  }
  ASSERT_EQ(State(), State::LevelComplete) << "the race did not finish";
  EXPECT_GT(progress, 0.8f);
  EXPECT_TRUE(MenuScreen::IsOpen("LevelCompleteScreen"));
  EXPECT_FALSE(MenuScreen::IsOpen("InGameScreen"));
  // A practice race: a short screen with only the way on.
  EXPECT_FALSE(Shown("ContinueButton")) << "the finger that steered over the line could skip the result";
  Run(static_cast<int>(1.5 * 120));
  EXPECT_TRUE(Shown("PracticeContent"));
  EXPECT_FALSE(Shown("FinishContent"));

  GameLogic* first = The::gameLogic.get();
  ASSERT_TRUE(canvas().Press("ContinueButton"));
  EXPECT_FALSE(canvas().Press("ContinueButton")) << "a second press while fading out";
  ASSERT_TRUE(host->RunToMainMenu()) << "the next level never came";
  EXPECT_NE(The::gameLogic.get(), first);
  // After the first win the menu gives way to the rating question, once.
  Run(60);
  EXPECT_TRUE(MenuScreen::IsOpen(Var::gameSaveData.showedRateUs ? "RateUsScreen" : "MainMenu"));
}

// Every widget a player sees at the start of a race lies on the screen, and the pieces of the HUD
// never cover one another, on a tall and a shorter phone.
TEST_F(GameUiFlowTest, TheRaceHudFitsTwoPhoneScreensWithoutOverlaps) {
  struct Size {
    int width, height;
  };
  for (const Size& size : std::vector<Size>{{540, 1170}, {720, 1280}}) {
    Load(size.width, size.height);
    ASSERT_TRUE(host->StartRace());
    Run(60);
    UiCanvas& c = canvas();
    c.UpdateLayout();
    const glm::vec2 screen = c.size();
    const std::vector<const char*> pieces = {"ProgressBar", "PlaceText", "Keys", "Coins", "Gems"};
    std::vector<std::pair<glm::vec2, glm::vec2>> boxes;
    for (const char* name : pieces) {
      UiRect* rect = RectOf(name);
      ASSERT_NE(rect, nullptr) << name << " is not shown at " << size.width << "x" << size.height;
      glm::vec2 lo, hi;
      rect->CanvasBounds(lo, hi);
      EXPECT_GE(lo.x, 0) << name;
      EXPECT_GE(lo.y, 0) << name;
      EXPECT_LE(hi.x, screen.x) << name;
      EXPECT_LE(hi.y, screen.y) << name;
      boxes.emplace_back(lo, hi);
    }
    for (size_t a = 0; a < boxes.size(); ++a)
      for (size_t b = a + 1; b < boxes.size(); ++b) {
        const bool apart = boxes[a].second.x <= boxes[b].first.x || boxes[b].second.x <= boxes[a].first.x ||
                           boxes[a].second.y <= boxes[b].first.y || boxes[b].second.y <= boxes[a].first.y;
        EXPECT_TRUE(apart) << pieces[a] << " overlaps " << pieces[b] << " at " << size.width << "x"
                           << size.height;
      }
  }
}

}  // namespace
}  // namespace zeno
