#pragma once

#include "platform/anim/skeleton_pose.h"

namespace zeno {

// The rider's poses, made in code from a few angles each. Cycles take a phase in turns (0 to 1 is
// one step, one pump or one wave) and return the pose at that point of the cycle.
class RiderPoses {
 public:
  // How the rider sits or stands on its vehicle; the vehicle's posture number.
  enum class Posture {
    Car = 0,
    Scooter = 1,
    CrossSitting = 2,
    Surfing = 3,
    SurfingLong = 4,
    Running = 5,
    Pumping = 6,
    Skating = 7,
  };
  static constexpr int EMOTE_COUNT = 10;
  static constexpr int LOSE_COUNT = 2;
  static constexpr int TRICK_COUNT = 4;

  static PoseAngles Riding(Posture posture, float phase);
  // Knees to the chest in a flip, or a trick's shape.
  static PoseAngles Trick(int trickId);
  static PoseAngles Flailing(float phase);
  static PoseAngles Emote(int emoteId, float phase);
  static PoseAngles Losing(int emoteId, float phase);
  // Short moves laid over the rest.
  static PoseAngles LandingCrouch();
  static PoseAngles Attack(bool left);
  static PoseAngles Throw();
  static PoseAngles PushOff();
  // How many cycles a second a posture's motion runs; running speeds up with the pawn.
  static float CycleRate(Posture posture, float speed);
};

}  // namespace zeno
