#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/component.h"
#include "racers/autopilot_skill.h"
#include "racers/autopilot_slips.h"

namespace zeno {

class Player;
class ScriptedInput;
class TrackPiece;
class TrackPieceSkin;

// Drives the player the way a person would: one finger down on the screen for the whole race,
// moved sideways to steer, held through jumps so the vehicle flips. It looks at the race as it is
// drawn (the player's place on the track, the lanes and props ahead) and answers only with finger
// events on a scripted input source, never by touching the simulation. For tests, demos and
// headless races.
class Autopilot : public Component {
 public:
  static constexpr int FINGER = 0;
  // How far ahead (track distance, plus this many seconds at the current speed, or at the speed the
  // pawn is about to reach when it is slower) the lanes are read: far enough that, at full speed, a
  // lane across the track can still be reached before a hole. A pawn picks up speed within a second
  // or two, so one put back on the track at a standstill looks as far ahead as one going full tilt.
  static constexpr float LOOK_AHEAD_MIN = 30;
  static constexpr float LOOK_AHEAD_TIME = 1.3f;
  // The finger stays within this margin of the screen edges; beyond it the autopilot lifts and
  // puts the finger down again at the centre.
  static constexpr float EDGE_MARGIN = 0.08f;
  // The widest steering the autopilot asks for, in degrees.
  static constexpr float MAX_STEER = 50;
  // How much cheaper another line must be before the autopilot leaves the one it is making for:
  // a person picks a side of a gap and rides there, not to and fro between two equal ones.
  static constexpr float COMMIT_MARGIN = 20;

  // Where the finger events go; nothing happens without one.
  ScriptedInput* input = nullptr;

  // How well it plays; slips are drawn from a stream with this seed (the expert draws nothing).
  void SetSkill(const AutopilotSkill& skill, std::uint32_t seed);
  const AutopilotSkill& skill() const { return skill_; }

  // The unrolled lateral line the autopilot wants to hold at the player's distance.
  float targetLine() const { return targetLine_; }
  bool fingerDown() const { return fingerDown_; }

  // The candidate lines, from the bottom centre out to mid-height on both sides.
  static const std::vector<float>& CandidateLines();
  // What the player has ahead, the same for every candidate line: the samples of the lanes on a
  // grid of track distances up to `lookAhead` past the player.
  struct Lookahead {
    struct Sample {
      float z = 0;
      // Nearer trouble weighs more, up to twice at the player.
      float nearness = 1;
      const TrackPieceSkin* skin = nullptr;
      // Where the blockers that may stand near this sample begin (AutopilotBlockers::FirstReaching).
      size_t firstBlocker = 0;
      // Whether any blocker may stand near this sample at all.
      bool mayBlock = false;
      // Whether a hole or a speed lane lies anywhere a line from the player to a candidate line
      // can pass here. Where neither does and no blocker may stand, no line's cost changes.
      bool holeInReach = false;
      bool speedLaneInReach = false;
      bool Matters() const { return mayBlock || holeInReach || speedLaneInReach; }
    };
    float z0 = 0;
    float x0 = 0;
    float forward = 0;
    std::vector<Sample> samples;
  };
  // Fills `ahead` (reusing its storage) for the player's place and speed. Unless `everySample`, it
  // keeps only the samples that matter: the others add nothing to any line's cost.
  static void LookAhead(const Player& player, const std::vector<TrackPiece*>& pieces, float lookAhead,
                        Lookahead& ahead, bool everySample = true);
  // How much the autopilot dislikes candidate line `lineIndex`: uncovered holes and blocking props
  // ahead, the distance to travel and the height up the side.
  float LineCost(const Lookahead& ahead, int lineIndex) const;
  // The cheapest line; the one `holding` (the line chosen last) keeps its place unless another is
  // cheaper by COMMIT_MARGIN, so two lines that cost about the same do not take turns. Only the
  // samples where something can change a cost are costed.
  float ChooseLine(const Player& player, std::optional<float> holding = std::nullopt) const;
  // The same choice with every line costed at every sample: what ChooseLine must always answer.
  float ChooseLineCostingEverySample(const Player& player, std::optional<float> holding = std::nullopt) const;
  // The steering angle that brings the player onto `line`, in degrees.
  static float SteerTowards(const Player& player, float line);

 protected:
  void OnFrame() override;

 private:
  void PressAt(float x, float y);
  void Lift();
  void Steer(const Player& player, float screenWidth);
  bool FingerOnThisStep(const Player& player);
  const Lookahead& LookAheadOf(const Player& player, bool everySample) const;
  static float CostOf(const Lookahead& ahead, float line);
  float Cheapest(const Player& player, std::optional<float> holding, bool everySample) const;

  std::int64_t lineChosenAtTick_ = -1;
  std::optional<float> chosenLine_;
  float targetLine_ = 0;
  bool fingerDown_ = false;
  bool regrip_ = false;
  float fingerX_ = 0;
  float fingerY_ = 0;
  AutopilotSkill skill_;
  std::optional<AutopilotSlips> slips_;
  std::int64_t fingerCheckedAtTick_ = -1;
  bool fingerOn_ = true;
};

}  // namespace zeno
