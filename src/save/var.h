#pragma once

#include <glm/vec3.hpp>
#include <string_view>

// The process-wide holder of the player's two save records and the game's shared constants. The
// records themselves are in core/game_save_data.h and core/settings_save_data.h.
namespace zeno {

class SettingsSaveData;
class CalendarClock;
class Template;
enum class UpgradeType;

class Var {
 public:
  class SaveData;
  class LevelPack;
  class Currency;
  class GameSaveData;

  // Written into every progress file.
  static constexpr std::string_view SAVE_VERSION = "0.7";
  // The steering sensitivity slider's range; a saved value outside it is pulled back in on load.
  static constexpr float MIN_SENSITIVITY = 0.5f;
  static constexpr float MAX_SENSITIVITY = 2.0f;
  // Opponents scale with playerSkill, which never leaves this range.
  static constexpr float MIN_PLAYER_SKILL = 0.5f;
  static constexpr float MAX_PLAYER_SKILL = 1.0f;

  // Both exist with their defaults before any file is read. Loading and resetting replace their
  // contents, so never keep a reference to a field across a load or reset.
  static GameSaveData gameSaveData;
  static SettingsSaveData settingsSaveData;

  // Pushes the settings into the running game: sound and music, haptics, and the player's controls,
  // to the settings targets offered in the current engine's scene context (none without an engine).
  static void RefreshSettingsValues();

  // The calendar the save records read ("now" in UTC ticks, today's local date). Null restores the
  // system calendar; tests inject a fixed one.
  static void SetCalendarClock(CalendarClock* clock);
  static CalendarClock& GetCalendarClock();

  // ---- Progression rules (declared here, defined in var_rules.cpp) ----
  class ProgressionInputs;

  // Rhythms used when no list arrived from the remote configuration.
  static constexpr std::string_view DEFAULT_TRACK_RYTHM = "COOJVcoore";
  static constexpr std::string_view DEFAULT_BONUS_TRACK_RYTHM = "ce";
  // An opponent further ahead of the player than this runs in its cheap mode.
  static constexpr float OPPONENT_ATTENTION_DISTANCE = 300;
  // A hidden opponent is revealed once it is less than this far ahead of the player.
  static constexpr float OPPONENT_SPAWN_DISTANCE = 250;
  // Track pieces closer than this ahead of the player are shown (less on a weak device), and those
  // whose end is less than BACK_DRAW_DISTANCE behind stay shown.
  static constexpr float DRAW_DISTANCE = 500;
  static constexpr float DRAW_DISTANCE_BAD_DEVICE = 350;
  static constexpr float BACK_DRAW_DISTANCE = 50;
  // Levels played with one randomised content set before the next is taken.
  static constexpr int RANDOMIZED_CONTENT_SET_CHANGE_PERIOD = 3;
  static constexpr float PLAYER_SKILL_INCREASE_VALUE = 0.025f;
  static constexpr float PLAYER_SKILL_DECREASE_VALUE = 0.05f;
  // World sounds and impacts further than this from the camera are not played.
  static constexpr float EFFECTS_RANGE = 300;

  // After a won race or any finished bonus race: stages, bonus level, environments, tutorials.
  static void AdvanceLevel();
  static void AdvanceLevel(const ProgressionInputs& inputs);
  // The reward goal was reached: unlock the next reward item and consume a daily multiplier.
  static void AdvanceRewardLevel();
  // Once per start: on a new calendar day the daily reward multipliers are restored.
  static void CheckNextDayRewards();
  static void IncreasePlayerSkill();
  static void DecreasePlayerSkill();
  // Takes the finished level's rhythm out of its bag and refills an emptied bag in list order.
  static void RefreshTrackRhythms();
  static void RefreshTrackRhythms(const ProgressionInputs& inputs);
  static void RefreshBonusRhythms();
  static void RefreshBonusRhythms(const ProgressionInputs& inputs);
  // The live inputs: the scene's game state object and registry, and the start-up lists.
  static ProgressionInputs CurrentProgressionInputs();

  static bool ShouldShowRateUs();
  static int GetUpgradeLevel(UpgradeType type);
  // The save's level counter of `type`, for the purchase that raises it.
  static int& UpgradeLevelCounter(UpgradeType type);
  static float GetUpgradeValue(UpgradeType type);
  static double GetUpgradePrice(float lvl);
  // Extra track pieces that a faster player gets.
  static int GetTrackUpgradeValue();
  static int GetNextRewardGoal();
  static int GetRaceGemReward(int place);
  static int GetRaceXPReward();
  // The team skin template of that name, else the first one; null when there are none.
  static const Template* GetTeamSkinByName(std::string_view teamSkinName);
  // Near enough to the game camera for world sounds and effects; false without a camera.
  static bool WithinEffectsRange(const glm::vec3& position);
};

}  // namespace zeno
