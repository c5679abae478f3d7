#pragma once

#include <optional>
#include <string_view>

namespace zeno {

// How well the autopilot plays, so a run of races says something about how a person does. Every
// slip is drawn from the autopilot's own stream, seeded from the race's generator, so a run repeats
// for a seed. The expert makes no slips and draws nothing: it drives exactly as the plain autopilot.
struct AutopilotSkill {
  enum class Level { Novice, Casual, Expert };

  Level level = Level::Expert;
  // Physics steps between seeing the track and acting on it: the line held is the one chosen this
  // many steps ago.
  int reactionSteps = 0;
  // Each new line is steered at with a gain drawn from 1 - steerError to 1 + steerError: above 1 the
  // vehicle overshoots the line and swings back, below 1 it is slow to get there.
  float steerError = 0;
  // On leaving the ground: the chance the finger comes off for the whole jump (no flip), and the
  // chance it comes off for `lateFlipSteps` steps before it is put back (a late flip).
  float missedFlipChance = 0;
  float lateFlipChance = 0;
  int lateFlipSteps = 0;
  // Each second, the chance the player looks away and holds a line `wanderOffset` off the chosen
  // one for `wanderSteps` steps, riding past the coins and power-ups there.
  float wanderChance = 0;
  float wanderOffset = 0;
  int wanderSteps = 0;

  static AutopilotSkill For(Level level);
  // "novice", "casual" or "expert"; none for anything else.
  static std::optional<Level> Parse(std::string_view name);
  static std::string_view Name(Level level);
};

}  // namespace zeno
