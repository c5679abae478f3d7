/*
 * Bends the autopilot's choices with a delay and random slips. All draws come from one stream, so
 * the order and number of calls decide every later slip.
 */
#include "racers/autopilot_slips.h"

#include "platform/time/time.h"

namespace zeno {

AutopilotSlips::AutopilotSlips(const AutopilotSkill& skill, std::uint32_t seed)
    : skill_(skill), stream_(seed) {}

float AutopilotSlips::HeldLine(float chosen) {
  seen_.push_back(chosen);
  // With 7 reaction steps eight choices are kept and the front is 7 steps old; until then the
  // oldest one seen is held.
  while (static_cast<int>(seen_.size()) > skill_.reactionSteps + 1)
    seen_.pop_front();
  if (wanderLeft_ > 0) {
    --wanderLeft_;
  } else if (stream_.value() < skill_.wanderChance * Time::fixedDeltaTime()) {
    wanderLeft_ = skill_.wanderSteps;
    // The side is drawn once per wander, so the offset stays put until it ends.
    wander_ = stream_.value() < 0.5f ? -skill_.wanderOffset : skill_.wanderOffset;
  }
  return seen_.front() + (wanderLeft_ > 0 ? wander_ : 0.0f);
}

float AutopilotSlips::Steering(float line, float wanted) {
  // The gain is redrawn only for a new line; drawing it every step would make the steering jitter.
  if (line != gainLine_) {
    gainLine_ = line;
    gain_ = stream_.Range(1 - skill_.steerError, 1 + skill_.steerError);
  }
  return wanted * gain_;
}

bool AutopilotSlips::FingerOn(bool grounded) {
  const bool tookOff = wasGrounded_ && !grounded;
  wasGrounded_ = grounded;
  if (grounded) {
    // Back on the ground the finger goes back down, whatever happened in the air.
    missedJump_ = false;
    offLeft_ = 0;
    return true;
  }
  if (tookOff) {
    // One roll decides both slips, so a jump is either missed or late, not both.
    const float roll = stream_.value();
    missedJump_ = roll < skill_.missedFlipChance;
    if (!missedJump_ && roll < skill_.missedFlipChance + skill_.lateFlipChance)
      offLeft_ = skill_.lateFlipSteps;
  }
  if (missedJump_) return false;
  if (offLeft_ > 0) {
    --offLeft_;
    return false;
  }
  return true;
}

}  // namespace zeno
