#pragma once

#include <cstdint>
#include <deque>

#include "platform/random/random.h"
#include "racers/autopilot_skill.h"

namespace zeno {

// The slips of a less than expert player, one physics step at a time: the line held (late, and now
// and then off to one side), the hand on the steering, and the finger through a jump.
class AutopilotSlips {
 public:
  AutopilotSlips(const AutopilotSkill& skill, std::uint32_t seed);

  // The line held this step, given the line chosen from what is seen now.
  float HeldLine(float chosen);
  // The steering asked for, given the steering that would bring the vehicle onto `line`.
  float Steering(float line, float wanted);
  // Whether the finger is on the screen this step; called once a step with the vehicle's contact.
  bool FingerOn(bool grounded);

 private:
  AutopilotSkill skill_;
  RandomStream stream_;
  std::deque<float> seen_;
  int wanderLeft_ = 0;
  float wander_ = 0;
  float gainLine_ = 0;
  float gain_ = 1;
  bool wasGrounded_ = true;
  bool missedJump_ = false;
  int offLeft_ = 0;
};

}  // namespace zeno
