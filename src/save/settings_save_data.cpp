#include "save/settings_save_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/log.h"
#include "platform/storage/preferences.h"
#include "save/save_game_inputs.h"

namespace zeno {

SettingsSaveData::SettingsSaveData()
    : SettingsSaveData(save_inputs::DefaultAutoThrottle(), save_inputs::DefaultSteerSensitivity()) {}

SettingsSaveData::SettingsSaveData(bool defaultAutoThrottle, float defaultSteerSensitivity)
    : SaveData(FILE_NAME),
      autoThrottleEnabled(defaultAutoThrottle),
      steerSensitivity(defaultSteerSensitivity) {}

bool SettingsSaveData::Save() {
  bool written = WriteText(WriteRecordText(*this));
  Var::RefreshSettingsValues();
  return written;
}

void SettingsSaveData::Load() {
  // The record held since start-up was made before the remote configuration could be read.
  bool missing = LoadFile() == LoadStatus::Missing;
  if (missing) Var::settingsSaveData = SettingsSaveData();
  SettingsSaveData& settings = Var::settingsSaveData;
  // A first start writes the defaults so the player's file exists from the main menu on.
  if (missing) settings.Save();
  // A repaired file is rewritten now, so the copy kept aside is the only one with the bad values.
  if (settings.IsKeepAsidePending()) settings.Save();
  Var::RefreshSettingsValues();
}

void SettingsSaveData::Reset() {
  Preferences::DeleteAll();
  ResetRecordOnly();
}

void SettingsSaveData::ResetRecordOnly() {
  Var::settingsSaveData = SettingsSaveData();
  Var::settingsSaveData.Save();
}

Var::SaveData::DataStatus SettingsSaveData::ApplyDataString(std::string_view dataString) {
  SettingsSaveData parsed;
  DataStatus status = ReadRecordText(dataString, SavePath().string(), parsed);
  if (status == DataStatus::Invalid) return status;
  parsed.Validate();
  Var::settingsSaveData = std::move(parsed);
  return status;
}

void SettingsSaveData::Validate() {
  if (!std::isnan(steerSensitivity) && steerSensitivity >= Var::MIN_SENSITIVITY &&
      steerSensitivity <= Var::MAX_SENSITIVITY)
    return;
  float safe =
      std::isnan(steerSensitivity)
          ? std::clamp(save_inputs::DefaultSteerSensitivity(), Var::MIN_SENSITIVITY, Var::MAX_SENSITIVITY)
          : std::clamp(steerSensitivity, Var::MIN_SENSITIVITY, Var::MAX_SENSITIVITY);
  log::Error("{}: steerSensitivity was {}; using {}", FILE_NAME, steerSensitivity, safe);
  steerSensitivity = safe;
}

}  // namespace zeno
