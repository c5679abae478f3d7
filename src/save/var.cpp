#include "save/var.h"

#include "config/orvo_game_config.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/save_settings_targets.h"
#include "save/settings_save_data.h"

namespace zeno {
namespace {

AudioSettingsTarget* audioTarget = nullptr;
HapticsSettingsTarget* hapticsTarget = nullptr;
PlayerSettingsTarget* playerSettingsTarget = nullptr;
CalendarClock* injectedClock = nullptr;

}  // namespace

Var::GameSaveData Var::gameSaveData;
// Made during static initialisation, so the configuration's compiled defaults stand in for it.
SettingsSaveData Var::settingsSaveData{OrvoGameConfig().autoAccelerate == 1,
                                       OrvoGameConfig().groundSteerSensitivity};

void Var::RefreshSettingsValues() {
  const SettingsSaveData& settings = settingsSaveData;
  if (audioTarget != nullptr) {
    audioTarget->SetSoundEnabled(settings.audioEnabled);
    audioTarget->SetMusicEnabled(settings.musicEnabled);
  }
  if (hapticsTarget != nullptr) hapticsTarget->SetHapticsEnabled(settings.vibrationsEnabled);
  if (playerSettingsTarget != nullptr) {
    playerSettingsTarget->SetAutoThrottle(settings.autoThrottleEnabled);
    playerSettingsTarget->SetSteerSensitivity(settings.steerSensitivity);
  }
}

void Var::SetAudioTarget(AudioSettingsTarget* target) {
  audioTarget = target;
}

void Var::SetHapticsTarget(HapticsSettingsTarget* target) {
  hapticsTarget = target;
}

void Var::SetPlayerTarget(PlayerSettingsTarget* target) {
  playerSettingsTarget = target;
}

PlayerSettingsTarget* Var::GetPlayerTarget() {
  return playerSettingsTarget;
}

void Var::SetCalendarClock(CalendarClock* clock) {
  injectedClock = clock;
}

CalendarClock& Var::GetCalendarClock() {
  static SystemCalendarClock system;
  return injectedClock != nullptr ? *injectedClock : system;
}

}  // namespace zeno
