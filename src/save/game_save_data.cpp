/*
 * Loads, repairs, migrates and writes the player's progress record, and answers questions about
 * currencies and the letter game from it. Text is parsed into a separate record, validated, and
 * only then moved over the shared Var::gameSaveData; Load afterwards brings older versions up to
 * date step by step. Save stamps the current version before writing, so a migrated file is not
 * migrated twice. Some letter-game methods save by themselves, while the currency methods change
 * memory only and leave saving to their callers.
 */
#include "save/game_save_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/storage/preferences.h"
#include "save/player_name.h"
#include "save/save_calendar_clock.h"
#include "save/save_game_inputs.h"
#include "save/settings_save_data.h"

namespace zeno {
namespace {

// The migration steps, in the order they are applied to a file older than their version.
enum class Migration {
  CoinLedger,
  FreshInstall,
  OldUpgradePercentage,
  DefaultEmote,
  TeamAndPowerUps,
  LetterGame
};

// A step applies to files older than its version: a file at 0.5 gets the 0.6 and 0.7 steps but not
// the 0.5 one.
struct MigrationStep {
  std::string_view version;
  Migration migration;
};

// Steps run in array order, so keep the versions ascending. A file already at SAVE_VERSION skips
// the whole table, so a new step also needs SAVE_VERSION raised.
constexpr MigrationStep MIGRATION_STEPS[] = {
    {"0.2", Migration::CoinLedger},           {"0.3", Migration::FreshInstall},
    {"0.4", Migration::OldUpgradePercentage}, {"0.5", Migration::DefaultEmote},
    {"0.6", Migration::TeamAndPowerUps},      {"0.7", Migration::LetterGame},
};

void ApplyMigration(Var::GameSaveData& data, Migration migration, std::string_view fileVersion) {
  switch (migration) {
    case Migration::CoinLedger: {
      auto coins = std::find_if(data.currency.begin(), data.currency.end(), [](const Var::Currency& entry) {
        return entry.currencyType == static_cast<int>(CurrencyType::Coins);
      });
      // Overwrites an existing Coins entry instead of adding to it, so the old balance is not
      // counted twice.
      if (coins != data.currency.end()) {
        coins->amount = data.coins;
      } else {
        data.currency.emplace_back(CurrencyType::Coins, data.coins);
      }
      return;
    }
    case Migration::FreshInstall:
      data.freshInstall = false;
      return;
    case Migration::OldUpgradePercentage:
      // Only players who started before upgrades showed their new values keep the old display.
      if (fileVersion != "0") data.oldUpgradePercentage = true;
      return;
    case Migration::DefaultEmote:
      data.currentEmoteName = "DefaultEmote";
      data.unlockedEmotes = {"DefaultEmote"};
      return;
    case Migration::TeamAndPowerUps:
      data.teamSkin = "Green";
      // Replaces the whole list, which is why this step must run before LetterGame appends to it:
      // a file at 0.5 ends with Magnet, Weapon and Letter.
      data.unlockedPowerUps = {"Magnet", "Weapon"};
      return;
    case Migration::LetterGame:
      data.unlockedPowerUps.emplace_back("Letter");
      data.collectedLetterCharsCount = -1;
      data.unlockedTricks = {"RunningTrickDefault", "SkateTrickDefault", "SurfTrickDefault"};
      return;
  }
}

// Float conversion of a value beyond the float range is undefined; such a balance reads as infinite.
float ToSingle(double value) {
  constexpr double MAX = std::numeric_limits<float>::max();
  // NaN and infinities skip this branch, because converting them to float is well defined.
  if (std::isfinite(value) && std::abs(value) > MAX)
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

void ClampAtLeast(int& value, int least, std::string_view name) {
  if (value >= least) return;
  log::Error("{}: {} was {}; using {}", Var::GameSaveData::FILE_NAME, name, value, least);
  value = least;
}

// Overflow needs both operands to have the same sign, so the sign of b alone tells which limit was
// passed.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

Var::GameSaveData::GameSaveData() : SaveData(FILE_NAME) {}

// The version is stamped into the record itself, so after any save ProcessSaveVersion returns at
// once.
bool Var::GameSaveData::Save() {
  saveVersion = std::string(SAVE_VERSION);
  return WriteText(WriteRecordText(*this));
}

void Var::GameSaveData::Load() {
  if (LoadFile() == LoadStatus::Invalid) return;
  GameSaveData& data = Var::gameSaveData;
  // False means the version text could not be parsed: no migration has run and nothing has been
  // written, so the file is treated as broken.
  if (!data.ProcessSaveVersion()) {
    data.RecoverFromBrokenFile();
    return;
  }
  // A repaired file that needed no migration has not been rewritten yet.
  if (data.IsKeepAsidePending()) data.Save();
}

// Clears the settings and the whole preferences store along with the progress; ResetRecordOnly
// leaves those two alone.
void Var::GameSaveData::Reset() {
  Var::settingsSaveData.Reset();
  Preferences::DeleteAll();
  Var::gameSaveData = GameSaveData();
  Var::gameSaveData.Save();
  Var::gameSaveData.ProcessSaveVersion();
}

void Var::GameSaveData::ResetRecordOnly() {
  Var::gameSaveData = GameSaveData();
  Var::gameSaveData.Save();
}

// An invalid text returns before the shared record is touched, so the progress in memory survives
// a failed parse. Any other status replaces the whole record, after Validate has pulled its values
// into range.
Var::SaveData::DataStatus Var::GameSaveData::ApplyDataString(std::string_view dataString) {
  GameSaveData parsed;
  DataStatus status = ReadRecordText(dataString, SavePath().string(), parsed);
  if (status == DataStatus::Invalid) return status;
  parsed.Validate();
  Var::gameSaveData = std::move(parsed);
  return status;
}

// Gives the first entry of that type, or null. The pointer refers into the currency list, so use
// it before anything is added there.
Var::Currency* Var::GameSaveData::FindCurrency(CurrencyType currencyType) {
  auto it = std::find_if(currency.begin(), currency.end(), [currencyType](const Currency& entry) {
    return entry.currencyType == static_cast<int>(currencyType);
  });
  return it == currency.end() ? nullptr : &*it;
}

// Creates the entry on first use. A negative amount subtracts with no floor at zero, and the
// result is the exact stored balance, not the rounded one GetCurrency reports.
double Var::GameSaveData::AddCurrency(CurrencyType currencyType, double amount) {
  Currency* entry = FindCurrency(currencyType);
  if (entry == nullptr) {
    currency.emplace_back(currencyType, amount);
    return amount;
  }
  entry->amount += amount;
  return entry->amount;
}

double Var::GameSaveData::GetCurrency(CurrencyType currencyType) {
  Currency* entry = FindCurrency(currencyType);
  if (entry == nullptr) {
    // Callers read a balance before its first payment and rely on the entry existing afterwards.
    currency.emplace_back(currencyType, 0.0);
    return 0;
  }
  // Rounds to float first and then down, so 7.6 reads as 7 but 4.99999999 becomes 5.0 as a float
  // and reads as 5. The stored amount keeps its full precision.
  return static_cast<double>(std::floor(ToSingle(entry->amount)));
}

char Var::GameSaveData::NextLetterChar(int collectedOnTrack) const {
  // The count can be -1, which the lower bound turns into the first letter. With "race", a count
  // of 1 and one more letter on the track give index 2, 'C'; index 4 is past the end and gives
  // '_'.
  const int index = std::max(0, collectedLetterCharsCount + collectedOnTrack);
  if (currentLetterText.empty() || static_cast<size_t>(index) >= currentLetterText.size()) return '_';
  return static_cast<char>(
      std::toupper(static_cast<unsigned char>(currentLetterText[static_cast<size_t>(index)])));
}

bool Var::GameSaveData::IsLetterChallengeAvailable() const {
  // A challenge without lengths has nothing to draw from: no letters spawn for it.
  const std::vector<int>* difficulty = save_inputs::LetterGameDifficulty();
  if (difficulty && difficulty->empty()) return false;
  return IsLetterChallengeAvailable(Var::GetCalendarClock().UtcNowTicks(), save_inputs::NextWordInSeconds(),
                                    save_inputs::AbcChallengeAfterLevel());
}

bool Var::GameSaveData::IsLetterChallengeAvailable(std::int64_t utcNowTicks, int nextWordInSeconds,
                                                   int abcChallengeAfterLevel) const {
  // Widening before the multiplication keeps a long wait from overflowing int, and the saturating
  // sum keeps a huge completion time from wrapping into the past. Both limits are inclusive: the
  // challenge opens on the exact tick and at the exact level.
  std::int64_t wait = static_cast<std::int64_t>(nextWordInSeconds) * CalendarClock::TICKS_PER_SECOND;
  if (utcNowTicks < SaturatingAdd(lastLetterCompletionTime, wait)) return false;
  return levelPack.overallLevel >= abcChallengeAfterLevel;
}

void Var::GameSaveData::RefreshLetterGameShuffleBag() {
  const std::vector<std::string>* words = save_inputs::LetterGameWords();
  if (words == nullptr) {
    log::Error("the letter-game words are missing; the word bag stays as it is");
    return;
  }
  RefreshLetterGameShuffleBag(*words);
}

void Var::GameSaveData::RefreshLetterGameShuffleBag(const std::vector<std::string>& words) {
  // A bag is used up before it is refilled, so words still in it are never reshuffled or doubled.
  if (!letterGameWordShuffleBag.empty()) return;
  // Its own numbers, seeded from the shared generator without drawing from it: the menu's countdown
  // refills the bag, and a countdown must never change the race that follows.
  const RandomStream::State shared = Random::shared().state();
  RandomStream bagRandom(shared.x ^ (shared.y * 0x85ebca6bu) ^ (shared.z << 11) ^ (shared.w >> 5) ^
                         static_cast<std::uint32_t>(words.size()));
  std::vector<std::pair<float, std::string>> keyed;
  keyed.reserve(words.size());
  // Shuffles by giving each word a random key and sorting on the keys; the stable sort leaves
  // words with equal keys in list order. The same generator state and word count give the same
  // order.
  for (const std::string& word : words)
    keyed.emplace_back(bagRandom.value(), word);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });
  for (auto& [key, word] : keyed)
    letterGameWordShuffleBag.push_back(std::move(word));
  Save();
}

// Takes out one copy only and ignores a word that is not in the bag. The change is not saved here.
void Var::GameSaveData::RemoveWordFromLetterGameShuffleBag(std::string_view word) {
  auto it = std::find(letterGameWordShuffleBag.begin(), letterGameWordShuffleBag.end(), word);
  if (it != letterGameWordShuffleBag.end()) letterGameWordShuffleBag.erase(it);
}

int Var::GameSaveData::GetLetterGameMaxWordCount() {
  static const std::vector<int> NONE;
  const std::vector<int>* difficulty = save_inputs::LetterGameDifficulty();
  return GetLetterGameMaxWordCount(difficulty != nullptr ? *difficulty : NONE);
}

int Var::GameSaveData::GetLetterGameMaxWordCount(const std::vector<int>& difficulty) {
  // A positive count drawn earlier is kept, so the goal does not change in the middle of a
  // challenge.
  if (letterWordsToCollect > 0) return letterWordsToCollect;
  if (difficulty.empty()) {
    // Nothing to draw from; one word keeps the challenge playable without fixing the count.
    log::Error("the letter-game difficulty list is empty; using one word");
    return 1;
  }
  int count = static_cast<int>(difficulty.size());
  // Levels inside the list use their own entry and later ones a random entry: with {3, 4, 5},
  // level 1 gives 4 and level 3 draws any of the three.
  int index = letterGameLevel >= 0 && letterGameLevel < count ? letterGameLevel : Random::Range(0, count);
  letterWordsToCollect = difficulty[static_cast<std::size_t>(index)];
  Save();
  return letterWordsToCollect;
}

// Accepts only whole numbers separated by dots: "0.7" gives {0, 7}, while "", "0.7." and "0.7a"
// give nullopt, as does a number too large for int.
std::optional<std::vector<int>> Var::GameSaveData::ParseVersion(std::string_view version) {
  std::vector<int> numbers;
  while (true) {
    std::size_t dot = version.find('.');
    std::string_view part = version.substr(0, dot);
    int number = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    numbers.push_back(number);
    if (dot == std::string_view::npos) return numbers;
    version.remove_prefix(dot + 1);
  }
}

// Tells whether realVersionNumbers is older than versionToCompare, not the other way round. Parts
// compare as numbers, so {0, 10} is not older than "0.7"; when the real version runs out of parts
// first it counts as older, so {0} is older than "0.2".
std::optional<bool> Var::GameSaveData::VersionSmallerThan(std::string_view versionToCompare,
                                                          const std::vector<int>& realVersionNumbers) {
  std::optional<std::vector<int>> compared = ParseVersion(versionToCompare);
  if (!compared) {
    log::Error("Invalid Game Version, cannot parse");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < compared->size(); ++i) {
    if (i >= realVersionNumbers.size()) return true;
    if (realVersionNumbers[i] != (*compared)[i]) return realVersionNumbers[i] < (*compared)[i];
  }
  return false;
}

bool Var::GameSaveData::ProcessSaveVersion() {
  if (saveVersion == SAVE_VERSION) return true;
  std::string version = saveVersion.empty() ? "0" : saveVersion;
  std::optional<std::vector<int>> numbers = ParseVersion(version);
  if (!numbers) {
    log::Error("Invalid Save Version, cannot parse");
    return false;
  }
  for (const MigrationStep& step : MIGRATION_STEPS)
    if (VersionSmallerThan(step.version, *numbers).value_or(false))
      ApplyMigration(*this, step.migration, version);
  std::optional<std::vector<int>> current = ParseVersion(SAVE_VERSION);
  // The arguments are swapped compared with the loop above: this asks whether our version is older
  // than the file's. The copy must be requested before Save, which overwrites the file.
  if (current && VersionSmallerThan(version, *current).value_or(false)) {
    // A newer game wrote this file; rewriting it as our version must not destroy what we cannot read.
    log::Warning("{} was written by a newer version ({}); keeping a copy", FILE_NAME, version);
    KeepAsideBeforeNextWrite("newer");
  }
  Save();
  return true;
}

// Repairs values in place and logs each repair, so one bad number does not cost the player the
// rest of the record.
void Var::GameSaveData::Validate() {
  ClampAtLeast(levelPack.overallLevel, 0, "levelPack.overallLevel");
  ClampAtLeast(levelPack.bonusLevel, 0, "levelPack.bonusLevel");
  ClampAtLeast(levelPack.tutorialLevel, 0, "levelPack.tutorialLevel");
  ClampAtLeast(levelPack.basicLevel, 0, "levelPack.basicLevel");
  ClampAtLeast(levelPack.lostInARow, 0, "levelPack.lostInARow");
  ClampAtLeast(bossTier, 1, "bossTier");
  ClampAtLeast(environmentStageId, 0, "environmentStageId");
  ClampAtLeast(environmentId, 0, "environmentId");
  ClampAtLeast(speedUpgradeLevel, 1, "speedUpgradeLevel");
  ClampAtLeast(flipRewardUpgradeLevel, 1, "flipRewardUpgradeLevel");
  ClampAtLeast(startBoostUpgradeLevel, 1, "startBoostUpgradeLevel");
  // -1 is a legal value here, set by the LetterGame migration, so the floor is lower than for the
  // other counters.
  ClampAtLeast(collectedLetterCharsCount, -1, "collectedLetterCharsCount");
  ClampAtLeast(collectedLetterWordsCount, 0, "collectedLetterWordsCount");
  ClampAtLeast(letterGameLevel, 0, "letterGameLevel");
  // NaN needs its own test because it compares false with both limits, and std::clamp would hand
  // it back unchanged.
  if (std::isnan(playerSkill) || playerSkill < MIN_PLAYER_SKILL || playerSkill > MAX_PLAYER_SKILL) {
    float safe = std::isnan(playerSkill) ? MAX_PLAYER_SKILL
                                         : std::clamp(playerSkill, MIN_PLAYER_SKILL, MAX_PLAYER_SKILL);
    log::Error("{}: playerSkill was {}; using {}", FILE_NAME, playerSkill, safe);
    playerSkill = safe;
  }
  for (float& multiplier : rewardProgressMultiplier) {
    if (std::isfinite(multiplier)) continue;
    // Beyond the float range; it would be written as null and cost the whole list on the next load.
    log::Error("{}: a rewardProgressMultiplier was {}; using 1", FILE_NAME, multiplier);
    multiplier = 1;
  }
  if (const std::string name = PlayerName::Clean(playerName); name != playerName) {
    // Typed or edited outside the game: shown in every race, so only a clean name is kept.
    log::Error("{}: the player's name was not a clean name; using \"{}\"", FILE_NAME, name);
    playerName = name;
  }
  if (lastLetterCompletionTime < 0 || lastLetterCompletionTime > CalendarClock::MAX_TICKS) {
    // Outside the calendar; forgetting it only ends a wait early.
    log::Error("{}: lastLetterCompletionTime was {}; using 0", FILE_NAME, lastLetterCompletionTime);
    lastLetterCompletionTime = 0;
  }
}

}  // namespace zeno
