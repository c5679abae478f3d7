#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/json_record.h"
#include "save/save_currency_type.h"
#include "save/save_data.h"
#include "save/var.h"

namespace zeno {

// The level counters. The level shown and reported is overallLevel + 1.
class Var::LevelPack {
 public:
  int overallLevel = 0;
  int bonusLevel = 0;
  int tutorialLevel = 0;
  bool allTutorialsFinished = false;
  int basicLevel = 0;
  int lostInARow = 0;
  std::vector<std::string> levelBuffer;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(overallLevel);
    ZENO_FIELD(bonusLevel);
    ZENO_FIELD(tutorialLevel);
    ZENO_FIELD(allTutorialsFinished);
    ZENO_FIELD(basicLevel);
    ZENO_FIELD(lostInARow);
    ZENO_FIELD(levelBuffer);
  }
};

// One balance of the ledger.
class Var::Currency {
 public:
  Currency() = default;
  Currency(int type, double value) : currencyType(type), amount(value) {}
  Currency(CurrencyType type, double value) : Currency(static_cast<int>(type), value) {}

  int currencyType = 0;
  double amount = 0;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(currencyType);
    ZENO_FIELD(amount);
  }
};

// The player's progress, file "SaveData.json". Fields are written in this order.
class Var::GameSaveData : public Var::SaveData {
 public:
  static constexpr std::string_view FILE_NAME = "SaveData.json";

  GameSaveData();

  // Only the migration to "0.2" reads it.
  double coins = 0;
  std::string saveVersion;
  LevelPack levelPack;
  std::string playerName = "Player";
  std::string currentSkinName = "Skateboard";
  std::string currentCharSkinName = "Stickman";
  std::string currentEmoteName = "DefaultEmote";
  // The day of the last daily refresh, as CalendarClock::FormatDay writes it.
  std::string lastDayPlayed;
  int experience = 0;
  int xpLevel = 0;
  std::vector<float> rewardProgressMultiplier;
  int bossTier = 1;
  bool previousRaceWon = false;
  bool freshInstall = true;
  bool oldUpgradePercentage = false;
  bool brekkoFacebookVisited = false;
  bool brekkoInstagramVisited = false;
  bool hollinFacebookVisited = false;
  bool hollinInstagramVisited = false;
  int chestGamesPlayed = 0;
  int keyCount = 0;
  bool chestGameFirstPlay = true;
  int environmentStageId = 0;
  int environmentId = 0;
  bool transitionLevelActive = false;
  std::vector<Currency> currency{Currency(CurrencyType::Coins, 0)};
  std::vector<std::string> unlockedAdSkins;
  std::vector<std::string> unlockedVehicles{"Skateboard"};
  std::vector<std::string> unlockedCharSkins{"Stickman"};
  std::vector<std::string> unlockedEmotes{"DefaultEmote"};
  std::vector<std::string> unlockedTricks{"RunningTrickDefault", "SkateTrickDefault", "SurfTrickDefault"};
  std::vector<std::string> unlockedPowerUps{"Magnet", "Weapon", "Letter"};
  std::vector<std::string> boughtOffers;
  std::string teamSkin = "Green";
  std::vector<std::string> randomizedContentSets;
  std::vector<std::string> trackRhythmShuffleBag;
  std::vector<std::string> bonusRhythmShuffleBag;
  std::vector<std::string> letterGameWordShuffleBag;
  bool showedRateUs = false;
  int speedUpgradeLevel = 1;
  int flipRewardUpgradeLevel = 1;
  int startBoostUpgradeLevel = 1;
  int colorSwitchCount = 0;
  float playerSkill = 1.0f;
  std::string currentLetterText;
  // -1 while no challenge word is running.
  int collectedLetterCharsCount = -1;
  int collectedLetterWordsCount = 0;
  // UTC instant of the last completed word, in CalendarClock ticks.
  std::int64_t lastLetterCompletionTime = 0;
  int letterGameLevel = 0;
  // 0 or less: not chosen yet for the current letter-game level.
  int letterWordsToCollect = 0;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(coins);
    ZENO_FIELD(saveVersion);
    ZENO_FIELD(levelPack);
    ZENO_FIELD(playerName);
    ZENO_FIELD(currentSkinName);
    ZENO_FIELD(currentCharSkinName);
    ZENO_FIELD(currentEmoteName);
    ZENO_FIELD(lastDayPlayed);
    ZENO_FIELD(experience);
    ZENO_FIELD(xpLevel);
    ZENO_FIELD(rewardProgressMultiplier);
    ZENO_FIELD(bossTier);
    ZENO_FIELD(previousRaceWon);
    ZENO_FIELD(freshInstall);
    ZENO_FIELD(oldUpgradePercentage);
    ZENO_FIELD(brekkoFacebookVisited);
    ZENO_FIELD(brekkoInstagramVisited);
    ZENO_FIELD(hollinFacebookVisited);
    ZENO_FIELD(hollinInstagramVisited);
    ZENO_FIELD(chestGamesPlayed);
    ZENO_FIELD(keyCount);
    ZENO_FIELD(chestGameFirstPlay);
    ZENO_FIELD(environmentStageId);
    ZENO_FIELD(environmentId);
    ZENO_FIELD(transitionLevelActive);
    ZENO_FIELD(currency);
    ZENO_FIELD(unlockedAdSkins);
    ZENO_FIELD(unlockedVehicles);
    ZENO_FIELD(unlockedCharSkins);
    ZENO_FIELD(unlockedEmotes);
    ZENO_FIELD(unlockedTricks);
    ZENO_FIELD(unlockedPowerUps);
    ZENO_FIELD(boughtOffers);
    ZENO_FIELD(teamSkin);
    ZENO_FIELD(randomizedContentSets);
    ZENO_FIELD(trackRhythmShuffleBag);
    ZENO_FIELD(bonusRhythmShuffleBag);
    ZENO_FIELD(letterGameWordShuffleBag);
    ZENO_FIELD(showedRateUs);
    ZENO_FIELD(speedUpgradeLevel);
    ZENO_FIELD(flipRewardUpgradeLevel);
    ZENO_FIELD(startBoostUpgradeLevel);
    ZENO_FIELD(colorSwitchCount);
    ZENO_FIELD(playerSkill);
    ZENO_FIELD(currentLetterText);
    ZENO_FIELD(collectedLetterCharsCount);
    ZENO_FIELD(collectedLetterWordsCount);
    ZENO_FIELD(lastLetterCompletionTime);
    ZENO_FIELD(letterGameLevel);
    ZENO_FIELD(letterWordsToCollect);
  }

  // Stamps the current version and rewrites the whole file. False (logged) if it could not be written.
  bool Save() override;
  // Reads the file into Var::gameSaveData, then migrates it (ProcessSaveVersion).
  void Load() override;
  // Everything back to a new player: the settings too, and the preference store.
  void Reset() override;
  // Parses the text into a new record held in Var::gameSaveData; nothing changes when Invalid.
  DataStatus ApplyDataString(std::string_view dataString) override;

  // The ledger. Adding returns the new balance and does not save; balances have no lower bound.
  double AddCurrency(CurrencyType currencyType, double amount);
  // The balance as a whole number (through single precision, rounded down). A type without an
  // entry gets one of 0.
  double GetCurrency(CurrencyType currencyType);

  // The letter game, on the live configuration, start-up lists and calendar.
  bool IsLetterChallengeAvailable() const;
  // The next letter the current word needs, in upper case, with `collectedOnTrack` letters taken in
  // the race so far; '_' when no word is active or the word is complete.
  char NextLetterChar(int collectedOnTrack) const;
  void RefreshLetterGameShuffleBag();
  void RemoveWordFromLetterGameShuffleBag(std::string_view word);
  int GetLetterGameMaxWordCount();
  // The same on explicit inputs.
  bool IsLetterChallengeAvailable(std::int64_t utcNowTicks, int nextWordInSeconds,
                                  int abcChallengeAfterLevel) const;
  void RefreshLetterGameShuffleBag(const std::vector<std::string>& words);
  int GetLetterGameMaxWordCount(const std::vector<int>& difficulty);

  // Brings a record of an older version up to SAVE_VERSION and saves it. False (logged "Invalid Save
  // Version, cannot parse") when the stored version does not parse; nothing is changed then.
  bool ProcessSaveVersion();
  // Whether the version given by realVersionNumbers is older than versionToCompare. Nothing (logged
  // "Invalid Game Version, cannot parse") when versionToCompare does not parse.
  static std::optional<bool> VersionSmallerThan(std::string_view versionToCompare,
                                                const std::vector<int>& realVersionNumbers);
  // "0.7" as {0, 7}; nothing when a part is not a whole number.
  static std::optional<std::vector<int>> ParseVersion(std::string_view version);

  // Pulls values that later code indexes or divides with back into their safe range, logging each.
  void Validate();

 protected:
  void ResetRecordOnly() override;

 private:
  Currency* FindCurrency(CurrencyType currencyType);
};

}  // namespace zeno
