/*
 * Runs the localization manager inside a live engine, from the JSON table to the string a label
 * receives. Most tests go through Create, which brings a manager up disabled, then sets the device
 * language and loads a table by hand; the load settles the current language, and later lookups use
 * it. The missing-file test skips Create so that the manager performs its own load. The live
 * manager is reached through a static Instance, so a loop that creates several has to destroy each
 * one before making the next.
 */
#include "localization/localization_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "localization/localization_system_language.h"
#include "localization/localized_text.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/asset_folder.h"

namespace zeno {
namespace {

// The gaps matter: "onlyEnglish" has no German text, so a German lookup must miss. In "keys",
// [0;1=key;keys] tests argument 0: the value 1 picks "key", other values pick "keys". Both German
// forms are the same word, so only the English text can show which branch was taken.
constexpr const char* TABLE = R"({"localizations": [
  {"id": "1", "key": "play", "translations": {"english": "Play", "german": "Los", "chinese": "开始"}},
  {"id": "2", "key": "levelX", "translations": {"english": "Level {0}", "german": "Level {0}"}},
  {"id": "3", "key": "keys", "translations": {"english": "{0} [0;1=key;keys]", "german": "{0} [0;1=Schlüssel;Schlüssel]"}},
  {"id": "4", "key": "onlyEnglish", "translations": {"english": "Only English"}}
]})";

// Records what the localised-text components hand to the label.
class FakeLabel : public Component, public LocalizedTextTarget {
 public:
  std::string shown;
  // Copies the characters, because a view need not outlive the call that passes it.
  void SetLocalizedText(std::string_view text) override { shown = text; }
};

class LocalizationManagerTest : public testing::Test {
 protected:
  void TearDown() override { engine.Shutdown(); }

  // A manager that reads `table` as if the device were set to `systemLanguage`.
  LocalizationManager& Create(const std::string& systemLanguage, std::string_view table = TABLE) {
    // Adding the component would otherwise start its own table load at once. Holding creation
    // leaves room to clear the flag first, and it must be released before the manager is used.
    engine.HoldCreation();
    auto& manager = engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    manager.enableLocalization = false;  // created without the shipped table, loaded below
    engine.ReleaseCreation();
    manager.enableLocalization = true;
    // Has to be set before the load below, which picks currentLanguage from it and from the
    // languages the table offers.
    manager.systemLanguage = systemLanguage;
    manager.LoadLocalizedText(table);
    return manager;
  }

  // Advances time by exactly one fixed step, enough for newly added components to start.
  void Frame() { engine.RunFrame(TimeState::FIXED_DELTA_MICROS); }

  Engine engine;
};

// systemLanguage uses the capitalised device name, while expected uses the lower-case name that
// the manager stores.
struct LanguageCase {
  const char* systemLanguage;
  const char* table;
  const char* expected;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
  *out << '"' << c.systemLanguage << '"';
}

constexpr const char* NO_CHINESE = R"({"localizations": [
  {"key": "play", "translations": {"english": "Play", "german": "Los"}}]})";
constexpr const char* GERMAN_ONLY =
    R"({"localizations": [{"key": "play", "translations": {"german": "Los"}}]})";
// Here translations is a list of language and value records instead of an object. "English" is
// capitalised on purpose: the matching case expects "english", so the case of a name in the table
// must not matter.
constexpr const char* RECORD_LAYOUT = R"({"localizations": [{"id": "1", "key": "play", "translations": [
  {"language": "English", "value": "Play"}, {"language": "german", "value": "Los"}]}]})";

class LanguageFallbackTest : public LocalizationManagerTest,
                             public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageFallbackTest, PicksATranslatedLanguage) {
  const LanguageCase& c = GetParam();
  EXPECT_EQ(Create(c.systemLanguage, c.table).currentLanguage, c.expected) << c.systemLanguage;
}

// The cases walk down the fallback order. German is taken directly, both Chinese variants share
// "chinese", and French, absent from TABLE, falls to English. With GERMAN_ONLY even English is
// unavailable, so French ends at "german".
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageFallbackTest,
    testing::Values(LanguageCase{"German", TABLE, "german"}, LanguageCase{"English", TABLE, "english"},
                    LanguageCase{"French", TABLE, "english"}, LanguageCase{"Unknown", TABLE, "english"},
                    LanguageCase{"Chinese", TABLE, "chinese"},
                    LanguageCase{"ChineseSimplified", TABLE, "chinese"},
                    LanguageCase{"ChineseTraditional", TABLE, "chinese"},
                    // a fallback language the table lacks would blank every label
                    LanguageCase{"ChineseSimplified", NO_CHINESE, "english"},
                    LanguageCase{"French", GERMAN_ONLY, "german"},
                    // languages of every item count, in either layout of the translations
                    LanguageCase{"German", RECORD_LAYOUT, "german"},
                    LanguageCase{"English", RECORD_LAYOUT, "english"},
                    // an empty table keeps the default and indexes nothing
                    LanguageCase{"German", R"({"localizations": []})", "english"}));

TEST(SystemLanguageTest, NamesTheLanguageOfALocale) {
  // Covers the shapes a locale can take: an encoding suffix, a colon-separated list where the
  // first entry wins, underscore or hyphen, and a finished language name in either case. For
  // Chinese the region or script decides the variant, and a bare "zh" stays plain "Chinese".
  const std::pair<const char*, const char*> cases[] = {{"de_DE.UTF-8", "German"},
                                                       {"de:en", "German"},
                                                       {"en_US", "English"},
                                                       {"C", "English"},
                                                       {"POSIX", "English"},
                                                       {"pt-BR", "Portuguese"},
                                                       {"zh_CN.UTF-8", "ChineseSimplified"},
                                                       {"zh_TW", "ChineseTraditional"},
                                                       {"zh-Hant", "ChineseTraditional"},
                                                       {"zh", "Chinese"},
                                                       {"German", "German"},
                                                       {"chinesesimplified", "ChineseSimplified"},
                                                       {"nb_NO", "Norwegian"},
                                                       {"xx_XX", "Unknown"},
                                                       {"", "Unknown"}};
  for (const auto& [locale, name] : cases)
    EXPECT_EQ(LanguageNameFromLocale(locale), name) << locale;
}

TEST_F(LocalizationManagerTest, LooksUpFormatsAndReportsMissingTexts) {
  LocalizationManager& manager = Create("German");
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Los");
  EXPECT_EQ(manager.GetLocalizedValue("levelX", {"7"}), "Level 7");
  EXPECT_EQ(manager.GetLocalizedValue("keys", {"3"}), "3 Schlüssel");
  EXPECT_EQ(manager.GetLocalizedValue("noSuchKey"), "Localized text not found");
  // A text missing in the current language is reported as missing; it does not fall back to its
  // English version.
  EXPECT_EQ(manager.GetLocalizedValue("onlyEnglish"), "Localized text not found");

  // The override acts at lookup time, so the table is not loaded again. The argument "1" now
  // selects the English singular.
  manager.debugLanguageOn = true;
  manager.debugLanguage = "english";
  EXPECT_EQ(manager.GetLocalizedValue("keys", {"1"}), "1 key");

  // The flag is checked on each lookup, so a table that is already loaded stops answering too.
  manager.enableLocalization = false;
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Localization disabled");
}

TEST_F(LocalizationManagerTest, ABrokenTableIsLoggedAndLeavesAnEmptyTable) {
  // In order: truncated JSON, a root that is not an object, localizations of the wrong type, and
  // no text at all.
  for (const char* broken : {"{\"localizations\": [", "[]", "{\"localizations\": 3}", ""}) {
    // Created anew in each round, so an error from one broken table cannot satisfy the check for
    // the next.
    log::Capture capture;
    LocalizationManager& manager = Create("German", broken);
    EXPECT_GE(capture.Count(log::Level::Error), 1) << broken;
    EXPECT_TRUE(manager.localizedData.localizations.empty()) << broken;
    EXPECT_EQ(manager.currentLanguage, "english") << broken;
    EXPECT_EQ(manager.GetLocalizedValue("play"), "Localized text not found") << broken;
    // Only one manager may live at a time. Without this, the manager of the next round would be
    // turned away as a duplicate.
    engine.DestroyImmediate(manager.gameObject());
  }
}

TEST_F(LocalizationManagerTest, ABrokenItemCostsOnlyItself) {
  log::Capture capture;
  LocalizationManager& manager = Create("English", R"({"localizations": [
    {"id": "1", "translations": {"english": "no key"}},
    {"key": "bad", "translations": {"english": 5, "german": "Gut"}},
    {"key": "play", "translations": {"english": "Play"}}]})");
  // One error for the item without a key and one for the numeric English text. The "play" item has
  // no id and still loads without an error.
  EXPECT_EQ(capture.Count(log::Level::Error), 2);
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Play");
  EXPECT_EQ(manager.GetLocalizedValue("bad"), "Localized text not found");
}

TEST_F(LocalizationManagerTest, AMissingTableFileLeavesAnEmptyTable) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "zeno_no_assets";
  std::filesystem::create_directories(empty);
  // An existing but empty folder guarantees that no table is found, wherever the test runs.
  assets::SetAssetsFolder(empty);
  log::Capture capture;
  auto& manager = engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  // The load already happened inside AddComponent, so the folder can be reset here. The setting is
  // global and would otherwise carry over into later tests.
  assets::SetAssetsFolder({});
  std::filesystem::remove_all(empty);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Localization/Localization"));
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Localized text not found");
}

TEST_F(LocalizationManagerTest, OneManagerLivesAndSurvivesSceneLoads) {
  LocalizationManager& first = Create("English");
  EXPECT_EQ(LocalizationManager::Instance(), &first);

  auto& second = engine.CreateObject("Second").AddComponent<LocalizationManager>();
  EXPECT_EQ(LocalizationManager::Instance(), &first);
  // The duplicate is only marked for destruction, so the reference is still usable here, but not
  // after the frame below.
  EXPECT_TRUE(second.gameObject().destroying());
  Frame();

  // The scene builder creates nothing, so a manager found after the load must have survived it,
  // along with its table.
  engine.scenes().Register("Game", [](Engine&) {});
  engine.scenes().LoadSceneImmediately("Game");
  EXPECT_EQ(LocalizationManager::Instance(), &first);
  EXPECT_EQ(first.GetLocalizedValue("play"), "Play");

  engine.DestroyImmediate(first.gameObject());
  EXPECT_EQ(LocalizationManager::Instance(), nullptr);
}

TEST_F(LocalizationManagerTest, LabelsShowTheirKeyTransformed) {
  Create("German");
  GameObject& object = engine.CreateObject("Label");
  auto& label = object.AddComponent<FakeLabel>();
  auto& text = object.AddComponent<LocalizedText>();
  // Key and transformation are set before the first frame, because that is when the label is first
  // filled.
  text.key = "play";
  text.textTransformation = TextTransformation::ToUpper;
  Frame();
  EXPECT_EQ(label.shown, "LOS");

  text.key = "levelX";
  text.UpdateText("12");
  EXPECT_EQ(label.shown, "LEVEL 12");
  text.key = "keys";
  text.UpdateText(LocalizationArgs{"1"});
  // The transformation runs on the finished text, after the block is resolved, and must handle
  // letters outside ASCII: "ü" becomes "Ü".
  EXPECT_EQ(text.text(), "1 SCHLÜSSEL");
}

TEST_F(LocalizationManagerTest, LabelsWaitForAnEnabledManager) {
  GameObject& object = engine.CreateObject("Label");
  auto& text = object.AddComponent<LocalizedText>();
  text.key = "play";
  Frame();
  EXPECT_EQ(text.text(), "");

  LocalizationManager& manager = Create("English");
  manager.enableLocalization = false;
  // With the manager disabled the label stays blank; it does not show the "Localization disabled"
  // text that a direct lookup returns.
  text.UpdateText("1");
  EXPECT_EQ(text.text(), "");
  manager.enableLocalization = true;
  // "play" has no placeholder, so the extra argument leaves the text unchanged.
  text.UpdateText("1");
  EXPECT_EQ(text.text(), "Play");
}

}  // namespace
}  // namespace zeno
