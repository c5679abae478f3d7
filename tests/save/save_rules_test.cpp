/*
 * Pins down the rules that the save records apply to their values: currency sums, version order,
 * the letter game's wait and word bag, range checks, day text, and the hand-over of settings to
 * their receivers. The fixture installs a calendar that tests set by hand and seeds the random
 * generator, so time and draws repeat from run to run. The tests act on the global records in Var,
 * and table loops therefore set the fields that a case depends on before the call. Where saving is
 * part of a rule, the test looks at SaveData.json itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/services/recording_services.h"
#include "platform/storage/json_record.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/save_settings_targets.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Returns whatever its public fields hold, so a test moves time by assigning to `now`, which
// counts in ticks, TICKS_PER_SECOND to the second.
class FixedCalendarClock final : public CalendarClock {
 public:
  std::int64_t UtcNowTicks() override { return now; }
  std::chrono::year_month_day LocalToday() override { return today; }
  std::int64_t now = 0;
  std::chrono::year_month_day today{2025y / 3 / 14};
};

class SaveRulesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Hands over the address of a member of this fixture, so TearDown has to withdraw it before
    // the fixture is destroyed.
    Var::SetCalendarClock(&clock);
    // A fixed seed gives the shuffles and draws the same outcome in each run.
    Random::InitState(7);
  }
  void TearDown() override { Var::SetCalendarClock(nullptr); }

  json::Json SavedDocument() const {
    return json::Parse(storage::ReadFile(folder / "SaveData.json").value_or(""), "test");
  }

  // Stays above `folder`, which is bound to this object's path while the members are initialised
  // in order.
  testing_support::FreshSaveFolder fresh{"zeno-save-rules"};
  const fs::path& folder = fresh.path();
  FixedCalendarClock clock;
};

// Each case sets up a list of (type, amount) entries, performs one operation and checks both the
// result and the list that remains. The list matters for reads too, because asking for a missing
// type appends an entry of 0.
TEST_F(SaveRulesTest, CurrencyLedger) {
  using Ledger = std::vector<std::pair<int, double>>;
  enum class Op { Add, Get };
  struct Case {
    const char* name;
    Ledger before;
    Op op;
    CurrencyType type;
    // Used by Add; Get cases leave it at 0.
    double amount;
    double result;
    Ledger after;
  };
  // Get converts the balance to float and rounds it down, leaving the stored amount alone. So 99.7
  // reads as 99 and -0.5 as -1; 16777217 is 2^24 + 1, which a float cannot hold, and reads as
  // 16777216; 1e300 is beyond float and reads as infinity. Add returns the new balance without
  // rounding: 3 + 2.5 gives 5.5.
  const Case cases[] = {
      {"get a missing type adds it", {{0, 10}}, Op::Get, CurrencyType::Gems, 0, 0, {{0, 10}, {1, 0}}},
      {"get rounds down", {{0, 99.7}}, Op::Get, CurrencyType::Coins, 0, 99, {{0, 99.7}}},
      {"get rounds a negative balance down", {{0, -0.5}}, Op::Get, CurrencyType::Coins, 0, -1, {{0, -0.5}}},
      {"get goes through single precision",
       {{0, 16777217}},
       Op::Get,
       CurrencyType::Coins,
       0,
       16777216,
       {{0, 16777217}}},
      {"get reads the first entry of a type",
       {{1, 5}, {1, 9}},
       Op::Get,
       CurrencyType::Gems,
       0,
       5,
       {{1, 5}, {1, 9}}},
      {"get of an absurd balance does not overflow",
       {{0, 1e300}},
       Op::Get,
       CurrencyType::Coins,
       0,
       std::numeric_limits<double>::infinity(),
       {{0, 1e300}}},
      {"add to an entry", {{0, 10}, {1, 3}}, Op::Add, CurrencyType::Gems, 2.5, 5.5, {{0, 10}, {1, 5.5}}},
      {"add may go below zero", {{0, 10}}, Op::Add, CurrencyType::Coins, -25, -15, {{0, -15}}},
      {"add a missing type appends it", {{0, 10}}, Op::Add, CurrencyType::Gems, 7, 7, {{0, 10}, {1, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Var::GameSaveData& data = Var::gameSaveData;
    // Entries left by the previous case would otherwise be found first or show up in the final
    // list.
    data.currency.clear();
    for (auto [type, amount] : c.before)
      data.currency.emplace_back(type, amount);

    double result = c.op == Op::Add ? data.AddCurrency(c.type, c.amount) : data.GetCurrency(c.type);

    EXPECT_EQ(result, c.result);
    Ledger after;
    for (const auto& entry : data.currency)
      after.emplace_back(entry.currencyType, entry.amount);
    EXPECT_EQ(after, c.after);
  }
  EXPECT_FALSE(fs::exists(folder / "SaveData.json")) << "the ledger leaves saving to its callers";
}

// The answer is true when the file's version, the second argument, comes before the compared text.
TEST_F(SaveRulesTest, VersionsCompareComponentByComponent) {
  struct Case {
    const char* compared;
    std::vector<int> file;
    // Empty stands for a compared text that does not parse, which is a different answer from "not
    // smaller".
    std::optional<bool> smaller;
  };
  // Components are compared as numbers from the left, so {0, 10} is not smaller than 0.7. When one
  // version is the beginning of the other, the shorter one is smaller: {0, 7} comes before 0.7.1,
  // while {0, 0} does not come before 0.
  const Case cases[] = {
      {"0.2", {0}, true},      {"0.7", {0, 6}, true},       {"0.7", {0, 7}, false},
      {"0.7", {0, 10}, false}, {"0.2", {1}, false},         {"1", {0, 9}, true},
      {"0", {0, 0}, false},    {"0.7.1", {0, 7}, true},     {"0.x", {0}, std::nullopt},
      {"", {0}, std::nullopt}, {"0..7", {0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compared);
    log::Capture capture;
    EXPECT_EQ(Var::GameSaveData::VersionSmallerThan(c.compared, c.file), c.smaller);
    // Holds in both directions: the message appears when there is no answer and stays away when
    // there is one.
    EXPECT_EQ(capture.Contains("Invalid Game Version, cannot parse"), !c.smaller.has_value());
  }
  // The whole text must be used up: a minus sign is accepted as part of a component, but a
  // trailing space is not. 99999999999 does not fit an int and gives no version instead of a
  // wrapped number.
  EXPECT_EQ(Var::GameSaveData::ParseVersion("0.7"), (std::vector<int>{0, 7}));
  EXPECT_EQ(Var::GameSaveData::ParseVersion("1.-2"), (std::vector<int>{1, -2}));
  EXPECT_EQ(Var::GameSaveData::ParseVersion("0.7 "), std::nullopt);
  EXPECT_EQ(Var::GameSaveData::ParseVersion("99999999999"), std::nullopt);
}

TEST_F(SaveRulesTest, UnparsableVersionIsReportedAndChangesNothing) {
  Var::GameSaveData& data = Var::gameSaveData;
  data.saveVersion = "beta";
  // Upgrading from an old version such as 0.1 clears this flag, so finding it still set shows that
  // no upgrade step ran.
  data.freshInstall = true;
  log::Capture capture;
  EXPECT_FALSE(data.ProcessSaveVersion());
  EXPECT_TRUE(capture.Contains("Invalid Save Version, cannot parse"));
  EXPECT_TRUE(data.freshInstall);
  EXPECT_FALSE(fs::exists(folder / "SaveData.json"));
}

// Two conditions must hold together: at least 300 seconds since the last completed word, with the
// 300th included, and an overall level of at least 14.
TEST_F(SaveRulesTest, LetterChallengeWaitsAfterAWordAndOpensAtItsLevel) {
  constexpr std::int64_t SECOND = CalendarClock::TICKS_PER_SECOND;
  constexpr std::int64_t COMPLETED = 638'000'000'000'000'000;
  // The largest 64-bit value. Adding the wait to it would overflow, so the check has to reach "not
  // available" without that sum wrapping into the past.
  constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    std::int64_t lastCompletion;
    std::int64_t now;
    int overallLevel;
    bool available;
  };
  const Case cases[] = {
      {"inside the wait", COMPLETED, COMPLETED + 299 * SECOND, 20, false},
      {"wait just over", COMPLETED, COMPLETED + 300 * SECOND, 20, true},
      {"below the opening level", COMPLETED, COMPLETED + 301 * SECOND, 13, false},
      {"at the opening level, never completed", 0, COMPLETED, 14, true},
      {"a completion time at the end of time does not overflow", NEVER, COMPLETED, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Var::gameSaveData.lastLetterCompletionTime = c.lastCompletion;
    Var::gameSaveData.levelPack.overallLevel = c.overallLevel;
    clock.now = c.now;
    // The first call passes the time, the wait and the level explicitly. The second takes the time
    // from the installed clock and the rest from its defaults, and must agree in each case.
    EXPECT_EQ(Var::gameSaveData.IsLetterChallengeAvailable(c.now, 300, 14), c.available);
    EXPECT_EQ(Var::gameSaveData.IsLetterChallengeAvailable(), c.available) << "live calendar and defaults";
  }
}

TEST_F(SaveRulesTest, LetterWordBagRefillsOnlyWhenEmpty) {
  // Kept in alphabetical order, because the shuffled bag is sorted before it is compared with this
  // list.
  const std::vector<std::string> words{"DARKSIDE", "HANDRAIL", "HARDFLIP", "HEELFLIP", "KICKFLIP"};
  Var::GameSaveData& data = Var::gameSaveData;

  data.RefreshLetterGameShuffleBag(words);

  std::vector<std::string> bag = data.letterGameWordShuffleBag;
  std::vector<std::string> sorted = bag;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, words) << "every word once";
  // The file must hold the bag in its shuffled order, so that a restart goes on with the same
  // sequence.
  EXPECT_EQ(SavedDocument()["letterGameWordShuffleBag"], json::Json(bag)) << "saved";

  // A bag that still holds words is left as it is, even with a duplicate in it and most of the
  // list absent.
  data.letterGameWordShuffleBag = {"KICKFLIP", "HEELFLIP", "KICKFLIP"};
  data.RefreshLetterGameShuffleBag(words);
  EXPECT_EQ(data.letterGameWordShuffleBag, (std::vector<std::string>{"KICKFLIP", "HEELFLIP", "KICKFLIP"}));

  // Removes the first match alone, so the second KICKFLIP stays. A word that is not in the bag
  // changes nothing.
  data.RemoveWordFromLetterGameShuffleBag("KICKFLIP");
  data.RemoveWordFromLetterGameShuffleBag("WALLRIDE");
  EXPECT_EQ(data.letterGameWordShuffleBag, (std::vector<std::string>{"HEELFLIP", "KICKFLIP"}));
}

// The level picks an entry of the difficulty list, and a level past its end draws one at random.
// The result is stored in letterWordsToCollect, where 0 means that nothing has been drawn yet.
TEST_F(SaveRulesTest, LetterWordCountIsDrawnOnceAndKept) {
  struct Case {
    const char* name;
    int level;
    std::vector<int> difficulty;
    // Holds more than one count where the result is random; the check asks for membership, not for
    // a particular value.
    std::vector<int> allowed;
    bool stored;
  };
  const Case cases[] = {
      {"first level", 0, {4, 6}, {4}, true},
      {"second level", 1, {4, 6}, {6}, true},
      {"past the list draws an entry", 5, {4, 6}, {4, 6}, true},
      {"empty list gives one word and keeps drawing", 0, {}, {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a file saved by an earlier case would make the existence check below pass for
    // the wrong reason.
    fs::remove(folder / "SaveData.json");
    Var::GameSaveData& data = Var::gameSaveData;
    data.letterGameLevel = c.level;
    data.letterWordsToCollect = 0;

    int count = data.GetLetterGameMaxWordCount(c.difficulty);

    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), count), c.allowed.end()) << count;
    EXPECT_EQ(data.letterWordsToCollect, c.stored ? count : 0);
    EXPECT_EQ(fs::exists(folder / "SaveData.json"), c.stored);
    // Going back to level 0 shows that the stored count wins over the list: the second case still
    // gives 6, although level 0 would pick 4.
    data.letterGameLevel = 0;
    EXPECT_EQ(data.GetLetterGameMaxWordCount(c.difficulty), c.stored ? count : 1) << "kept until reset";
  }
}

TEST_F(SaveRulesTest, LoadPullsUnsafeValuesBackIntoRange) {
  struct Case {
    const char* file;
    // A function and not a value, because the table is built before the text is applied and the
    // field must be read afterwards.
    std::function<double()> read;
    double expected;
  };
  Var::GameSaveData& d = Var::gameSaveData;
  SettingsSaveData& s = Var::settingsSaveData;
  // Each text holds one bad value. Those outside a range move to its nearer end, such as a
  // sensitivity of 9 to 2 or a skill of 0.1 to 0.5. Others are replaced: 1e39 exceeds the largest
  // float, about 3.4e38, and becomes 1, and a completion time at the 64-bit maximum becomes 0.
  const Case cases[] = {
      {R"({"levelPack":{"overallLevel":-3}})", [&] { return d.levelPack.overallLevel; }, 0},
      {R"({"levelPack":{"basicLevel":-1}})", [&] { return d.levelPack.basicLevel; }, 0},
      {R"({"levelPack":{"tutorialLevel":-2}})", [&] { return d.levelPack.tutorialLevel; }, 0},
      {R"({"environmentId":-1})", [&] { return d.environmentId; }, 0},
      {R"({"environmentStageId":-4})", [&] { return d.environmentStageId; }, 0},
      {R"({"speedUpgradeLevel":0})", [&] { return d.speedUpgradeLevel; }, 1},
      {R"({"flipRewardUpgradeLevel":-9})", [&] { return d.flipRewardUpgradeLevel; }, 1},
      {R"({"startBoostUpgradeLevel":0})", [&] { return d.startBoostUpgradeLevel; }, 1},
      {R"({"bossTier":0})", [&] { return d.bossTier; }, 1},
      {R"({"letterGameLevel":-1})", [&] { return d.letterGameLevel; }, 0},
      {R"({"collectedLetterCharsCount":-7})", [&] { return d.collectedLetterCharsCount; }, -1},
      {R"({"playerSkill":7})", [&] { return d.playerSkill; }, 1.0},
      {R"({"playerSkill":0.1})", [&] { return d.playerSkill; }, 0.5},
      {R"({"lastLetterCompletionTime":9223372036854775807})",
       [&] { return double(d.lastLetterCompletionTime); }, 0},
      {R"({"rewardProgressMultiplier":[2,1e39]})", [&] { return d.rewardProgressMultiplier.at(1); }, 1},
      {R"({"lastLetterCompletionTime":-5})", [&] { return double(d.lastLetterCompletionTime); }, 0},
      {R"({"steerSensitivity":9})", [&] { return s.steerSensitivity; }, 2.0},
      {R"({"steerSensitivity":0})", [&] { return s.steerSensitivity; }, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The field name in the text decides which record it is applied to, so a case for another
    // settings field would need this test extended.
    bool settings = std::string(c.file).find("steerSensitivity") != std::string::npos;
    log::Capture capture;
    if (settings) {
      Var::settingsSaveData.ApplyDataString(c.file);
    } else {
      Var::gameSaveData.ApplyDataString(c.file);
    }
    EXPECT_EQ(c.read(), c.expected);
    // Exactly one error also means that fields absent from the text are not reported.
    EXPECT_EQ(capture.Count(log::Level::Error), 1) << "each clamp is logged";
  }

  // Not a number cannot come from a file, but the same checks hold a record set at run time.
  d.playerSkill = std::nanf("");
  // Not a number is neither below nor above a bound, so comparing with the range alone would let
  // it through. Here it has to become 1, and the sensitivity below 1.25.
  d.Validate();
  EXPECT_EQ(d.playerSkill, 1.0f);
  s.steerSensitivity = std::nanf("");
  s.Validate();
  EXPECT_EQ(s.steerSensitivity, 1.25f);
  d.playerSkill = 0.75f;
  // Created after the repairs above, so their errors are not counted; a value inside its range
  // must pass without change or message.
  log::Capture quiet;
  d.Validate();
  EXPECT_EQ(d.playerSkill, 0.75f);
  EXPECT_EQ(quiet.Count(log::Level::Error), 0);
}

TEST_F(SaveRulesTest, DayTextIsMonthDayYearAtMidnight) {
  using std::chrono::year_month_day;
  EXPECT_EQ(CalendarClock::FormatDay(2024y / 1 / 5), "01/05/2024 00:00:00");
  EXPECT_EQ(CalendarClock::FormatDay(2025y / 12 / 31), "12/31/2025 00:00:00");
  struct Case {
    const char* text;
    std::optional<year_month_day> day;
  };
  // Reading is more lenient than writing: zero padding and the time may be missing, and a time
  // that is there does not affect the day. The day must exist, so February 29 passes in the leap
  // year 2024 and February 30 does not. A fifth digit in the year is refused instead of being cut
  // off.
  const Case cases[] = {
      {"01/05/2024 00:00:00", 2024y / 1 / 5},
      {"1/5/2024", 2024y / 1 / 5},
      {"2/29/2024 12:00:00 AM", 2024y / 2 / 29},
      {"02/30/2024 00:00:00", std::nullopt},
      {"13/01/2024", std::nullopt},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"01/05/20245", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CalendarClock::ParseDay(c.text), c.day);
  }
}

TEST_F(SaveRulesTest, SettingsReachTheGameWhereReceiversExist) {
  // One object stands in for all three receivers.
  struct Recorder : AudioSettingsTarget, HapticsSettingsTarget, PlayerSettingsTarget {
    void SetSoundEnabled(bool enabled) override { sound = enabled; }
    void SetMusicEnabled(bool enabled) override { music = enabled; }
    void SetHapticsEnabled(bool enabled) override { haptics = enabled; }
    void SetAutoThrottle(bool enabled) override { autoThrottle = enabled; }
    void SetSteerSensitivity(float value) override { sensitivity = value; }
    // Optional, so that a setter that was not called can be told apart from one called with false.
    std::optional<bool> sound, music, haptics, autoThrottle;
    std::optional<float> sensitivity;
  };
  // No receivers at all: nothing to reach, nothing breaks.
  Var::RefreshSettingsValues();

  // Created only now, so that the refresh above ran without an engine.
  Engine engine;
  Recorder recorder;
  // Offered once for each interface, because receivers are registered under the interface type
  // named here.
  engine.context().Offer<AudioSettingsTarget>(recorder);
  engine.context().Offer<HapticsSettingsTarget>(recorder);
  engine.context().Offer<PlayerSettingsTarget>(recorder);
  Var::settingsSaveData.audioEnabled = false;
  Var::settingsSaveData.vibrationsEnabled = true;
  Var::settingsSaveData.autoThrottleEnabled = true;
  Var::settingsSaveData.steerSensitivity = 1.8f;
  // Save alone has to pass the values on; no refresh is called after it.
  Var::settingsSaveData.Save();
  // The recorder is declared after the engine and is therefore destroyed first. Clearing the
  // context keeps it from holding on to a receiver that is gone.
  engine.context().Clear();

  EXPECT_EQ(recorder.sound, false);
  // The test did not touch this setting, so its arrival shows that unchanged values are sent as
  // well.
  EXPECT_EQ(recorder.music, true);
  EXPECT_EQ(recorder.haptics, true);
  EXPECT_EQ(recorder.autoThrottle, true);
  EXPECT_EQ(recorder.sensitivity, 1.8f);
}

TEST_F(SaveRulesTest, NewSettingsTakeTheirDefaultsFromTheLiveConfiguration) {
  RecordingGameServices services;
  services.SetConfig({{"autoAccelerate", 1}, {"groundSteerSensitivity", 1.75}});
  // Must come before Load, which reads the configuration when it finds no file. The services are a
  // local object and are withdrawn again before the test returns.
  GameServices::Install(&services);

  Var::settingsSaveData.Load();  // no file yet
  GameServices::Install(nullptr);

  // The number 1 in the configuration turns the switch on, and 1.75 takes the place of the
  // built-in 1.25. Both stay in the record after the services are withdrawn.
  EXPECT_TRUE(Var::settingsSaveData.autoThrottleEnabled);
  EXPECT_EQ(Var::settingsSaveData.steerSensitivity, 1.75f);
}

}  // namespace
}  // namespace zeno
