/*
 * Exercises the offline game services against real files: the analytics log, simulated rewarded
 * adverts, timed initialization and the configuration file. The fixture gives each test its own
 * folder and service, and time passes in the service only through Advance, so durations are exact
 * and nothing sleeps. Configuration tests follow the data further, from UseConfigFile through
 * OrvoGameConfig::Read into the gather functions of ZenoRallyInitializer. The last test needs no
 * fixture and covers the lookup of the current service, with and without one installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/services/asset_folder.h"
#include "platform/services/offline_game_services.h"
#include "platform/services/recording_services.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;

// An offline service writing into a folder of its own.
class OfflineServicesTest : public testing::Test {
 protected:
  // The folder carries the test's name, so tests of this fixture do not share files. It is emptied
  // first because an aborted earlier run may have left lines that would be counted again.
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("zeno_services_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    services.SetAnalyticsPath(folder / "analytics.jsonl");
    services.SetAdSeconds(1.0);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path Write(const std::string& name, const std::string& text) {
    fs::path path = folder / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is handed to a reader.
    std::ofstream(path) << text;
    return path;
  }

  // Reads the log back one line at a time. A line that is not complete JSON makes parse throw,
  // which fails the calling test.
  std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path folder;
  OfflineGameServices services;
};

TEST_F(OfflineServicesTest, AnalyticsAppendsOneLinePerReportUntilConsentIsWithdrawn) {
  services.ReportLevelStarted(3);
  services.ReportItemAcquired("Skateboard");
  services.ReportEvent("custom", nlohmann::json::array());  // not an object: reported without parameters
  services.WithdrawConsent();
  services.ReportLevelFailed(3);

  std::vector<nlohmann::json> lines = AnalyticsLines();
  // Four reports were made, but the one after WithdrawConsent must leave no line, so three remain.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], GameServices::EVENT_LEVEL_STARTED);
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"level", 3}}));
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_EQ(lines[1]["parameters"]["item"], "Skateboard");
  EXPECT_EQ(lines[2]["parameters"], nlohmann::json::object());
}

TEST_F(OfflineServicesTest, RewardedAdvertsCloseWithTheirOutcomeAfterTheirDuration) {
  using Outcome = GameServices::AdOutcome;
  // closesAfter is in seconds and matches the advert length of 1.0 set in SetUp; 0 marks the case
  // where no advert is shown.
  struct Case {
    Outcome outcome;
    bool available;
    double closesAfter;
    bool watched;
  };
  for (Case c : {Case{Outcome::Watched, true, 1.0, true}, Case{Outcome::Skipped, true, 1.0, false},
                 Case{Outcome::Unavailable, false, 0.0, false}}) {
    services.SetAdOutcome(c.outcome);
    EXPECT_EQ(services.IsRewardedAvailable("ad_rewarded_chest_game_keys"), c.available);
    std::vector<bool> results;
    services.ShowRewarded("ad_rewarded_chest_game_keys",
                          [&results](bool watched) { results.push_back(watched); });
    // Never inside the request itself.
    EXPECT_TRUE(results.empty());
    // For a shown advert, 0.9 s is too early and the further 0.2 s brings the total to 1.1 s, past
    // its end. For the unavailable one the later step is Advance(0), which must still deliver the
    // pending answer.
    if (c.closesAfter > 0) {
      services.Advance(c.closesAfter * 0.9);
      EXPECT_TRUE(results.empty());
      EXPECT_TRUE(services.advertShowing());
    }
    services.Advance(c.closesAfter * 0.2);
    // Comparing the whole list checks the count as well as the value: the callback ran exactly
    // once.
    EXPECT_EQ(results, std::vector<bool>{c.watched});
    EXPECT_FALSE(services.advertShowing());
  }
}

TEST_F(OfflineServicesTest, AdvertOutcomeNamesParse) {
  using Outcome = GameServices::AdOutcome;
  EXPECT_EQ(OfflineGameServices::ParseAdOutcome("Watched"), Outcome::Watched);
  EXPECT_EQ(OfflineGameServices::ParseAdOutcome("skipped"), Outcome::Skipped);
  EXPECT_EQ(OfflineGameServices::ParseAdOutcome("UNAVAILABLE"), Outcome::Unavailable);
  EXPECT_EQ(OfflineGameServices::ParseAdOutcome("maybe"), std::nullopt);
}

TEST_F(OfflineServicesTest, InitializationProgressReachesOneOverTime) {
  services.SetInitializationSeconds(0.5);
  // Progress stays at zero until Initialize has been called and time has been advanced.
  EXPECT_EQ(services.InitializationProgress(), 0.0f);
  services.SetRemoteConfig(nlohmann::json::object());
  services.Initialize({});
  // 0.25 s of the 0.5 s gives one half; the next step brings the total to 1.25 s, where progress
  // must stop at exactly 1.
  services.Advance(0.25);
  EXPECT_NEAR(services.InitializationProgress(), 0.5f, 1e-6);
  services.Advance(1.0);
  EXPECT_EQ(services.InitializationProgress(), 1.0f);
}

TEST_F(OfflineServicesTest, ConfigFileReplacesTheDefaultAndBadFilesFallBackToCompiledDefaults) {
  struct Case {
    const char* name;
    std::string text;  // "" = no file at all
    // Says whether UseConfigFile accepts the file. A refused file must leave swordCount at 8, the
    // compiled default, even where its text says 3.
    bool taken;
    int swordCount;
  };
  // Re-serialising a data list this deep once overflowed the stack.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const std::vector<Case> cases{
      {"missing", "", false, 8},
      {"a data list nested too deep", R"({"swordCount": 3, "trackRhythmList": )" + deep + "}", false, 8},
      {"broken", "{\"swordCount\": ", false, 8},
      {"not an object", "[1, 2]", false, 8},
      {"good", R"({"swordCount": 3, "trackRhythmList": {"Items": ["ce"]}})", true, 3},
  };
  for (const Case& c : cases) {
    // A capture for each row keeps the errors of one bad file out of the count for the next.
    log::Capture log;
    fs::path path = c.text.empty() ? folder / "absent.json" : Write("config.json", c.text);
    EXPECT_EQ(services.UseConfigFile(path), c.taken) << c.name;
    OrvoGameConfig config = OrvoGameConfig::Read(services.RemoteConfig());
    EXPECT_EQ(config.swordCount, c.swordCount) << c.name;
    // Ties the two outcomes together: a refused file must log an error, and an accepted one must
    // log none.
    EXPECT_EQ(log.Count(log::Level::Error) > 0, !c.taken) << c.name;
    if (c.taken) {
      EXPECT_EQ(ZenoRallyInitializer::GatherRhythms(config.trackRhythmList), std::vector<std::string>{"ce"});
    }
  }
  // A data list arrives as JSON text inside the configuration and is read with the same limits.
  log::Capture log;
  EXPECT_TRUE(ZenoRallyInitializer::GatherRhythms(R"({"Items":)" + deep + "}").empty());
  EXPECT_TRUE(log.Contains(log::Level::Error, "nested deeper"));
}

// The shipped configuration is the game's real data: every list in it must parse without a fault.
TEST_F(OfflineServicesTest, ShippedConfigurationParsesCleanly) {
  log::Capture log;
  ASSERT_TRUE(services.UseConfigFile(fs::path(ZENO_SOURCE_ASSETS_DIR) / OfflineGameServices::DEFAULT_CONFIG));
  OrvoGameConfig config = OrvoGameConfig::Read(services.RemoteConfig());
  // The gather functions write to static members, so leftovers from another test could hide a list
  // that failed to load. The same reset at the end keeps the shipped data away from later tests.
  ZenoRallyInitializer::ResetStaticData();
  EXPECT_FALSE(ZenoRallyInitializer::GatherRhythms(config.trackRhythmList).empty());
  EXPECT_FALSE(ZenoRallyInitializer::GatherRhythms(config.trackBonusRhythmList).empty());
  ZenoRallyInitializer::GatherTrackLengthRhythm(config.trackLengthRhythm);
  ZenoRallyInitializer::GatherLetterGameWords(config.letterGameWords);
  ZenoRallyInitializer::GatherLetterGameDifficulty(config.letterGameDifficulty);
  ZenoRallyInitializer::GatherRandomCurrency(config.randomCurrencyAmountJson);
  // Without a registry the content names cannot resolve, but the levels themselves are still kept,
  // which is what the check below relies on.
  ZenoRallyInitializer::GatherAllTutorialLevels(config.tutorialList, nullptr);
  EXPECT_FALSE(ZenoRallyInitializer::tutorialLevels.empty());
  EXPECT_FALSE(ZenoRallyInitializer::trackLengthRhythm.empty());
  EXPECT_TRUE(ZenoRallyInitializer::letterGameWords.has_value());
  EXPECT_TRUE(ZenoRallyInitializer::letterGameDifficulty.has_value());
  EXPECT_FALSE(ZenoRallyInitializer::randomCurrency.empty());
  EXPECT_EQ(log.Count(log::Level::Error), 0);
  ZenoRallyInitializer::ResetStaticData();
}

TEST(GameServicesAccessTest, MissingServiceFallsBackToTheNullService) {
  GameServices& null = GameServices::Current();
  EXPECT_EQ(&null, &GameServices::Null());
  bool called = false;
  // Starts as true so that the check for false proves the callback delivered the value.
  bool result = true;
  null.ShowRewarded("ad_rewarded_color_switch", [&](bool watched) {
    called = true;
    result = watched;
  });
  // Unlike the offline service, the null service answers inside the request, so code that shows
  // adverts has to cope with both orders.
  EXPECT_TRUE(called);
  EXPECT_FALSE(result);
  EXPECT_EQ(null.Translate("placeNr"), "placeNr");

  RecordingGameServices installed;
  GameServices::Install(&installed);
  GameServices::Current().ShowInterstitial("ad_interstitial_shop_open");
  // The installed service is a local object, so it is taken out again before it goes out of scope.
  GameServices::Install(nullptr);
  ASSERT_EQ(installed.calls.size(), 1u);
  EXPECT_EQ(installed.calls[0].detail, "ad_interstitial_shop_open");
}

}  // namespace
}  // namespace zeno
