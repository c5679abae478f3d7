// Feeds arbitrary bytes to the readers of both save files. Whatever a file holds, reading it must
// not crash, must leave values that later code indexes or divides with in range, and a record that
// was read must write out and read back unchanged.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace {

using zeno::SettingsSaveData;
using zeno::Var;
using DataStatus = Var::SaveData::DataStatus;

// Aborts instead of returning a failure, because a fuzzer notices a broken rule only as a crash.
// The message goes out first, at the one level LLVMFuzzerInitialize asks for.
void Require(bool condition, const char* what) {
  if (condition) return;
  zeno::log::Error("save reader fuzz: {}", what);
  std::abort();
}

void CheckProgress() {
  const Var::GameSaveData& data = Var::gameSaveData;
  Require(data.levelPack.overallLevel >= 0 && data.environmentId >= 0 && data.environmentStageId >= 0,
          "negative level or environment");
  Require(data.speedUpgradeLevel >= 1 && data.flipRewardUpgradeLevel >= 1 && data.startBoostUpgradeLevel >= 1,
          "upgrade level below 1");
  // Both comparisons are false for NaN, so a NaN skill fails here just like one outside the
  // bounds.
  Require(data.playerSkill >= Var::MIN_PLAYER_SKILL && data.playerSkill <= Var::MAX_PLAYER_SKILL,
          "player skill out of range");
  Require(
      data.lastLetterCompletionTime >= 0 && data.lastLetterCompletionTime <= zeno::CalendarClock::MAX_TICKS,
      "letter time outside the calendar");
  Require(data.letterGameLevel >= 0 && data.collectedLetterCharsCount >= -1, "letter counters out of range");
}

template <class Record>
void CheckRoundTrip(Record& held) {
  // Both copies must be taken before ApplyDataString overwrites the held record; taken afterwards,
  // the comparison would only set the new state against itself.
  std::string written = zeno::json::Dump(zeno::json::WriteRecord(held), 2);
  zeno::json::Json before = zeno::json::WriteRecord(held);
  // Stricter than the first read, which accepts anything but Invalid: text the record wrote itself
  // must come back as Valid.
  Require(held.ApplyDataString(written) == DataStatus::Valid, "a written record does not read back cleanly");
  Require(zeno::json::WriteRecord(held) == before, "a written record reads back different");
}

// The readers never write, but they name their files; keep that away from the player's data folder.
void RemoveDataFolder() {
  // This overload reports file system errors instead of throwing them; an exception escaping an
  // exit handler would end in std::terminate.
  std::error_code ignored;
  std::filesystem::remove_all(zeno::storage::DataFolder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The process id keeps fuzzers running side by side from sharing one folder, which the first to
  // exit would delete.
  zeno::storage::SetDataFolder(std::filesystem::temp_directory_path() /
                               ("zeno-save-reader-fuzz-" + std::to_string(::getpid())));
  std::atexit(RemoveDataFolder);
  zeno::log::SetConsoleLevel(zeno::log::Level::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);

  // The record is static and outlives each call, so it starts fresh; otherwise the result would
  // depend on earlier inputs and a crash might not replay from its own input.
  Var::gameSaveData = Var::GameSaveData();
  if (Var::gameSaveData.ApplyDataString(text) != DataStatus::Invalid) {
    CheckProgress();
    Var::GameSaveData& data = Var::gameSaveData;
    // An empty version is parsed as "0". The comparison runs only when parsing yields a value, so
    // the dereference is valid.
    if (auto version = Var::GameSaveData::ParseVersion(data.saveVersion.empty() ? "0" : data.saveVersion))
      Var::GameSaveData::VersionSmallerThan(Var::SAVE_VERSION, *version);
    data.GetCurrency(zeno::CurrencyType::Coins);
    data.GetCurrency(zeno::CurrencyType::Gems);
    data.IsLetterChallengeAvailable(zeno::CalendarClock::MAX_TICKS, 300, 14);
    zeno::CalendarClock::ParseDay(data.lastDayPlayed);
    CheckRoundTrip(Var::gameSaveData);
  }

  Var::settingsSaveData = SettingsSaveData(false, 1.25f);
  if (Var::settingsSaveData.ApplyDataString(text) != DataStatus::Invalid) {
    float sensitivity = Var::settingsSaveData.steerSensitivity;
    Require(sensitivity >= Var::MIN_SENSITIVITY && sensitivity <= Var::MAX_SENSITIVITY,
            "steering sensitivity out of range");
    CheckRoundTrip(Var::settingsSaveData);
  }
  return 0;
}
