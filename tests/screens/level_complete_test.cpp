#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_selectable.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/level_complete_screen.h"
#include "screens/menu_screen.h"
#include "screens_scene.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;
using Outcome = GameServices::AdOutcome;
using State = GameLogic::GameState;

class LevelCompleteTest : public ScreensScene {
 protected:
  // A regular race (or the bonus level) from the save as given, finished at once in its start place.
  void FinishRace(bool bonus, int experience = 0, const nlohmann::json& tunables = nlohmann::json::object()) {
    Load();
    Tune(tunables);
    Var::GameSaveData& save = Var::gameSaveData;
    save.levelPack.tutorialLevel = 3;
    save.levelPack.overallLevel = 5;
    save.transitionLevelActive = bonus;
    // The rating was asked for already: the menu stays up.
    save.showedRateUs = true;
    save.experience = experience;
    // No daily multiplier: a race is worth the configured amount.
    save.rewardProgressMultiplier.clear();
    save.Save();
    ASSERT_TRUE(host->Reload());
    ASSERT_TRUE(host->StartRace());
    // Without item prizes the reward is the gem pouch.
    if (ResourceManager* resources = The::resources.get(); resources && withoutItemPrizes)
      resources->rewardItems.clear();
    Run(10);
    gemsBefore = save.GetCurrency(CurrencyType::Gems);
    coinsBefore = save.GetCurrency(CurrencyType::Coins);
    The::gameLogic->finishThrowTime = false;
    The::gameLogic->LevelFinished();
    ASSERT_EQ(State(), State::LevelComplete);
    screen = MenuScreen::GetMenuScreen<LevelCompleteScreen>();
    ASSERT_NE(screen, nullptr);
  }

  bool withoutItemPrizes = false;

  // Changes some tunables of the running configuration.
  void Tune(const nlohmann::json& changes) {
    OfflineGameServices& services = *host->offlineServices();
    nlohmann::json config = services.RemoteConfig();
    config.update(changes);
    services.SetRemoteConfig(config);
  }

  bool Pressable(const char* name) {
    GameObject* object = canvas().FindShown(name);
    const UiSelectable* widget = object ? object->GetComponent<UiSelectable>() : nullptr;
    return widget && widget->interactable;
  }

  // Presses what a player would, as it comes up, until the screen moves on: each advert offer once
  // when taking them, else the way on. Returns the buttons pressed.
  std::vector<std::string> PlayThrough(bool takeAdverts, double maxSeconds = 60) {
    std::vector<std::string> pressed;
    for (int frame = 0; frame < maxSeconds * 120 && !screen->movedOn(); ++frame) {
      Run(1);
      if (host->offlineServices()->advertShowing()) continue;
      bool done = false;
      if (takeAdverts)
        for (const char* offer : {"GetRewardButton", "MoreGemsButton", "DoubleButton", "BonusLevelAdButton"})
          if (!done && std::find(pressed.begin(), pressed.end(), offer) == pressed.end() &&
              Pressable(offer)) {
            EXPECT_TRUE(canvas().Press(offer)) << offer;
            pressed.emplace_back(offer);
            done = true;
          }
      for (const char* way : {"NoThanksButton", "ContinueButton"})
        if (!done && Pressable(way)) {
          EXPECT_TRUE(canvas().Press(way)) << way;
          pressed.emplace_back(way);
          done = true;
        }
    }
    return pressed;
  }

  LevelCompleteScreen* screen = nullptr;
  double gemsBefore = 0;
  double coinsBefore = 0;
};

// A whole pass of the screen after a regular race, for each advert outcome: the race's gems always,
// the advert's gems and the doubled experience only for a watched advert; then on to the next race.
TEST_F(LevelCompleteTest, PaysTheRaceAndPaysAdvertsOnlyWhenWatchedThenPlaysTheNextRace) {
  for (const Outcome outcome : {Outcome::Watched, Outcome::Skipped, Outcome::Unavailable}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    ASSERT_NO_FATAL_FAILURE(FinishRace(false));
    host->offlineServices()->SetAdOutcome(outcome);
    const OrvoGameConfig& config = OrvoGameConfig::Current();
    const int place = screen->place();
    const int raceGems = Var::GetRaceGemReward(place);
    const int xp = Var::GetRaceXPReward();
    // Watched, not compared by address: the next race's logic may take the freed one's place.
    const Ref<GameLogic> race = The::gameLogic;
    const std::vector<std::string> pressed = PlayThrough(true);
    ASSERT_TRUE(screen->movedOn());
    EXPECT_EQ(screen->nextScreen(), "nextRace");
    const bool watched = outcome == Outcome::Watched;
    // A skipped advert was tried and declined; one never ready could not be pressed.
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "MoreGemsButton"),
              outcome == Outcome::Unavailable ? 0 : 1);
    const double gems = Var::gameSaveData.GetCurrency(CurrencyType::Gems) - gemsBefore;
    EXPECT_EQ(gems, raceGems + (watched ? config.gemsForAdLevelCompleteCount : 0));
    EXPECT_EQ(Var::gameSaveData.experience, (watched ? 2 : 1) * xp);
    EXPECT_EQ(screen->experienceGiven(), (watched ? 2 : 1) * xp);
    ASSERT_TRUE(host->RunToMainMenu());
    EXPECT_EQ(race.get(), nullptr) << "the next race was not built";
    EXPECT_NE(The::gameLogic.get(), nullptr);
  }
}

// After the bonus level: the collected coins and the base amount, and five times that for an advert.
TEST_F(LevelCompleteTest, TheBonusLevelPaysItsCoinsAndFiveTimesThemForAnAdvert) {
  for (const bool take : {false, true}) {
    SCOPED_TRACE(take);
    ASSERT_NO_FATAL_FAILURE(FinishRace(true));
    const double base = The::player->coins + OrvoGameConfig::Current().bonusBaseAdReward;
    PlayThrough(take);
    ASSERT_TRUE(screen->movedOn());
    EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins) - coinsBefore, take ? 6 * base : base);
    EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems), gemsBefore)
        << "the bonus level pays no gems";
  }
}

// Experience 15 of a goal of 20: a race worth 10 fills the bar, offers the prize and drops the
// surplus; one worth 4 stops at 95 %. A watched advert hands the prize over exactly once.
TEST_F(LevelCompleteTest, TheBarReachesThePrizeWhichAnAdvertGrantsOnce) {
  withoutItemPrizes = true;
  struct Case {
    int reward;
    bool prize;
    int progress;
    int saved;
  };
  for (const Case& c : std::vector<Case>{{10, true, 100, 0}, {4, false, 95, 19}}) {
    SCOPED_TRACE(c.reward);
    ASSERT_NO_FATAL_FAILURE(FinishRace(
        false, 15,
        {{"rewardGoal", 20}, {"progressDefaultRewardAmount", c.reward}, {"progressRewardDoubleEnabled", 0}}));
    const int levelBefore = Var::gameSaveData.xpLevel;
    std::vector<std::string> pressed = PlayThrough(true);
    ASSERT_TRUE(screen->movedOn());
    EXPECT_EQ(static_cast<int>(std::lround(screen->shownProgress() * 100)), c.progress);
    EXPECT_EQ(Var::gameSaveData.experience, c.saved);
    EXPECT_EQ(Var::gameSaveData.xpLevel, levelBefore + (c.prize ? 1 : 0));
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "GetRewardButton"), c.prize ? 1 : 0);
    EXPECT_EQ(screen->rewardCollected(), c.prize);
    // No items in the prize list: the prize is the gem pouch, paid on top of the race and its advert.
    const double gems = Var::gameSaveData.GetCurrency(CurrencyType::Gems) - gemsBefore;
    const double expected = Var::GetRaceGemReward(screen->place()) +
                            OrvoGameConfig::Current().gemsForAdLevelCompleteCount + (c.prize ? 100 : 0);
    EXPECT_EQ(gems, expected);
  }
}

}  // namespace
}  // namespace zeno

namespace zeno {
namespace {

// Which prize a fresh bar offers: the next one never offered or owned; once all were offered, the
// first declined one again (the offered list is kept: the shop's advert unlocks read it); the gem
// pouch when nothing is left or the experience level calls for it.
TEST(LevelCompletePrize, TheNextPrizeIsTheFirstNotOfferedThenTheFirstDeclined) {
  using List = std::vector<std::string>;
  const List items{"Kart", "Rocket", "Ninja"};
  struct Case {
    List offered, vehicles, riders;
    bool forceGems;
    std::string prize;
  };
  for (const Case& c : std::vector<Case>{
           {{}, {}, {}, false, "Kart"},
           {{"Kart"}, {}, {}, false, "Rocket"},
           {{}, {"Kart"}, {"Rocket"}, false, "Ninja"},
           {{"Kart", "Rocket", "Ninja"}, {"Kart"}, {}, false, "Rocket"},
           {{"Kart", "Rocket"}, {"Kart", "Rocket"}, {"Ninja"}, false, ""},
           {{}, {}, {}, true, ""},
       }) {
    EXPECT_EQ(LevelCompleteScreen::ChoosePrize(items, c.offered, c.vehicles, c.riders, c.forceGems), c.prize);
  }
}

// The bar's fraction, also for remote goals of nothing, which must not make it NaN.
TEST(LevelCompletePrize, TheBarFractionIsClampedAndAGoalOfNothingShowsFull) {
  struct Case {
    double value;
    int goal;
    float fraction;
  };
  for (const Case& c : std::vector<Case>{
           {15, 20, 0.75f}, {25, 20, 1}, {-5, 20, 0}, {0, 0, 1}, {10, -3, 1}, {std::nan(""), 20, 0}}) {
    const float f = LevelCompleteScreen::ProgressFraction(c.value, c.goal);
    EXPECT_FALSE(std::isnan(f));
    EXPECT_FLOAT_EQ(f, c.fraction) << c.value << " of " << c.goal;
  }
}

}  // namespace
}  // namespace zeno
