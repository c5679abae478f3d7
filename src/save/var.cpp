/*
 * Holds the two save records and carries the settings record into the running engine, one setter
 * call for each field. It also picks the clock that callers get: the injected one if set, else the
 * system one.
 */
#include "save/var.h"

#include "config/orvo_game_config.h"
#include "platform/scene/engine.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/save_settings_targets.h"
#include "save/settings_save_data.h"

namespace zeno {
namespace {

// Not owned: the injected clock must outlive its use here, until another clock or null replaces
// it.
CalendarClock* injectedClock = nullptr;

}  // namespace

Var::GameSaveData Var::gameSaveData;
// Made during static initialisation, so the configuration's compiled defaults stand in for it.
SettingsSaveData Var::settingsSaveData{OrvoGameConfig().autoAccelerate == 1,
                                       OrvoGameConfig().groundSteerSensitivity};

void Var::RefreshSettingsValues() {
  // Without an engine there is no context to ask, so the values just stay in the record until a
  // later call.
  if (!Engine::HasCurrent()) return;
  const SceneContext& context = Engine::Current().context();
  const SettingsSaveData& settings = settingsSaveData;
  AudioSettingsTarget& audio = context.Get<AudioSettingsTarget>();
  audio.SetSoundEnabled(settings.audioEnabled);
  audio.SetMusicEnabled(settings.musicEnabled);
  context.Get<HapticsSettingsTarget>().SetHapticsEnabled(settings.vibrationsEnabled);
  PlayerSettingsTarget& player = context.Get<PlayerSettingsTarget>();
  player.SetAutoThrottle(settings.autoThrottleEnabled);
  player.SetSteerSensitivity(settings.steerSensitivity);
}

void Var::SetCalendarClock(CalendarClock* clock) {
  injectedClock = clock;
}

CalendarClock& Var::GetCalendarClock() {
  static SystemCalendarClock system;
  return injectedClock != nullptr ? *injectedClock : system;
}

}  // namespace zeno
