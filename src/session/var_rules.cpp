/*
 * Moves the saved game forward: a finished level steps the stage, environment, bonus and tutorial
 * counters and draws down the rhythm bags, and other rules handle the change of day, the reward
 * bar, race payouts, skill and upgrade values. The rules work directly on the shared gameSaveData
 * and take their tunable numbers from OrvoGameConfig::Current(). A level advance reads the running
 * game through one ProgressionInputs, gathered live or passed in. RefreshTrackRhythms and
 * RefreshBonusRhythms change the record without saving it; AdvanceLevel saves once its counters
 * have moved too.
 */
#include "session/var_rules.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "config/config_lists.h"
#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"
#include "session/race_rhythm.h"

// The progression rules of Var: level advance, daily multipliers, skill, upgrades, race rewards.
namespace zeno {
namespace {

constexpr float SPEED_TRACK_UPGRADE_MAX = 4;
constexpr float SPEED_TRACK_UPGRADE_MULTIPLIER = 10;
constexpr float UPGRADE_PRICE_PER_LEVEL = 200;
constexpr float UPGRADE_PRICE_STEP = 5;
// Together these make the coin factor exactly neutral at level 1: 0.1 + 0.9 = 1.
constexpr float COIN_BONUS_PER_LEVEL = 0.1f;
constexpr float COIN_BONUS_BASE = 0.9f;
constexpr int LOWEST_PLACE_REWARD = 2;
constexpr int LOWER_PLACE_OFFSET = 3;

// Halves go to the even neighbour.
int RoundHalfEven(float value) {
  // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
  // gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
  return static_cast<int>(std::nearbyint(value));
}

// max × steps / (steps + multiplier), where steps = level − 1. A level below 1 counts as 1, and a
// curve whose denominator is not positive (a bad remote multiplier) gives no bonus at all.
float UpgradeCurve(int level, float max, float multiplier) {
  // Level 1 has no steps and so no bonus. With max 4 and multiplier 10, level 11 gives 4 × 10 / 20
  // = 2, half the maximum; for a positive multiplier further levels approach max with ever smaller
  // gains.
  const float steps = static_cast<float>(std::max(level - 1, 0));
  const float denominator = steps + multiplier;
  // The negated test also catches a NaN denominator, which a plain "<= 0" would let through.
  if (!(denominator > 0)) return 0;
  return max * steps / denominator;
}

// Draws the played rhythm out of the bag and refills the bag once it runs out. {A, B} becomes {B}
// after A; after B it is empty and takes the whole list again, B included. Only the first match is
// erased, so a rhythm listed twice stays available for a second round. An empty or unlisted name
// removes nothing, but an empty bag is still refilled.
void RefreshBag(std::vector<std::string>& bag, const std::string& played,
                const std::vector<std::string>* list) {
  if (!played.empty()) {
    auto found = std::find(bag.begin(), bag.end(), played);
    if (found != bag.end()) bag.erase(found);
  }
  if (bag.empty() && list != nullptr) bag = *list;
}

// Clears the daily multipliers and restores the first two rewards' boosts.
void ResetRewardMultipliers(Var::GameSaveData& save, const OrvoGameConfig& config) {
  // The list is a queue: GetRaceXPReward reads its front and AdvanceRewardLevel removes it, so the
  // first entry serves the first reward of the day and the second the next. A configured value of
  // 1 or less is stored as 1, which keeps the second boost in its own slot.
  save.rewardProgressMultiplier.clear();
  save.rewardProgressMultiplier.push_back(
      config.progressFirstRewardMultiplier > 1 ? config.progressFirstRewardMultiplier : 1.0f);
  save.rewardProgressMultiplier.push_back(
      config.progressSecondRewardMultiplier > 1 ? config.progressSecondRewardMultiplier : 1.0f);
}

// The bonus level between environments is done: the next environment starts at its first stage.
void FinishBonusLevel(Var::GameSaveData& save, int environmentCount) {
  ++save.levelPack.overallLevel;
  ++save.levelPack.bonusLevel;
  ++save.environmentId;
  // Wraps to the first environment: with 3 of them the ids run 0, 1, 2, 0. A count of 0 also ends
  // at 0.
  if (save.environmentId > environmentCount - 1) save.environmentId = 0;
  save.environmentStageId = 0;
  save.transitionLevelActive = false;
}

// Counts the finished level as a tutorial or as a basic level, never both. The level that
// completes the tutorials still pays the tutorial coins and leaves basicLevel alone; basicLevel
// starts with the level after it.
void AdvanceTutorials(Var::GameSaveData& save, const OrvoGameConfig& config, int tutorialLevelCount) {
  Var::LevelPack& pack = save.levelPack;
  if (pack.allTutorialsFinished) {
    ++pack.basicLevel;
    return;
  }
  ++pack.tutorialLevel;
  GameLogic::AddCurrency(CurrencyType::Coins, config.tutorialCoins, false, false);
  if (pack.tutorialLevel >= tutorialLevelCount) pack.allTutorialsFinished = true;
}

const ResourceManager* SceneResources() {
  return The::resources.get();
}

}  // namespace

// ---------------------------------------------------------------- level advance

Var::ProgressionInputs Var::CurrentProgressionInputs() {
  // Whatever is not there to be asked keeps its default, a count of 0 or an empty rhythm, so this
  // can run without a scene, game logic or resources.
  ProgressionInputs inputs;
  inputs.trackRhythms = &ConfigLists::trackRhythms;
  inputs.bonusTrackRhythms = &ConfigLists::bonusTrackRhythms;
  if (const GameLogic* gameLogic = The::gameLogic.get())
    inputs.randomizedContentLevel = gameLogic->randomizedContentLevel;
  // The scene's track is the one the finished level was built on.
  if (Engine::HasCurrent())
    inputs.currentRhythm = std::string(Engine::Current().context().Get<RaceRhythm>().Rhythm());
  if (const ResourceManager* resources = SceneResources()) {
    inputs.environmentCount = static_cast<int>(resources->environments.size());
    inputs.tutorialLevelCount = static_cast<int>(resources->GetTutorialLevels().size());
  }
  return inputs;
}

void Var::AdvanceLevel() {
  AdvanceLevel(CurrentProgressionInputs());
}

// Finishes one level. With environmentStageCount 5, stages 0 to 3 each step to the next stage;
// finishing stage 4 either turns on the bonus level or goes straight to the next environment. The
// overall level rises by 5 per environment either way, because the step into the bonus level adds
// nothing and FinishBonusLevel adds one.
void Var::AdvanceLevel(const ProgressionInputs& inputs) {
  GameSaveData& save = gameSaveData;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  ++GameLogic::levelsCompletedInSession;

  const int contentLevel = inputs.randomizedContentLevel;
  // The counter must be above 0, since 0 is a multiple of every period and would drop a set before
  // any level was played on it. The emptiness check guards erase, which needs an element to
  // remove.
  if (contentLevel > 0 && contentLevel % RANDOMIZED_CONTENT_SET_CHANGE_PERIOD == 0 &&
      !save.randomizedContentSets.empty()) {
    save.randomizedContentSets.erase(save.randomizedContentSets.begin());
    save.Save();
  }

  // The flag still describes the level just finished, so it picks the bag to draw from before
  // either branch changes it. A bonus level leaves the tutorial and basic counters as they are.
  if (save.transitionLevelActive) {
    RefreshBonusRhythms(inputs);
    FinishBonusLevel(save, inputs.environmentCount);
  } else {
    RefreshTrackRhythms(inputs);
    if (save.environmentStageId <= config.environmentStageCount - 2) {
      ++save.levelPack.overallLevel;
      ++save.environmentStageId;
    } else if (config.bonusLevelEnabled == 1) {
      // The next level is the bonus level; it counts as a level once it is finished.
      save.transitionLevelActive = true;
    } else {
      FinishBonusLevel(save, inputs.environmentCount);
    }
    AdvanceTutorials(save, config, inputs.tutorialLevelCount);
  }

  save.levelPack.lostInARow = 0;
  save.Save();
}

void Var::RefreshTrackRhythms() {
  RefreshTrackRhythms(CurrentProgressionInputs());
}

void Var::RefreshTrackRhythms(const ProgressionInputs& inputs) {
  RefreshBag(gameSaveData.trackRhythmShuffleBag, inputs.currentRhythm, inputs.trackRhythms);
}

void Var::RefreshBonusRhythms() {
  RefreshBonusRhythms(CurrentProgressionInputs());
}

void Var::RefreshBonusRhythms(const ProgressionInputs& inputs) {
  RefreshBag(gameSaveData.bonusRhythmShuffleBag, inputs.currentRhythm, inputs.bonusTrackRhythms);
}

// ---------------------------------------------------------------- daily rewards

void Var::CheckNextDayRewards() {
  GameSaveData& save = gameSaveData;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const std::chrono::year_month_day today = GetCalendarClock().LocalToday();

  std::optional<std::chrono::year_month_day> reference;
  if (!save.lastDayPlayed.empty()) {
    reference = CalendarClock::ParseDay(save.lastDayPlayed);
    // An unreadable day must not stop the start: it is taken as a first start.
    if (!reference)
      log::Error("The last day played \"{}\" could not be read; starting a new day", save.lastDayPlayed);
  }

  // Whole calendar days are compared, not elapsed hours: playing late on 31 January and early on 1
  // February is a difference of 1 and a new day. A clock set back gives a negative difference,
  // which keeps both the stored day and the remaining multipliers. The missing reference is tested
  // first because it must not be dereferenced.
  const bool newDay =
      !reference || std::chrono::sys_days(today) - std::chrono::sys_days(*reference) >= std::chrono::days(1);
  if (newDay) {
    save.lastDayPlayed = CalendarClock::FormatDay(today);
    ResetRewardMultipliers(save, config);
  }
  save.Save();
}

// Closes one reward: the level rises even when no item is left to unlock. The search for the next
// item runs before anything is added to the owned lists it reads.
void Var::AdvanceRewardLevel() {
  GameSaveData& save = gameSaveData;
  const ResourceManager* resources = SceneResources();
  // Every list an item can be owned in, so nothing owned is unlocked a second time.
  const Template* next = resources == nullptr
                             ? nullptr
                             : resources->GetNextRewardItem({&save.unlockedAdSkins, &save.unlockedVehicles,
                                                             &save.unlockedCharSkins, &save.unlockedEmotes,
                                                             &save.unlockedTricks});
  ++save.xpLevel;
  // The item is recorded in this list whatever kind it is, which is why the search above has to
  // look through all five lists.
  if (next != nullptr) save.unlockedAdSkins.push_back(next->name());
  if (!save.rewardProgressMultiplier.empty())
    save.rewardProgressMultiplier.erase(save.rewardProgressMultiplier.begin());
  // The bar restarts from zero; experience beyond the goal is not carried over.
  save.experience = 0;
  save.Save();
}

// The front multiplier applies until the reward is reached; with the queue used up the factor is
// 1. An amount of 25 at 1.5 gives 37.5, which rounds to 38.
int Var::GetRaceXPReward() {
  const std::vector<float>& multipliers = gameSaveData.rewardProgressMultiplier;
  const float multiplier = multipliers.empty() ? 1.0f : multipliers.front();
  return RoundHalfEven(multiplier *
                       static_cast<float>(OrvoGameConfig::Current().progressDefaultRewardAmount));
}

int Var::GetNextRewardGoal() {
  return OrvoGameConfig::Current().rewardGoal;
}

int Var::GetRaceGemReward(int place) {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  switch (place) {
    case 1:
      return config.reward1stPlace;
    case 2:
      return config.reward2ndPlace;
    case 3:
      return config.reward3rdPlace;
    default:
      break;
  }
  // Lower places earn less than third place, at least LOWEST_PLACE_REWARD, never below 0; a small
  // third-place reward lowers the floor instead of letting the bounds cross.
  const int highest = std::max(config.reward3rdPlace - 1, 0);
  // std::clamp needs its lower bound not to exceed the upper one. With a third-place reward of 5
  // the bounds are 2 and 4, so places 4, 5 and 6 earn 4, 3 and 2 and later ones stay at 2. With a
  // reward of 1 both bounds are 0.
  const int lowest = std::min(LOWEST_PLACE_REWARD, highest);
  return std::clamp(config.reward3rdPlace + LOWER_PLACE_OFFSET - place, lowest, highest);
}

// ---------------------------------------------------------------- skill

void Var::IncreasePlayerSkill() {
  GameSaveData& save = gameSaveData;
  // The clamp runs after the step, so a stored value outside the limits is also brought back into
  // range here.
  save.playerSkill =
      std::clamp(save.playerSkill + PLAYER_SKILL_INCREASE_VALUE, MIN_PLAYER_SKILL, MAX_PLAYER_SKILL);
  save.Save();
}

void Var::DecreasePlayerSkill() {
  GameSaveData& save = gameSaveData;
  save.playerSkill =
      std::clamp(save.playerSkill - PLAYER_SKILL_DECREASE_VALUE, MIN_PLAYER_SKILL, MAX_PLAYER_SKILL);
  save.Save();
}

// ---------------------------------------------------------------- upgrades

int& Var::UpgradeLevelCounter(UpgradeType type) {
  // Hands out a reference into the save record, so assigning through it changes the saved level;
  // the caller has to save.
  switch (type) {
    case UpgradeType::Speed:
      return gameSaveData.speedUpgradeLevel;
    case UpgradeType::CoinBonus:
      return gameSaveData.flipRewardUpgradeLevel;
    case UpgradeType::StartBoost:
      return gameSaveData.startBoostUpgradeLevel;
  }
  return gameSaveData.speedUpgradeLevel;
}

int Var::GetUpgradeLevel(UpgradeType type) {
  return UpgradeLevelCounter(type);
}

// The results are not on one scale: Speed and StartBoost are bonuses that are 0 at level 1, while
// CoinBonus is a factor that is 1 there.
float Var::GetUpgradeValue(UpgradeType type) {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const int level = GetUpgradeLevel(type);
  switch (type) {
    case UpgradeType::Speed:
      return UpgradeCurve(level, config.playerSpeedUpgradeMax, config.playerSpeedUpgradeMultiplier);
    case UpgradeType::CoinBonus:
      // Linear and without a ceiling, unlike the two curves: level 6 gives 1.5.
      return COIN_BONUS_PER_LEVEL * static_cast<float>(level) + COIN_BONUS_BASE;
    case UpgradeType::StartBoost:
      return UpgradeCurve(level, config.playerSpeedStartBoostMax, config.playerSpeedStartBoostMultiplier);
  }
  return 1;
}

// Rounds the price to a multiple of 5 by rounding the number of steps. Level 3 costs 600; a
// fractional 1.33 gives 266 / 5 = 53.2, so 53 steps and 265.
double Var::GetUpgradePrice(float lvl) {
  return static_cast<double>(RoundHalfEven(lvl * UPGRADE_PRICE_PER_LEVEL / UPGRADE_PRICE_STEP)) *
         UPGRADE_PRICE_STEP;
}

// The speed level on a whole-number scale from 0 to 4. Level 2 gives 4 / 11, rounded to 0, and
// level 3 gives 8 / 12, rounded to 1. The curve itself stays below 4, but level 71 gives 280 / 80
// = 3.5, which rounds to the even 4.
int Var::GetTrackUpgradeValue() {
  return RoundHalfEven(UpgradeCurve(GetUpgradeLevel(UpgradeType::Speed), SPEED_TRACK_UPGRADE_MAX,
                                    SPEED_TRACK_UPGRADE_MULTIPLIER));
}

// ---------------------------------------------------------------- lookups

bool Var::ShouldShowRateUs() {
  // Only answers the question: it stays true from the configured level on until showedRateUs is
  // set elsewhere.
  if (gameSaveData.showedRateUs) return false;
  return gameSaveData.levelPack.overallLevel >= OrvoGameConfig::Current().rate_us_after_level;
}

// A name that matches no skin gets the first one in the list, so a caller cannot tell an unknown
// name from the first skin. Without resources or skins the result is null.
const Template* Var::GetTeamSkinByName(std::string_view teamSkinName) {
  const ResourceManager* resources = SceneResources();
  if (resources == nullptr || resources->teamSkins.empty()) return nullptr;
  if (const Template* skin = ResourceManager::FindByName(resources->teamSkins, teamSkinName)) return skin;
  return resources->teamSkins.front();
}

bool Var::WithinEffectsRange(const glm::vec3& position) {
  // Without an engine or a camera nothing is in range.
  if (!Engine::HasCurrent()) return false;
  const GameCameraView* camera = Engine::Current().context().Find<GameCameraView>();
  if (camera == nullptr) return false;
  // Measured from the camera, not from the player; a point exactly at the range is outside.
  return glm::distance(position, camera->CameraPosition()) < EFFECTS_RANGE;
}

}  // namespace zeno
