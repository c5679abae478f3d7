/*
 * Validates the translation table that ships with the game, not the code that reads it. The
 * fixture reads and parses the JSON from the source tree before each test, and the tests then look
 * for duplicate keys, missing languages, texts that do not format and keys that the screens need.
 * A separate test without the fixture loads the table by its resource name through the asset
 * folder, the route the manager itself offers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localization/localization_list.h"
#include "localization/localization_manager.h"
#include "platform/log/log.h"
#include "platform/services/asset_folder.h"
#include "platform/storage/storage.h"

namespace zeno {
namespace {

// The table the game ships, read from the source tree.
class ShippedTableTest : public testing::Test {
 protected:
  void SetUp() override {
    log::Capture capture;
    // TABLE_RESOURCE carries no extension, so ".json" is added to reach the file directly, without
    // the asset folder setting.
    std::optional<std::string> text = storage::ReadFile(std::string(ZENO_SOURCE_ASSETS_DIR) + "/" +
                                                        LocalizationManager::TABLE_RESOURCE + ".json");
    // A fatal failure here also skips the test body, so the tests never run on a table that was
    // not read.
    ASSERT_TRUE(text.has_value());
    table = LocalizationList::Parse(*text, "shipped table");
    // The parser logs a broken item and carries on, so without this check a dropped entry would
    // show up only as a missing key.
    EXPECT_EQ(capture.Count(log::Level::Error), 0);
  }

  LocalizationList table;
};

TEST_F(ShippedTableTest, EveryKeyIsUniqueAndTranslated) {
  std::set<std::string> keys;
  std::set<std::string> ids;
  for (const LocalizationItem& item : table.localizations) {
    // insert reports false in second when the value is already in the set. These checks do not
    // stop the loop, so one run lists every duplicate.
    EXPECT_TRUE(keys.insert(item.key).second) << "duplicate key " << item.key;
    EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id " << item.id;
    // Only these two languages are compulsory; a text in another language may be absent.
    for (const char* language : {"english", "german"})
      EXPECT_NE(item.Find(language), nullptr) << item.key << " has no " << language << " text";
  }
}

TEST_F(ShippedTableTest, EveryTextFormatsCleanlyForAnyCount) {
  for (const LocalizationItem& item : table.localizations) {
    for (const LanguageValue& translation : item.translations) {
      // The range takes in zero, the singular, the teens and numbers such as 21 and 22, where
      // plural and ordinal rules tend to change.
      for (int n = 0; n <= 30; ++n) {
        const std::string s = std::to_string(n);
        log::Capture capture;
        // Five copies of the count fill {0} to {4}, so a text may use any of these positions, both
        // as a placeholder and as a block selector.
        const std::string text = LocalizationManager::ParseString(translation.value, {s, s, s, s, s});
        EXPECT_EQ(capture.Count(log::Level::Error), 0)
            << item.key << " (" << translation.language << ") " << n;
        // A leftover brace or bracket means an unresolved placeholder or block. It follows that
        // shipped texts cannot contain these characters literally.
        EXPECT_EQ(text.find_first_of("{}[]"), std::string::npos) << item.key << ": " << text;
      }
    }
  }
}

TEST_F(ShippedTableTest, HoldsTheKeysTheScreensAskFor) {
  // Keys must match the table exactly, including capitals as in "Coins" and the one key written in
  // Chinese. The check runs one way: further keys in the table are allowed.
  for (const char* key : {"inUse",
                          "challenge",
                          "free",
                          "level",
                          "notEnough",
                          "Coins",
                          "Gems",
                          "comingSoon",
                          "达到水平",
                          "speed",
                          "coinBonus",
                          "startBoost",
                          "freeCoins",
                          "freeGems",
                          "tapToRide",
                          "holdToRide",
                          "practiceRace",
                          "combo",
                          "speedBoost",
                          "flipBoost",
                          "boost",
                          "bonusLevel",
                          "levelX",
                          "placeNr",
                          "placeNrLevelComplete",
                          "youTheBest",
                          "youDidYourBest",
                          "continue",
                          "claim",
                          "collectedWords",
                          "returnToMainMenu",
                          "mainMenu",
                          "exitTheGame",
                          "exitGame",
                          "classic",
                          "wacky",
                          "special",
                          "skateboards",
                          "beach",
                          "secret",
                          "zenonauts",
                          "hoverboards",
                          "segway",
                          "wheely",
                          "rockets",
                          "cool",
                          "crazy",
                          "dance",
                          "rollerblades",
                          "lightning"})
    EXPECT_NE(table.Find(key), nullptr) << key;
}

struct OrdinalCase {
  const char* language;
  int place;
  const char* expected;
};

TEST_F(ShippedTableTest, PlacesReadAsOrdinals) {
  // English endings follow the last digit, except that 11, 12 and 13 take "th"; 21 and 22 return
  // to "st" and "nd". German adds a full stop to each number.
  const OrdinalCase cases[] = {{"english", 1, "1st"},   {"english", 2, "2nd"},   {"english", 3, "3rd"},
                               {"english", 4, "4th"},   {"english", 11, "11th"}, {"english", 12, "12th"},
                               {"english", 13, "13th"}, {"english", 21, "21st"}, {"english", 22, "22nd"},
                               {"german", 1, "1."},     {"german", 12, "12."}};
  for (const OrdinalCase& c : cases) {
    const std::string s = std::to_string(c.place);
    // Both keys have to give the bare ordinal, with no words around it.
    for (const char* key : {"placeNr", "placeNrLevelComplete"}) {
      const LocalizationItem* item = table.Find(key);
      // Fatal, because the pointer is dereferenced next.
      ASSERT_NE(item, nullptr);
      const LanguageValue* text = item->Find(c.language);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(LocalizationManager::ParseString(text->value, {s}), c.expected) << key << " " << c.language;
    }
  }
}

TEST(TableResourceTest, TheResourceNameFindsTheShippedFile) {
  assets::SetAssetsFolder(ZENO_SOURCE_ASSETS_DIR);
  std::optional<std::string> text = LocalizationManager::LoadTableResource();
  // Restores the global folder setting before the check, so a failure cannot leave it changed for
  // later tests.
  assets::SetAssetsFolder({});
  EXPECT_TRUE(text.has_value());
}

// The keys the menu, the race HUD and the result screens show.
TEST_F(ShippedTableTest, EveryKeyTheRaceScreensShowIsThere) {
  // Partly repeats the longer list above, but "play", "levelComplete", "gameOver", "tryAgain" and
  // "swipeToSteer" are checked only here.
  for (const char* key : {"play", "tapToRide", "practiceRace", "bonusLevel", "levelX", "combo", "speedBoost",
                          "startBoost", "flipBoost", "boost", "placeNr", "levelComplete", "youTheBest",
                          "gameOver", "tryAgain", "continue", "swipeToSteer"}) {
    bool found = false;
    for (const LocalizationItem& item : table.localizations)
      found = found || item.key == key;
    EXPECT_TRUE(found) << key;
  }
}

}  // namespace
}  // namespace zeno
