/*
 * Exercises the configuration record by writing it to JSON, reading it from JSON and fetching it
 * through the game services. Reading falls back field by field: an absent or unusable key leaves
 * the default in place, and the log tells a bad value from one that was merely not given. The last
 * test depends on the order of its steps, because the service provided to the engine at each
 * moment decides what Current() returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/recording_services.h"

namespace zeno {
namespace {

TEST(ConfigRecordTest, ListsEveryFieldOnceInDeclarationOrder) {
  json::Json written = OrvoGameConfig().Write();
  // Adding or removing a field changes this count. The end keys hold only if the JSON keeps
  // insertion order: sorted by name, swordCount would come after enableDebugMenu.
  EXPECT_EQ(written.size(), 109u);
  EXPECT_EQ(written.begin().key(), "contentSetList");
  EXPECT_EQ((--written.end()).key(), "enableDebugMenu");
  // Reading what was written gives the same record back.
  EXPECT_EQ(OrvoGameConfig::Read(written).Write(), written);
}

TEST(ConfigRecordTest, EmptyConfigurationGivesTheDefaults) {
  OrvoGameConfig config = OrvoGameConfig::Read(nlohmann::json::object());
  EXPECT_EQ(config.contentSetList, "");
  EXPECT_EQ(config.letterGameDifficulty, "{\"Items\":[4, 6]}");
  EXPECT_EQ(config.randomCurrencyAmountJson, "{\"currencyAmount\": [20,35,75,80,95,90,95,100]}");
  EXPECT_EQ(config.bossLevel, 3);
  EXPECT_FLOAT_EQ(config.groundSteerSensitivity, 1.25f);
  EXPECT_FLOAT_EQ(config.chestRewardChanceSecondTry, 0.33f);
  EXPECT_EQ(config.rate_us_after_level, 1);
  EXPECT_EQ(config.enableDebugMenu, 0);
}

TEST(ConfigRecordTest, BadKeysKeepTheirDefaultsAndAreLogged) {
  struct Case {
    const char* name;
    nlohmann::json config;
    int expectedBossLevel;
    float expectedMagnetRange;
    bool logged;
  };
  // A number counts as an int when it has no fraction and fits, so 2.0 gives 2 while 2.5 and 1e12
  // leave the default 3. Unknown keys are ignored silently, and names are case-sensitive:
  // "magnetrange" does not touch magnetRange.
  const std::vector<Case> cases{
      {"delivered", {{"bossLevel", -1}, {"magnetRange", 20}}, -1, 20, false},
      {"whole float for int", {{"bossLevel", 2.0}}, 2, 15, false},
      {"fraction for int", {{"bossLevel", 2.5}}, 3, 15, true},
      {"text for int", {{"bossLevel", "7"}}, 3, 15, true},
      {"bool for int", {{"bossLevel", true}}, 3, 15, true},
      {"null", {{"magnetRange", nullptr}}, 3, 15, true},
      {"too large for int", {{"bossLevel", 1e12}}, 3, 15, true},
      {"unknown key", {{"bossLevels", 9}, {"magnetrange", 1}}, 3, 15, false},
      {"not an object", nlohmann::json::array({1, 2}), 3, 15, true},
  };
  for (const Case& c : cases) {
    log::Capture log;
    OrvoGameConfig config = OrvoGameConfig::Read(c.config);
    EXPECT_EQ(config.bossLevel, c.expectedBossLevel) << c.name;
    EXPECT_FLOAT_EQ(config.magnetRange, c.expectedMagnetRange) << c.name;
    EXPECT_EQ(log.Count(log::Level::Error) > 0, c.logged) << c.name;
  }
}

TEST(ConfigRecordTest, CurrentFollowsTheServiceAtEveryRead) {
  Engine engine;
  RecordingGameServices services;
  engine.Provide<GameServices>(&services);
  EXPECT_EQ(OrvoGameConfig::Current().swordCount, 8);

  services.SetConfig({{"swordCount", 5}});
  EXPECT_EQ(OrvoGameConfig::Current().swordCount, 5);

  // Another service with an equal-looking history is still read afresh.
  RecordingGameServices other;
  other.SetConfig({{"swordCount", 12}});
  engine.Provide<GameServices>(&other);
  EXPECT_EQ(OrvoGameConfig::Current().swordCount, 12);

  // Without a service the defaults return, rather than the 12 read last.
  engine.Provide<GameServices>(nullptr);
  EXPECT_EQ(OrvoGameConfig::Current().swordCount, 8);
}

}  // namespace
}  // namespace zeno
