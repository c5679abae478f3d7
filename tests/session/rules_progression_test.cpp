/*
 * Checks the progression rules behind Var: where a win moves the player, how rhythm bags and daily
 * multipliers refill, and how skill, upgrades, prices and rewards are worked out. A test writes
 * its starting state straight into the shared Var::gameSaveData through the fixture's save
 * reference, sets remote values with Configure where a rule needs particular ones, calls the rule
 * and compares the fields afterwards. Several tests also read SaveData.json back, so a rule that
 * changes memory without saving fails. Many loop over a table of cases, and whatever the loop does
 * not reset carries into the next row. Rules that read registry lists run in a fixture that adds a
 * small scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "platform/services/recording_services.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "session/var_rules.h"
#include "support/fresh_save_folder.h"
#include "track/track.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Keeps the day still at 10 March 2024 unless a test assigns today, so day comparisons do not
// depend on the machine's clock or time zone.
class FixedCalendar : public CalendarClock {
 public:
  std::chrono::year_month_day today{2024y / 3 / 10};
  std::int64_t UtcNowTicks() override { return UNIX_EPOCH_TICKS; }
  std::chrono::year_month_day LocalToday() override { return today; }
};

// A fresh progress record in a data folder of its own, remote values set per test, a fixed calendar.
class RulesTest : public testing::Test {
 protected:
  // The installed pointers refer to members of this fixture, which exist by now because gtest
  // calls SetUp after construction.
  void SetUp() override {
    GameServices::Install(&services);
    Var::SetCalendarClock(&calendar);
    // The counter is static and outlives a test, so wins from an earlier test would otherwise be
    // counted in this one.
    GameLogic::levelsCompletedInSession = 0;
  }
  // Runs before the fixture's members are destroyed, so neither global is left pointing at a dead
  // calendar or service object.
  void TearDown() override {
    Var::SetCalendarClock(nullptr);
    GameServices::Install(nullptr);
  }
  void Configure(nlohmann::json values) { services.SetConfig(std::move(values)); }
  // What the progress file on disk holds.
  nlohmann::json SavedFile() const {
    // With no file the result is an empty object, so a lookup yields null and the comparison fails
    // instead of the parse throwing.
    return nlohmann::json::parse(storage::ReadFile(folder / "SaveData.json").value_or("{}"));
  }

  // Must stay declared before folder: members are initialised in declaration order and folder
  // refers to the path held by this object.
  testing_support::FreshSaveFolder fresh{"zeno-rules"};
  const fs::path& folder = fresh.path();
  RecordingGameServices services;
  FixedCalendar calendar;
  // An alias, not a copy: what a test writes here is what the rules read, and their results show
  // up here without reloading.
  Var::GameSaveData& save = Var::gameSaveData;
};

// ---------------------------------------------------------------- level advance

class Place {
 public:
  int stage;
  bool bonus;
  int environment;
  int overall;
  // Lets gtest compare whole vectors of places, so one check covers the full path of a case.
  bool operator==(const Place&) const = default;
};

// gtest finds this by argument lookup, so it has to stay in the same namespace as Place.
void PrintTo(const Place& p, std::ostream* os) {
  *os << "{stage " << p.stage << ", bonus " << p.bonus << ", env " << p.environment << ", overall "
      << p.overall << "}";
}

class AdvanceCase {
 public:
  std::string name;
  int stageCount;
  int bonusLevelEnabled;
  int environmentCount;
  Place start;
  // The expected place after the first win, the second and so on. Its length also sets how many
  // wins the test plays.
  std::vector<Place> afterEachWin;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelAdvanceTest : public RulesTest, public testing::WithParamInterface<AdvanceCase> {};

// Wins are played one after another on the same record, so a place depends on those before it. In
// the first case overall goes 1, 2, 2, 3: the third win ends the last stage and opens the bonus
// level without raising it, and winning the bonus raises it and moves to environment 1, stage 0.
TEST_P(LevelAdvanceTest, MovesThroughStagesBonusLevelsAndEnvironments) {
  const AdvanceCase& c = GetParam();
  Configure({{"environmentStageCount", c.stageCount}, {"bonusLevelEnabled", c.bonusLevelEnabled}});
  save.environmentStageId = c.start.stage;
  save.transitionLevelActive = c.start.bonus;
  save.environmentId = c.start.environment;
  save.levelPack.overallLevel = c.start.overall;
  // The tutorial count, rhythms and content level keep their defaults, so only stages, bonus
  // levels and environments are under test.
  Var::ProgressionInputs inputs;
  inputs.environmentCount = c.environmentCount;

  std::vector<Place> seen;
  for (size_t i = 0; i < c.afterEachWin.size(); ++i) {
    Var::AdvanceLevel(inputs);
    seen.push_back({save.environmentStageId, save.transitionLevelActive, save.environmentId,
                    save.levelPack.overallLevel});
  }
  EXPECT_EQ(seen, c.afterEachWin);
  // Bonus wins count here although entering the bonus does not raise overallLevel: the first case
  // ends with 4 session wins but an overall level of 3.
  EXPECT_EQ(GameLogic::levelsCompletedInSession, static_cast<int>(c.afterEachWin.size()));
  EXPECT_EQ(SavedFile()["levelPack"]["overallLevel"], save.levelPack.overallLevel);
}

// The lambda at the end turns the case name into part of the test name, so names must be unique
// and hold only letters, digits and underscores. A stage count of 0 is expected to act like 1, and
// an environment count of 0 to stay on environment 0 without dividing by it.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelAdvanceTest,
    testing::Values(
        AdvanceCase{"ThreeStagesThenBonusThenNextEnvironment",
                    3,
                    1,
                    2,
                    {0, false, 0, 0},
                    {{1, false, 0, 1}, {2, false, 0, 2}, {2, true, 0, 2}, {0, false, 1, 3}}},
        AdvanceCase{"NoBonusLevelGoesStraightOn",
                    3,
                    0,
                    2,
                    {0, false, 0, 0},
                    {{1, false, 0, 1}, {2, false, 0, 2}, {0, false, 1, 3}}},
        AdvanceCase{"OneStageEndsEveryEnvironmentAndWraps",
                    1,
                    0,
                    2,
                    {0, false, 0, 0},
                    {{0, false, 1, 1}, {0, false, 0, 2}, {0, false, 1, 3}}},
        AdvanceCase{
            "BonusAfterTheLastEnvironmentWrapsToTheFirst", 3, 1, 3, {2, true, 2, 8}, {{0, false, 0, 9}}},
        AdvanceCase{"NoEnvironmentsStayOnTheFirst", 1, 0, 0, {0, false, 0, 0}, {{0, false, 0, 1}}},
        AdvanceCase{
            "BadStageCountStillAdvances", 0, 0, 2, {0, false, 0, 0}, {{0, false, 1, 1}, {0, false, 0, 2}}}),
    [](const auto& param) { return param.param.name; });

// The steps are consecutive wins on one record, not separate cases. With two tutorials, wins one
// and two pay 150 coins each, and the second also sets allTutorialsFinished. The third pays
// nothing, leaves tutorialLevel at 2 and starts basicLevel.
TEST_F(RulesTest, TutorialWinsPayCoinsUntilTheLastThenCountBasicLevels) {
  Var::ProgressionInputs inputs;
  inputs.environmentCount = 4;
  inputs.tutorialLevelCount = 2;
  class Step {
   public:
    int tutorialLevel;
    bool allFinished;
    int basicLevel;
    double coins;
  };
  const std::vector<Step> expected{{1, false, 0, 150}, {2, true, 0, 300}, {2, true, 1, 300}};
  for (const Step& step : expected) {
    Var::AdvanceLevel(inputs);
    EXPECT_EQ(save.levelPack.tutorialLevel, step.tutorialLevel);
    EXPECT_EQ(save.levelPack.allTutorialsFinished, step.allFinished);
    EXPECT_EQ(save.levelPack.basicLevel, step.basicLevel);
    EXPECT_EQ(save.GetCurrency(CurrencyType::Coins), step.coins);
  }
}

// Five tutorials are still open, so an ordinary win would advance one and pay coins. With the
// bonus flag set, the win goes to bonusLevel alone, yet still clears the losing streak.
TEST_F(RulesTest, FinishingABonusLevelLeavesTutorialsAndBasicLevelsAlone) {
  save.transitionLevelActive = true;
  save.levelPack.lostInARow = 3;
  Var::ProgressionInputs inputs;
  inputs.environmentCount = 2;
  inputs.tutorialLevelCount = 5;
  Var::AdvanceLevel(inputs);
  EXPECT_EQ(save.levelPack.tutorialLevel, 0);
  EXPECT_EQ(save.levelPack.basicLevel, 0);
  EXPECT_EQ(save.levelPack.bonusLevel, 1);
  EXPECT_EQ(save.levelPack.lostInARow, 0);
  EXPECT_EQ(save.GetCurrency(CurrencyType::Coins), 0);
}

TEST_F(RulesTest, EveryThirdRandomisedLevelDropsTheFrontContentSet) {
  class Case {
   public:
    int randomizedContentLevel;
    std::vector<std::string> queueAfter;
  };
  // Level 0 is a multiple of three but must keep its queue; 3 and 6 drop "A", while 2 does not.
  for (const Case& c : std::vector<Case>{{0, {"A", "B"}}, {2, {"A", "B"}}, {3, {"B"}}, {6, {"B"}}}) {
    // Refilled per case, since the previous case may have taken the front entry.
    save.randomizedContentSets = {"A", "B"};
    Var::ProgressionInputs inputs;
    inputs.randomizedContentLevel = c.randomizedContentLevel;
    Var::AdvanceLevel(inputs);
    EXPECT_EQ(save.randomizedContentSets, c.queueAfter) << "level " << c.randomizedContentLevel;
  }
}

// A bag that runs empty is refilled at once with the whole list, including the rhythm just played:
// {"R2"} after R2 becomes R1, R2, R3. A rhythm that is not in the bag, or no rhythm, removes
// nothing, but an empty bag is still refilled.
TEST_F(RulesTest, RhythmBagsLoseThePlayedRhythmAndRefillInListOrder) {
  const std::vector<std::string> regular{"R1", "R2", "R3"};
  const std::vector<std::string> bonus{"B1", "B2"};
  class Case {
   public:
    std::vector<std::string> bag;
    std::string played;
    std::vector<std::string> bagAfter;
  };
  const std::vector<Case> cases{
      {{"R1", "R2"}, "R1", {"R2"}}, {{"R2"}, "R2", {"R1", "R2", "R3"}}, {{"R2"}, "", {"R2"}},
      {{"R2"}, "R9", {"R2"}},       {{}, "", {"R1", "R2", "R3"}},
  };
  Var::ProgressionInputs inputs;
  // The inputs hold pointers to these lists, so the lists must outlive the calls that use them.
  inputs.trackRhythms = &regular;
  inputs.bonusTrackRhythms = &bonus;
  for (const Case& c : cases) {
    save.trackRhythmShuffleBag = c.bag;
    inputs.currentRhythm = c.played;
    Var::RefreshTrackRhythms(inputs);
    EXPECT_EQ(save.trackRhythmShuffleBag, c.bagAfter) << "played " << c.played;
  }
  // Both bags are set so that a refresh of the bonus bag that touched the regular one would show.
  save.bonusRhythmShuffleBag = {"B2"};
  save.trackRhythmShuffleBag = {"R1"};
  inputs.currentRhythm = "B2";
  Var::RefreshBonusRhythms(inputs);
  EXPECT_EQ(save.bonusRhythmShuffleBag, bonus);
  EXPECT_EQ(save.trackRhythmShuffleBag, std::vector<std::string>{"R1"});
}

// ---------------------------------------------------------------- daily multipliers

TEST_F(RulesTest, DailyMultipliersReturnOnANewDayOnly) {
  class Case {
   public:
    std::string name;
    std::string lastDayPlayed;
    std::vector<float> before;
    std::vector<float> after;
    std::string lastDayAfter;
    bool logsError;
  };
  // Days are written with the clock's own formatter, so the table does not fix the text format of
  // a saved day.
  const std::string today = CalendarClock::FormatDay(calendar.today);
  // Adding or subtracting days needs sys_days; a year_month_day has no day arithmetic.
  const std::string yesterday =
      CalendarClock::FormatDay(std::chrono::sys_days(calendar.today) - std::chrono::days(1));
  const std::string tomorrow =
      CalendarClock::FormatDay(std::chrono::sys_days(calendar.today) + std::chrono::days(1));
  const std::vector<Case> cases{
      {"first start", "", {}, {4, 2}, today, false},
      {"same day keeps what is left", today, {2}, {2}, today, false},
      {"a later day restores both", yesterday, {}, {4, 2}, today, false},
      {"a day ahead of the clock changes nothing", tomorrow, {2}, {2}, tomorrow, false},
      {"an unreadable day counts as a first start", "not a day", {2}, {4, 2}, today, true},
  };
  for (const Case& c : cases) {
    save.lastDayPlayed = c.lastDayPlayed;
    save.rewardProgressMultiplier = c.before;
    // A capture per case, so the error logged for the unreadable day is not counted against
    // another row.
    log::Capture capture;
    Var::CheckNextDayRewards();
    EXPECT_EQ(save.rewardProgressMultiplier, c.after) << c.name;
    EXPECT_EQ(save.lastDayPlayed, c.lastDayAfter) << c.name;
    EXPECT_EQ(capture.Count(log::Level::Error) > 0, c.logsError) << c.name;
    // The future-day row follows rows that saved today, yet expects tomorrow in the file, so the
    // call has to save even when it restores nothing.
    EXPECT_EQ(SavedFile()["lastDayPlayed"], c.lastDayAfter) << c.name;
  }
}

TEST_F(RulesTest, MultipliersOfOneOrLessBecomeOne) {
  // 0.5 is raised to 1, so a low remote value cannot shrink the reward.
  Configure({{"progressFirstRewardMultiplier", 0.5}, {"progressSecondRewardMultiplier", 1}});
  Var::CheckNextDayRewards();
  EXPECT_EQ(save.rewardProgressMultiplier, (std::vector<float>{1, 1}));
}

TEST_F(RulesTest, RaceXpRewardUsesTheFirstMultiplierRoundingHalvesToEven) {
  class Case {
   public:
    std::vector<float> multipliers;
    int xp;
  };
  // The base reward is 5, which is also the result with no multipliers left. Halves go to the even
  // neighbour: 2.5 gives 12.5 and so 12, while 1.5 gives 7.5 and so 8.
  for (const Case& c : std::vector<Case>{{{4, 2}, 20}, {{2}, 10}, {{}, 5}, {{2.5f}, 12}, {{1.5f}, 8}}) {
    save.rewardProgressMultiplier = c.multipliers;
    EXPECT_EQ(Var::GetRaceXPReward(), c.xp) << (c.multipliers.empty() ? 0 : c.multipliers[0]);
  }
  EXPECT_EQ(Var::GetNextRewardGoal(), 100);
}

// ---------------------------------------------------------------- skill

TEST_F(RulesTest, PlayerSkillStaysWithinItsBounds) {
  class Case {
   public:
    float start;
    std::string results;  // W = won, L = lost
    float end;
  };
  // A loss takes 0.05 and a win gives 0.025, held between 0.5 and 1: "LW" from 1 goes to 0.95 and
  // then 0.975, and a loss from 0.52 stops at 0.5.
  const std::vector<Case> cases{{1.0f, "L", 0.95f}, {1.0f, "LW", 0.975f}, {1.0f, "W", 1.0f},
                                {0.5f, "L", 0.5f},  {0.52f, "L", 0.5f},   {0.5f, "W", 0.525f}};
  for (const Case& c : cases) {
    save.playerSkill = c.start;
    for (char result : c.results)
      result == 'W' ? Var::IncreasePlayerSkill() : Var::DecreasePlayerSkill();
    EXPECT_FLOAT_EQ(save.playerSkill, c.end) << c.start << " " << c.results;
  }
  // The last case ends at 0.525, so reordering the table changes the value expected here.
  EXPECT_FLOAT_EQ(SavedFile()["playerSkill"].get<float>(), 0.525f);
}

// ---------------------------------------------------------------- upgrades

TEST_F(RulesTest, UpgradeValuesFollowTheirCurves) {
  class Case {
   public:
    int level;
    float speed;
    float startBoost;
    float coinBonus;
    int trackPieces;
  };
  // With n = level - 1, speed is 20n / (n + 10), start boost 10n / (n + 7) and coin bonus 1 + n /
  // 10. Level 4 has n = 3: 60/13, 30/10 = 3 and 1.3. Speed and boost flatten out as levels rise,
  // while the coin bonus keeps growing evenly.
  const std::vector<Case> cases{
      {1, 0, 0, 1.0f, 0},
      {2, 20.0f / 11, 10.0f / 8, 1.1f, 0},
      {4, 60.0f / 13, 3.0f, 1.3f, 1},
      {11, 10.0f, 100.0f / 17, 2.0f, 2},
      {101, 2000.0f / 110, 1000.0f / 107, 11.0f, 4},
      {0, 0, 0, 0.9f, 0},  // a bad saved level gives no bonus instead of a negative one
  };
  for (const Case& c : cases) {
    save.speedUpgradeLevel = c.level;
    save.startBoostUpgradeLevel = c.level;
    save.flipRewardUpgradeLevel = c.level;
    EXPECT_FLOAT_EQ(Var::GetUpgradeValue(UpgradeType::Speed), c.speed) << c.level;
    EXPECT_FLOAT_EQ(Var::GetUpgradeValue(UpgradeType::StartBoost), c.startBoost) << c.level;
    EXPECT_FLOAT_EQ(Var::GetUpgradeValue(UpgradeType::CoinBonus), c.coinBonus) << c.level;
    EXPECT_EQ(Var::GetTrackUpgradeValue(), c.trackPieces) << c.level;
  }
}

// Three different levels, so a mix-up between counters shows. The coin bonus reads
// flipRewardUpgradeLevel.
TEST_F(RulesTest, UpgradeLevelsComeFromTheirOwnCounters) {
  save.speedUpgradeLevel = 3;
  save.flipRewardUpgradeLevel = 5;
  save.startBoostUpgradeLevel = 7;
  EXPECT_EQ(Var::GetUpgradeLevel(UpgradeType::Speed), 3);
  EXPECT_EQ(Var::GetUpgradeLevel(UpgradeType::CoinBonus), 5);
  EXPECT_EQ(Var::GetUpgradeLevel(UpgradeType::StartBoost), 7);
}

TEST_F(RulesTest, UpgradeCurvesNeverDivideByZeroForBadRemoteValues) {
  class Case {
   public:
    float multiplier;
    int level;
    float speed;
  };
  // The remote multiplier m is the constant in the divisor, 20n / (n + m) with n = level - 1.
  // Multiplier 0 at level 1 is 0/0 and -2 at level 3 is 40/0; both must give 0. Multiplier -3 at
  // level 2 would give -10 and is also held at 0, while 0 at level 3 is a plain 40/2 = 20.
  for (const Case& c : std::vector<Case>{{0, 1, 0}, {0, 3, 20}, {-2, 3, 0}, {-3, 2, 0}}) {
    Configure(
        {{"playerSpeedUpgradeMultiplier", c.multiplier}, {"playerSpeedStartBoostMultiplier", c.multiplier}});
    save.speedUpgradeLevel = c.level;
    save.startBoostUpgradeLevel = c.level;
    const float speed = Var::GetUpgradeValue(UpgradeType::Speed);
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_FLOAT_EQ(speed, c.speed) << c.multiplier << " " << c.level;
    EXPECT_TRUE(std::isfinite(Var::GetUpgradeValue(UpgradeType::StartBoost)));
  }
}

// The price is 200 times the level, rounded to a multiple of 5 with halves going to the even step.
// Level 0.0625 gives 12.5, or 2.5 steps, so 2 steps and 10; 0.1875 gives 37.5, or 7.5 steps, so 8
// steps and 40.
TEST_F(RulesTest, UpgradePricesAreWholeStepsOfFive) {
  class Case {
   public:
    float level;
    double price;
  };
  for (const Case& c :
       std::vector<Case>{{1, 200}, {2, 400}, {10, 2000}, {1.5f, 300}, {0.0625f, 10}, {0.1875f, 40}})
    EXPECT_EQ(Var::GetUpgradePrice(c.level), c.price) << c.level;
}

// ---------------------------------------------------------------- race rewards and lookups

TEST_F(RulesTest, GemRewardPerPlace) {
  class Case {
   public:
    int reward3rdPlace;
    int place;
    int gems;
  };
  // First place earns twice the third-place reward and second one and a half times. Below third,
  // each place costs one gem down to a floor of 2, so twelfth gets 2 rather than 1. The floor
  // gives way when third itself earns only 2: fourth then gets 1.
  const std::vector<Case> cases{
      {10, 1, 20},
      {10, 2, 15},
      {10, 3, 10},
      {10, 4, 9},
      {10, 5, 8},
      {10, 12, 2},
      {10, 100, 2},
      // A small third-place reward: lower places never earn more than third, and never below 0.
      {2, 3, 2},
      {2, 4, 1},
      {2, 12, 1},
      {1, 4, 0},
      {0, 4, 0},
      {-5, 4, 0}};
  for (const Case& c : cases) {
    Configure({{"reward3rdPlace", c.reward3rdPlace}});
    EXPECT_EQ(Var::GetRaceGemReward(c.place), c.gems) << "third " << c.reward3rdPlace << " place " << c.place;
  }
}

TEST_F(RulesTest, RateUsAfterTheConfiguredLevelUnlessShown) {
  class Case {
   public:
    int overallLevel;
    bool shown;
    bool show;
  };
  // No remote value is set, so the default threshold applies: level 0 is too early and level 1 is
  // enough. Having been shown once outweighs any level.
  for (const Case& c :
       std::vector<Case>{{0, false, false}, {1, false, true}, {5, false, true}, {5, true, false}}) {
    save.levelPack.overallLevel = c.overallLevel;
    save.showedRateUs = c.shown;
    EXPECT_EQ(Var::ShouldShowRateUs(), c.show) << c.overallLevel << " " << c.shown;
  }
}

// The registry's lists, in a scene of their own.
class RulesSceneTest : public RulesTest {
 protected:
  // The base SetUp comes first so that services and calendar are in place before the scene is
  // built.
  void SetUp() override {
    RulesTest::SetUp();
    resources = &engine.CreateObject("Resources").AddComponent<ResourceManager>();
    The::resources = resources;
  }
  // The returned pointer stays valid while the fixture lives: templates owns the object, and
  // growing the vector moves the unique_ptrs but not the templates they hold.
  const Template* Item(const std::string& name) {
    templates.push_back(std::make_unique<Template>(name, [](GameObject&) {}));
    return templates.back().get();
  }
  Engine engine;
  ResourceManager* resources = nullptr;
  std::vector<std::unique_ptr<Template>> templates;
};

// Skateboard comes first in the list but is skipped as already owned in a fresh record, so
// Hoverboard is unlocked. Advancing also uses up the front multiplier and resets experience.
TEST_F(RulesSceneTest, RewardLevelUnlocksTheFirstItemNotOwned) {
  resources->rewardItems = {Item("Skateboard"), Item("Hoverboard"), Item("Ninja")};
  save.rewardProgressMultiplier = {4, 2};
  save.experience = 80;
  Var::AdvanceRewardLevel();
  EXPECT_EQ(save.unlockedAdSkins, std::vector<std::string>{"Hoverboard"});
  EXPECT_EQ(save.xpLevel, 1);
  EXPECT_EQ(save.rewardProgressMultiplier, std::vector<float>{2});
  EXPECT_EQ(save.experience, 0);

  // Ninja becomes owned through the character list, not the advert list, so nothing is left to
  // unlock; the level still rises and the last multiplier is still spent.
  save.unlockedCharSkins.push_back("Ninja");
  Var::AdvanceRewardLevel();
  EXPECT_EQ(save.unlockedAdSkins, std::vector<std::string>{"Hoverboard"});
  EXPECT_EQ(save.xpLevel, 2);
  EXPECT_TRUE(save.rewardProgressMultiplier.empty());
  // A third advance with no multiplier left must still raise the level.
  Var::AdvanceRewardLevel();
  EXPECT_EQ(save.xpLevel, 3);
  EXPECT_EQ(SavedFile()["xpLevel"], 3);
}

TEST_F(RulesSceneTest, LiveInputsComeFromTheScene) {
  // Only the number of environments matters here, so the entries can stay empty.
  resources->environments.resize(3);
  engine.CreateObject("Track").AddComponent<Track>().rhythmString = "COOJVcoore";
  const Var::ProgressionInputs inputs = Var::CurrentProgressionInputs();
  EXPECT_EQ(inputs.environmentCount, 3);
  EXPECT_EQ(inputs.currentRhythm, "COOJVcoore");
  save.environmentStageId = 0;
  Configure({{"environmentStageCount", 1}, {"bonusLevelEnabled", 0}});
  save.environmentId = 2;
  // The overload without arguments gathers its inputs from the scene. With one stage per
  // environment and no bonus level, a win in environment 2 of 3 wraps to 0.
  Var::AdvanceLevel();
  EXPECT_EQ(save.environmentId, 0);
}

TEST_F(RulesSceneTest, TeamSkinByNameFallsBackToTheFirst) {
  // The list is still empty, so there is no first skin to fall back to and the result is null.
  // Once skins are set, an unknown name gives the first one.
  EXPECT_EQ(Var::GetTeamSkinByName("Green"), nullptr);
  const Template* green = Item("Green");
  const Template* red = Item("Red");
  resources->teamSkins = {green, red};
  EXPECT_EQ(Var::GetTeamSkinByName("Red"), red);
  EXPECT_EQ(Var::GetTeamSkinByName("Purple"), green);
}

}  // namespace
}  // namespace zeno
