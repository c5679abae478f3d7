#pragma once

#include <string_view>

#include "save/save_data.h"
#include "save/var.h"

namespace zeno {

// The player's settings, file "Settings.json". Fields are written in this order.
class SettingsSaveData : public Var::SaveData {
 public:
  static constexpr std::string_view FILE_NAME = "Settings.json";

  // The control defaults come from the remote configuration as it is at this moment.
  SettingsSaveData();
  // The control defaults as given: for records made before any configuration can be read.
  SettingsSaveData(bool defaultAutoThrottle, float defaultSteerSensitivity);

  bool audioEnabled = true;
  bool musicEnabled = true;
  bool autoThrottleEnabled = false;
  bool vibrationsEnabled = false;
  float steerSensitivity = 1.25f;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(audioEnabled);
    ZENO_FIELD(musicEnabled);
    ZENO_FIELD(autoThrottleEnabled);
    ZENO_FIELD(vibrationsEnabled);
    ZENO_FIELD(steerSensitivity);
  }

  // Rewrites the whole file, then pushes the settings into the game (Var::RefreshSettingsValues).
  bool Save() override;
  // Reads the file into Var::settingsSaveData (without a file: defaults from the configuration as it
  // is now), then pushes the settings into the game.
  void Load() override;
  // Clears the preference store and saves default settings; the progress is untouched.
  void Reset() override;
  // Parses the text into a new record held in Var::settingsSaveData; nothing changes when Invalid.
  DataStatus ApplyDataString(std::string_view dataString) override;

  // Pulls a steering sensitivity that is not a number or outside the slider's range back in, logged.
  void Validate();

 protected:
  void ResetRecordOnly() override;
};

}  // namespace zeno
