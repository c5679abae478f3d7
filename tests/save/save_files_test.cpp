/*
 * Plants real files in a scratch data folder, runs Load, Save or Reset on the two global records,
 * progress and settings, and then compares both the records and the bytes on disk. The tests work
 * on the shared Var::gameSaveData and Var::settingsSaveData, so a loop over cases that loads files
 * has to assign new records before each Load. Suffixes after the real file name carry meaning:
 * ".corrupt-" marks a broken file set aside, ".newer-" a copy of a file from a later version, and
 * ".tmp-" the temporary of a write. Raw text is read with ReadPlain, parsed progress with
 * SavedDocument.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/json_record.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;

// Goes around the records' own Save so that a test can plant whatever bytes it likes. Binary mode
// keeps them unchanged, and the unnamed stream closes at the end of the statement, so the file is
// complete before the next line reads it.
void WritePlain(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// An unreadable file yields a marker text instead of an empty optional, so a comparison fails with
// something visible in its message.
std::string ReadPlain(const fs::path& path) {
  return storage::ReadFile(path).value_or("<unreadable>");
}

// Every test starts a fresh process's worth of save state in an empty data folder of its own.
class SaveFilesTest : public testing::Test {
 protected:
  void SetUp() override {}

  // These names must match the ones the records use themselves: tests plant a file here and expect
  // Load to find it.
  fs::path SavePath() const { return folder / "SaveData.json"; }
  fs::path SettingsPath() const { return folder / "Settings.json"; }

  // Files in the data folder whose names start with `prefix`.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    // The iterator returns directories as well as plain files, which the cases with a directory in
    // place of a save file depend on. Its order is unspecified, so callers check that there is one
    // match before they use the first.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
  }

  // The progress file as written on disk, read back as a new record.
  json::Json SavedDocument() const { return json::Parse(ReadPlain(SavePath()), "test"); }

  // Must stay declared above `folder`. Members are initialised in declaration order, and `folder`
  // binds to the reference that this object's path() returns.
  testing_support::FreshSaveFolder fresh{"zeno-save"};
  const fs::path& folder = fresh.path();
};

// Loads a file of each age and checks the upgraded record. From 0.1 the legacy 250 coins become
// the Coins balance, the emote and team go back to defaults, and Weapon and Letter join the
// power-ups. From 0.6 the emote and team survive and just Letter is added. A first start ends with
// the same lists, emote and team as the 0.1 file.
TEST_F(SaveFilesTest, MigratesOlderFilesAndFirstStart) {
  struct Case {
    const char* name;
    // Empty means that no file is planted, which is what a first start looks like.
    std::optional<std::string> file;
    // The expected Coins entry in the currency list, wherever the file kept the amount: 250 comes
    // from the old "coins" field, 40 from a "currency" entry.
    double coins;
    bool freshInstall;
    bool oldUpgradePercentage;
    std::vector<std::string> powerUps;
    std::vector<std::string> tricks;
    std::string emote;
    std::string team;
    // Upgrading discards the 3 letters in the older files and leaves -1; the 0.7 file keeps its 3.
    int letterChars;
  };
  // These replace the unlocked tricks of an older file instead of joining them: "Old" is gone
  // after the upgrade.
  const std::vector<std::string> defaultTricks{"RunningTrickDefault", "SkateTrickDefault",
                                               "SurfTrickDefault"};
  const Case cases[] = {
      {"0.1 with legacy coins",
       R"({"saveVersion":"0.1","coins":250,"currentEmoteName":"Wave","unlockedEmotes":["Wave"],)"
       R"("teamSkin":"Red","unlockedPowerUps":["Magnet"],"unlockedTricks":["Old"],"collectedLetterCharsCount":3})",
       250,
       false,
       true,
       {"Magnet", "Weapon", "Letter"},
       defaultTricks,
       "DefaultEmote",
       "Green",
       -1},
      {"0.6 keeps its power-ups and team",
       R"({"saveVersion":"0.6","currency":[{"currencyType":0,"amount":40}],"currentEmoteName":"Wave",)"
       R"("teamSkin":"Red","unlockedPowerUps":["Magnet"],"unlockedTricks":["Old"],"collectedLetterCharsCount":3})",
       40,
       true,
       false,
       {"Magnet", "Letter"},
       defaultTricks,
       "Wave",
       "Red",
       -1},
      {"current version is left alone",
       R"({"saveVersion":"0.7","currency":[{"currencyType":0,"amount":40}],"teamSkin":"Red",)"
       R"("unlockedPowerUps":["Magnet"],"unlockedTricks":["Old"],"collectedLetterCharsCount":3})",
       40,
       true,
       false,
       {"Magnet"},
       {"Old"},
       "DefaultEmote",
       "Red",
       3},
      {"first start",
       std::nullopt,
       0,
       false,
       false,
       {"Magnet", "Weapon", "Letter"},
       defaultTricks,
       "DefaultEmote",
       "Green",
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves a file behind, and the first-start case would load it. Removing a
    // file that does not exist is no error, so the first turn passes here too.
    fs::remove(SavePath());
    // A new record keeps values of the previous case from passing for loaded ones.
    Var::gameSaveData = Var::GameSaveData();
    if (c.file) WritePlain(SavePath(), *c.file);

    Var::gameSaveData.Load();

    Var::GameSaveData& data = Var::gameSaveData;
    EXPECT_EQ(data.GetCurrency(CurrencyType::Coins), c.coins);
    EXPECT_EQ(data.freshInstall, c.freshInstall);
    EXPECT_EQ(data.oldUpgradePercentage, c.oldUpgradePercentage);
    EXPECT_EQ(data.unlockedPowerUps, c.powerUps);
    EXPECT_EQ(data.unlockedTricks, c.tricks);
    EXPECT_EQ(data.currentEmoteName, c.emote);
    EXPECT_EQ(data.teamSkin, c.team);
    EXPECT_EQ(data.collectedLetterCharsCount, c.letterChars);
    EXPECT_EQ(data.saveVersion, "0.7");
    // The start of the case's name picks the branch, so renaming the current-version case changes
    // which check it gets. Its planted text is compact while Save writes indented text, so even a
    // rewrite with equal values would show here.
    if (c.file && std::string(c.name).starts_with("current")) {
      EXPECT_EQ(ReadPlain(SavePath()), *c.file) << "a current file needs no rewrite";
    } else {
      // The test makes no Save call of its own: the upgraded record has to be on disk by the time
      // Load returns.
      EXPECT_EQ(SavedDocument()["saveVersion"], "0.7");
      EXPECT_EQ(SavedDocument()["freshInstall"], c.freshInstall);
    }
  }
}

// Fills the record, saves it, loads it into a new one and compares the two. Three checks
// complement each other: the key lists catch a field that the writer leaves out, the comparison of
// whole records catches one that the reader loses, and the text search fixes the layout.
TEST_F(SaveFilesTest, RoundTripKeepsKeyOrderAndEveryValue) {
  Var::GameSaveData& data = Var::gameSaveData;
  data.coins = 3;
  // The values are matched to fields by position, so inserting or moving a field in this type
  // silently changes what they mean.
  data.levelPack = {7, 2, 4, true, 3, 1, {"a", "b"}};
  // The quotes need escaping in JSON and the last letter lies outside ASCII; both must come back
  // unchanged.
  data.playerName = "Rider \"Q\" ü";
  data.currentSkinName = "Kart";
  data.currentCharSkinName = "Robot";
  data.currentEmoteName = "Wave";
  data.lastDayPlayed = "03/14/2025 00:00:00";
  data.experience = 55;
  data.xpLevel = 6;
  data.rewardProgressMultiplier = {4.0f, 2.5f};
  data.bossTier = 3;
  data.previousRaceWon = true;
  data.freshInstall = false;
  data.oldUpgradePercentage = true;
  data.brekkoFacebookVisited = data.brekkoInstagramVisited = true;
  data.hollinFacebookVisited = data.hollinInstagramVisited = true;
  data.chestGamesPlayed = 9;
  data.keyCount = 2;
  data.chestGameFirstPlay = false;
  data.environmentStageId = 2;
  data.environmentId = 4;
  data.transitionLevelActive = true;
  // Gems stand before Coins to show that the order of entries is kept. The amounts cover a
  // fraction and a value far beyond 32-bit integers.
  data.currency = {{CurrencyType::Gems, 12.5}, {CurrencyType::Coins, 1e12}};
  data.unlockedAdSkins = {"Ad"};
  data.unlockedVehicles = {"Skateboard", "Kart"};
  data.unlockedCharSkins = {"Stickman", "Robot"};
  data.unlockedEmotes = {"DefaultEmote", "Wave"};
  data.unlockedTricks = {"T1"};
  data.unlockedPowerUps = {"Magnet"};
  data.boughtOffers = {"Lightning"};
  data.teamSkin = "Blue";
  data.randomizedContentSets = {"set"};
  data.trackRhythmShuffleBag = {"COOJV"};
  data.bonusRhythmShuffleBag = {"ce"};
  data.letterGameWordShuffleBag = {"KICKFLIP"};
  data.showedRateUs = true;
  data.speedUpgradeLevel = 11;
  data.flipRewardUpgradeLevel = 5;
  data.startBoostUpgradeLevel = 3;
  data.colorSwitchCount = 2;
  // Has no exact binary form, so the text must carry enough digits to give back the same float. It
  // also lies between 0.5 and 1, where loading does not clamp it.
  data.playerSkill = 0.975f;
  data.currentLetterText = "HEELFLIP";
  data.collectedLetterCharsCount = 5;
  data.collectedLetterWordsCount = 1;
  // Too large for a double to hold exactly: doubles of this size are 128 apart, so a detour
  // through one would turn the final 123 into 128.
  data.lastLetterCompletionTime = 638'000'000'000'000'123;
  data.letterGameLevel = 2;
  data.letterWordsToCollect = 6;
  ASSERT_TRUE(data.Save());
  // Taken before the record is replaced below, as the reference for the comparison after loading.
  const json::Json written = json::WriteRecord(data);

  Var::gameSaveData = Var::GameSaveData();
  Var::gameSaveData.Load();

  // The vectors are compared element by element, so order counts as well as names. A new field of
  // the record needs its entry here at the place where it is written.
  const std::vector<std::string> expectedKeys{"coins",
                                              "saveVersion",
                                              "levelPack",
                                              "playerName",
                                              "currentSkinName",
                                              "currentCharSkinName",
                                              "currentEmoteName",
                                              "lastDayPlayed",
                                              "experience",
                                              "xpLevel",
                                              "rewardProgressMultiplier",
                                              "bossTier",
                                              "previousRaceWon",
                                              "freshInstall",
                                              "oldUpgradePercentage",
                                              "brekkoFacebookVisited",
                                              "brekkoInstagramVisited",
                                              "hollinFacebookVisited",
                                              "hollinInstagramVisited",
                                              "chestGamesPlayed",
                                              "keyCount",
                                              "chestGameFirstPlay",
                                              "environmentStageId",
                                              "environmentId",
                                              "transitionLevelActive",
                                              "currency",
                                              "unlockedAdSkins",
                                              "unlockedVehicles",
                                              "unlockedCharSkins",
                                              "unlockedEmotes",
                                              "unlockedTricks",
                                              "unlockedPowerUps",
                                              "boughtOffers",
                                              "teamSkin",
                                              "randomizedContentSets",
                                              "trackRhythmShuffleBag",
                                              "bonusRhythmShuffleBag",
                                              "letterGameWordShuffleBag",
                                              "showedRateUs",
                                              "speedUpgradeLevel",
                                              "flipRewardUpgradeLevel",
                                              "startBoostUpgradeLevel",
                                              "colorSwitchCount",
                                              "playerSkill",
                                              "currentLetterText",
                                              "collectedLetterCharsCount",
                                              "collectedLetterWordsCount",
                                              "lastLetterCompletionTime",
                                              "letterGameLevel",
                                              "letterWordsToCollect"};
  const std::vector<std::string> expectedLevelKeys{"overallLevel",         "bonusLevel", "tutorialLevel",
                                                   "allTutorialsFinished", "basicLevel", "lostInARow",
                                                   "levelBuffer"};
  json::Json onDisk = SavedDocument();
  std::vector<std::string> keys, levelKeys;
  for (const auto& [key, value] : onDisk.items())
    keys.push_back(key);
  for (const auto& [key, value] : onDisk["levelPack"].items())
    levelKeys.push_back(key);
  EXPECT_EQ(keys, expectedKeys);
  EXPECT_EQ(levelKeys, expectedLevelKeys);
  // Looks for the line breaks on both sides, the indent of two spaces and the space after the
  // colon, so a compact or differently indented file fails.
  EXPECT_NE(ReadPlain(SavePath()).find("\n  \"saveVersion\": \"0.7\",\n"), std::string::npos)
      << "pretty-printed, one key a line";
  // Compares the records through their JSON form. A field that the writer skips would be absent
  // from both sides, which is why the key lists above are needed as well.
  EXPECT_EQ(json::WriteRecord(Var::gameSaveData), written);
  EXPECT_EQ(Var::gameSaveData.playerSkill, 0.975f);

  Var::settingsSaveData.audioEnabled = false;
  // Inside the range of 0.5 to 2 that settings are held to, so a different value after loading
  // would come from the round trip and not from a clamp.
  Var::settingsSaveData.steerSensitivity = 1.7f;
  ASSERT_TRUE(Var::settingsSaveData.Save());
  Var::settingsSaveData = SettingsSaveData();
  Var::settingsSaveData.Load();
  EXPECT_FALSE(Var::settingsSaveData.audioEnabled);
  EXPECT_EQ(Var::settingsSaveData.steerSensitivity, 1.7f);
}

// A file that cannot be used is kept aside and replaced by a valid one; the other record's file is
// left alone.
TEST_F(SaveFilesTest, BrokenFilesAreKeptAsideAndReplaced) {
  // The healthy values differ from the defaults (keyCount 0, musicEnabled true), so finding them
  // in the record proves that the healthy file was really read.
  const std::string validProgress = R"({"saveVersion":"0.7","keyCount":4,"playerName":"Kept"})";
  const std::string validSettings = R"({"musicEnabled":false,"steerSensitivity":1.5})";
  // The last field is true for the wrong-type cases, where the good values survive: playerName
  // stays "Kept" while the keyCount of "four" falls back to 0. A version that does not parse
  // counts against the whole file although its JSON is sound, so there the name returns to
  // "Player".
  struct Case {
    const char* name;
    bool settings;                        // which file is broken
    std::optional<std::string> contents;  // nothing: a directory stands in place of the file
    bool keepsReadableValues;
  };
  // Far deeper than any reader accepts: such a file once overflowed the stack on every start.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The empty case is a file of no bytes, not an absent one. The garbage case passes its length of
  // 11 because the text contains a zero byte, at which a plain C string would end.
  const Case cases[] = {
      {"empty", false, "", false},
      {"nested too deep", false, deep, false},
      {"nested too deep under a field", false, R"({"saveVersion":"0.7","levelPack":)" + deep + "}", false},
      {"nested too deep under an unknown key", false, R"({"playerName":"Kept","later":)" + deep + "}", false},
      {"settings nested too deep under a field", true, R"({"musicEnabled":)" + deep + "}", false},
      {"truncated", false, validProgress.substr(0, validProgress.size() / 2), false},
      {"garbage bytes", false, std::string("\xff\xfe\x00\x01garbage", 11), false},
      {"not an object", false, "[1, 2, 3]", false},
      {"version does not parse", false, R"({"saveVersion":"0.x","playerName":"Kept"})", false},
      {"wrong types", false, R"({"saveVersion":"0.7","playerName":"Kept","keyCount":"four","levelPack":[]})",
       true},
      {"directory", false, std::nullopt, false},
      {"settings truncated", true, R"({"musicEnabled":fal)", false},
      {"settings wrong types", true, R"({"musicEnabled":0,"steerSensitivity":1.5})", true},
      {"settings directory", true, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears what the previous case set aside, or the count of one below would not hold. The
    // folder must exist again before WritePlain, since a stream does not create directories and
    // would fail without a word.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    // The healthy file goes to whichever record is not being broken in this case.
    WritePlain(c.settings ? SavePath() : SettingsPath(), c.settings ? validProgress : validSettings);
    const fs::path broken = c.settings ? SettingsPath() : SavePath();
    if (c.contents) {
      WritePlain(broken, *c.contents);
    } else {
      // The inner directory makes this one non-empty, so it can be neither deleted by a plain
      // remove nor replaced by renaming a file over it. It has to be moved aside as a whole.
      fs::create_directories(broken / "inner");
    }
    // Lives for one turn of the loop, so messages of earlier cases are not counted.
    log::Capture capture;

    Var::gameSaveData.Load();
    Var::settingsSaveData.Load();

    auto aside = FilesStartingWith(broken.filename().string() + ".corrupt-");
    // Stops the test here when nothing was set aside, because the next lines use the first
    // element.
    ASSERT_EQ(aside.size(), 1u);
    if (c.contents) {
      EXPECT_EQ(ReadPlain(aside[0]), *c.contents) << "kept aside byte for byte";
    } else {
      EXPECT_TRUE(fs::is_directory(aside[0] / "inner"));
    }
    // Compares two truth values, so it fails in both directions: when the message is missing for
    // an unusable file, and when it appears for one whose good values were kept.
    EXPECT_EQ(capture.Contains("The save file in " + broken.string() + " was invalid!"),
              !c.keepsReadableValues);
    // The replacement is parsed from disk, since a valid record in memory would not prove that a
    // valid file was written.
    json::Json rewritten = json::Parse(ReadPlain(broken), "test");
    ASSERT_TRUE(rewritten.is_object());
    if (c.settings) {
      EXPECT_EQ(ReadPlain(SavePath()), validProgress) << "healthy progress untouched";
      EXPECT_EQ(Var::gameSaveData.keyCount, 4);
      // With wrong types the 1.5 in the file survives; otherwise the default of 1.25 takes over.
      // The music value 0 is a number and not a boolean, so music is back at its default of true
      // in each settings case.
      EXPECT_EQ(Var::settingsSaveData.steerSensitivity, c.keepsReadableValues ? 1.5f : 1.25f);
      EXPECT_TRUE(Var::settingsSaveData.musicEnabled);
      EXPECT_EQ(rewritten["musicEnabled"], true);
    } else {
      EXPECT_EQ(ReadPlain(SettingsPath()), validSettings) << "healthy settings untouched";
      EXPECT_FALSE(Var::settingsSaveData.musicEnabled);
      EXPECT_EQ(rewritten["saveVersion"], "0.7");
      EXPECT_EQ(Var::gameSaveData.playerName, c.keepsReadableValues ? "Kept" : "Player");
      // Ties the disk to the memory: the replacement must hold the name that the running game now
      // uses.
      EXPECT_EQ(rewritten["playerName"], Var::gameSaveData.playerName);
      EXPECT_EQ(Var::gameSaveData.keyCount, 0);
    }
  }
}

// Versions compare by component, so 0.10 is later than 0.7 because 10 exceeds 7, although it would
// be smaller as a decimal number. Rewriting the file under 0.7 could lose what the later version
// added, so the original text, futureField included, is copied first.
TEST_F(SaveFilesTest, NewerVersionIsKeptAsideBeforeItIsRewritten) {
  const std::string newer = R"({"saveVersion":"0.10","keyCount":5,"futureField":{"x":1}})";
  WritePlain(SavePath(), newer);

  Var::gameSaveData.Load();

  auto aside = FilesStartingWith("SaveData.json.newer-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadPlain(aside[0]), newer);
  // Known fields are still taken over from the later file; it is not replaced by defaults.
  EXPECT_EQ(Var::gameSaveData.keyCount, 5);
  EXPECT_EQ(SavedDocument()["saveVersion"], "0.7");
  EXPECT_EQ(SavedDocument()["keyCount"], 5);
  // A later version is not damage and must not end up among the broken files.
  EXPECT_TRUE(FilesStartingWith("SaveData.json.corrupt-").empty());

  // Only the first write keeps a copy; later saves simply replace the file.
  Var::gameSaveData.Save();
  EXPECT_EQ(FilesStartingWith("SaveData.json.newer-").size(), 1u);
}

TEST_F(SaveFilesTest, FailedWriteLeavesThePreviousFile) {
  // This first save has to succeed, so that there is a previous file to preserve.
  Var::gameSaveData.keyCount = 1;
  ASSERT_TRUE(Var::gameSaveData.Save());
  const std::string before = ReadPlain(SavePath());

  // The record must change before the failure is armed. Saving an unchanged record skips the
  // write, and then there would be nothing to fail.
  Var::gameSaveData.keyCount = 2;
  storage::FailNextWriteBeforeRename();
  EXPECT_FALSE(Var::gameSaveData.Save());

  EXPECT_EQ(ReadPlain(SavePath()), before);
}

// Every atomic write puts a new file in place: a file that keeps its inode was not written again.
ino_t InodeOf(const fs::path& path) {
  // The keyword is required: stat names both this type and the function called below.
  struct stat status {};
  // Gives 0 when the file is missing, so in the removed case the inode of the newly written file
  // counts as a change.
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Saves, tampers with the file, then saves the same record again. Skipping the second write must
// rest on what the disk holds now, not on a memory of what was last written.
TEST_F(SaveFilesTest, ASaveThatChangesNothingIsNotWrittenAgain) {
  struct Case {
    const char* name;
    // Runs between the two saves and alters the file directly, without the record knowing.
    std::function<void(const fs::path&)> behindTheGamesBack;
    bool rewritten;
  };
  // The same length as the real text, so only the bytes tell them apart.
  const auto scramble = [](const fs::path& path) {
    std::string text = ReadPlain(path);
    // The text holds at least the 7 of keyCount and that of version 0.7, so this does change it.
    std::replace(text.begin(), text.end(), '7', '8');
    WritePlain(path, text);
  };
  // The grown case adds a space, which means nothing in JSON. It must still cause a rewrite, so
  // the comparison is one of text and not of parsed values.
  const Case cases[] = {
      {"untouched", [](const fs::path&) {}, false},
      {"edited to other bytes of the same length", scramble, true},
      {"removed", [](const fs::path& path) { fs::remove(path); }, true},
      {"grown", [](const fs::path& path) { std::ofstream(path, std::ios::app) << ' '; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Var::gameSaveData.keyCount = 7;
    ASSERT_TRUE(Var::gameSaveData.Save());
    const std::string written = ReadPlain(SavePath());
    c.behindTheGamesBack(SavePath());
    // Taken after the tampering, so that the difference below is the work of the second save
    // alone.
    const ino_t before = InodeOf(SavePath());

    ASSERT_TRUE(Var::gameSaveData.Save());

    EXPECT_EQ(ReadPlain(SavePath()), written);
    // The new file is written beside the old one and then renamed over it. Both exist at once, so
    // a rewrite cannot end up with the same inode.
    EXPECT_EQ(InodeOf(SavePath()) != before, c.rewritten);
    EXPECT_TRUE(FilesStartingWith("SaveData.json.tmp-").empty());
  }
}

// Gives progress, settings and preferences a value that is not their default, then calls Reset on
// the progress record alone. All three must be cleared by that one call.
TEST_F(SaveFilesTest, ResetStartsOverWithSettingsAndPreferences) {
  Var::gameSaveData.keyCount = 3;
  Var::gameSaveData.Save();
  Var::settingsSaveData.musicEnabled = false;
  Var::settingsSaveData.Save();
  Preferences::SetInt("seen", 1);

  Var::gameSaveData.Reset();

  // Nothing is loaded between Reset and these checks, so Reset itself has to bring the records in
  // memory back to defaults.
  EXPECT_EQ(Var::gameSaveData.keyCount, 0);
  EXPECT_EQ(Var::gameSaveData.saveVersion, "0.7");
  EXPECT_TRUE(Var::settingsSaveData.musicEnabled);
  EXPECT_FALSE(Preferences::HasKey("seen"));
  // Both files must exist again with default values; deleting them would not be enough.
  EXPECT_EQ(SavedDocument()["keyCount"], 0);
  EXPECT_EQ(json::Parse(ReadPlain(SettingsPath()), "test")["musicEnabled"], true);
}

}  // namespace
}  // namespace zeno
