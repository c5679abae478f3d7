/*
 * Holds the slip settings of each level and the names that levels are read from and written as.
 */
#include "racers/autopilot_skill.h"

namespace zeno {

AutopilotSkill AutopilotSkill::For(Level level) {
  // The defaults mean no slips, so the expert's case has nothing to set.
  AutopilotSkill skill;
  skill.level = level;
  switch (level) {
    case Level::Novice:
      // About a quarter of a second late, with a heavy hand, and often off the ideal line.
      skill.reactionSteps = 14;
      // Steering gains then fall between 0.4 and 1.6.
      skill.steerError = 0.6f;
      skill.missedFlipChance = 0.35f;
      // Shares one roll with the missed flip, so the two chances add up: 0.3 is left for a clean
      // jump.
      skill.lateFlipChance = 0.35f;
      skill.lateFlipSteps = 25;
      skill.wanderChance = 0.3f;
      skill.wanderOffset = 7;
      skill.wanderSteps = 60;
      break;
    case Level::Casual:
      skill.reactionSteps = 7;
      skill.steerError = 0.3f;
      skill.missedFlipChance = 0.12f;
      skill.lateFlipChance = 0.25f;
      skill.lateFlipSteps = 15;
      skill.wanderChance = 0.12f;
      skill.wanderOffset = 5;
      skill.wanderSteps = 40;
      break;
    case Level::Expert:
      break;
  }
  return skill;
}

std::optional<AutopilotSkill::Level> AutopilotSkill::Parse(std::string_view name) {
  // Compares with Name's own spellings, so the match is exact, case included.
  for (const Level level : {Level::Novice, Level::Casual, Level::Expert})
    if (name == Name(level)) return level;
  return std::nullopt;
}

std::string_view AutopilotSkill::Name(Level level) {
  switch (level) {
    case Level::Novice:
      return "novice";
    case Level::Casual:
      return "casual";
    case Level::Expert:
      return "expert";
  }
  return "expert";
}

}  // namespace zeno
