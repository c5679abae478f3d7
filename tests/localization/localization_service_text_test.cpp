/*
 * Checks the lookup that asks the string table of the game services first, then the localization
 * manager, and finally returns the key itself. The fixture offers a fake service with a small
 * table to the engine, and the static lookup finds it there. Parameterised cases cover arguments,
 * plural blocks and logged errors; the remaining tests add a manager behind the service and drive
 * the label component.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "localization/localization_manager.h"
#include "localization/orvo_localized_text.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/game_services.h"

namespace zeno {
namespace {

class TableServices : public NullGameServices {
 public:
  // In "keys" the rules are tried on argument 0: 1 matches directly, 21 matches *1 by its last
  // digit, 3 lies in 2-4, and the last entry serves the rest. "second" selects by argument 1, so
  // it needs both arguments.
  std::map<std::string, std::string, std::less<>> table{{"keys", "{0} [0;1=key,*1=key,2-4=keys;keys]"},
                                                        {"levelX", "Level {0}"},
                                                        {"second", "[1;1=a;b]"},
                                                        {"short", "x[0;1=a]y"},
                                                        {"twice", "[0;1=a;b]+[0;1=a;b]"},
                                                        {"noBlocks", "{0} and {4}"}};
  const std::map<std::string, std::string, std::less<>>& StringTable() const override { return table; }
};

class FakeLabel : public Component, public LocalizedTextTarget {
 public:
  std::string shown;
  void SetLocalizedText(std::string_view text) override { shown = text; }
};

class ServiceTextTest : public testing::Test {
 protected:
  ServiceTextTest() { engine.Provide<GameServices>(&services); }
  // services is declared after engine and so is destroyed first. Shutting down here ends the
  // engine's work while the service still exists.
  void TearDown() override { engine.Shutdown(); }

  Engine engine;
  TableServices services;
};

struct ServiceCase {
  const char* key;
  OrvoLocalizedText::Arg var1;
  OrvoLocalizedText::Arg var2;
  const char* expected;
  const char* error;  // logged error, or null for none
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const ServiceCase& c, std::ostream* out) {
  *out << c.key;
}

class ServiceLookupTest : public ServiceTextTest, public testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceLookupTest, FillsArgumentsAndResolvesBlocks) {
  const ServiceCase& c = GetParam();
  // Must be in place before the lookup, which reports bad blocks through the log and not through
  // its result.
  log::Capture capture;
  EXPECT_EQ(OrvoLocalizedText::GetLocalizedValue(c.key, c.var1, c.var2), c.expected) << c.key;
  if (c.error) {
    EXPECT_TRUE(capture.Contains(log::Level::Error, c.error)) << c.key;
    // Exactly one error is expected even for "twice", where "x" fails to resolve two blocks. Both
    // blocks are dropped and only the "+" between them remains.
    EXPECT_EQ(capture.Count(log::Level::Error), 1) << c.key;
  } else {
    EXPECT_EQ(capture.Count(log::Level::Error), 0) << c.key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ServiceLookupTest,
    testing::Values(
        ServiceCase{"keys", "1", {}, "1 key", nullptr}, ServiceCase{"keys", "21", {}, "21 key", nullptr},
        ServiceCase{"keys", "3", {}, "3 keys", nullptr}, ServiceCase{"levelX", "4", {}, "Level 4", nullptr},
        ServiceCase{"noBlocks", "a", {}, "a and {4}", nullptr}, ServiceCase{"second", "1", "1", "a", nullptr},
        // the second argument was left out: the block is malformed, not out of range
        ServiceCase{"second", "1", {}, "", "Failed to parse suffix!"},
        ServiceCase{"short", "1", {}, "xy", "Failed to parse suffix! Suffix length: 2"},
        ServiceCase{"twice", "x", {}, "+", "Failed to parse suffix!"},
        ServiceCase{"unknownKey", "1", {}, "unknownKey", nullptr}));

TEST_F(ServiceTextTest, KeysTheServiceLacksComeFromTheGamesOwnTable) {
  engine.HoldCreation();
  auto& manager = engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  // Cleared while creation is held, so the manager does not load a table of its own.
  manager.enableLocalization = false;
  engine.ReleaseCreation();
  manager.enableLocalization = true;
  manager.systemLanguage = "German";
  manager.LoadLocalizedText(R"({"localizations": [
    {"key": "levelX", "translations": {"english": "Stage {0}", "german": "Stufe {0}"}},
    {"key": "coins", "translations": {"english": "{0} [0;1=coin;coins]", "german": "{0} [0;1=Münze;Münzen]"}}]})");
  // Both tables hold "levelX"; the service wins, so the result is "Level 2" and not the German
  // "Stufe 2".
  EXPECT_EQ(OrvoLocalizedText::GetLocalizedValue("levelX", "2"), "Level 2");
  EXPECT_EQ(OrvoLocalizedText::GetLocalizedValue("coins", "5"), "5 Münzen");
  manager.enableLocalization = false;
  // A disabled manager counts as having no text, so the key comes back instead of the manager's
  // own message.
  EXPECT_EQ(OrvoLocalizedText::GetLocalizedValue("coins", "5"), "coins");
}

TEST_F(ServiceTextTest, LabelsShowTheirKeyOnStartAndOnUpdate) {
  GameObject& object = engine.CreateObject("Label");
  auto& label = object.AddComponent<FakeLabel>();
  auto& text = object.AddComponent<OrvoLocalizedText>();
  text.key = "levelX";
  text.textTransformation = TextTransformation::ToUpper;
  engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
  // The first display passes no arguments, so the placeholder stays visible until UpdateText
  // supplies one.
  EXPECT_EQ(label.shown, "LEVEL {0}");
  text.UpdateText("9");
  EXPECT_EQ(label.shown, "LEVEL 9");
  EXPECT_EQ(text.text(), "LEVEL 9");
}

}  // namespace
}  // namespace zeno
