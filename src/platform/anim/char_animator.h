#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/limp_body.h"
#include "platform/anim/pose_detail.h"
#include "platform/anim/rider_poses.h"
#include "platform/anim/skeleton_pose.h"

namespace zeno {

class PawnSkeleton;

// A rider's animator: the named parameters the race sets, played as poses of the rider's
// skeleton. "PostureId" picks the riding pose and its cycle ("CycleOffset" shifts the cycle,
// "SpeedZ" speeds up running, "TurnAmount" leans into turns); "Flipping" tucks (or shows the trick
// of "TrickId"), "Flailing" windmills the limbs; "Win" plays the emote of "EmoteId" and "Lose" a
// defeat, until "Reset" goes back to riding. Short moves ("Landing", "LandingOnFeet",
// "AttackLeft", "AttackRight", "GrabThrow", "StartMoving") play over whatever runs.
//
// Posing is only a look: it reads the parameters, never changes them, and a run that draws no
// frames skips it.
class CharAnimator : public Animator {
 public:
  // The level of detail it is posed at, when pinned (PoseDetail); automatic by default.
  int pinnedDetail = PoseDetail::AUTOMATIC;
  enum class State { Riding, Winning, Losing };

  static const int POSTURE_ID_INTEGER;
  static const int CYCLE_OFFSET_FLOAT;
  static const int SPEEDZ_FLOAT;
  static const int TURN_AMOUNT_FLOAT;
  static const int FLIPPING_BOOL;
  static const int FLAILING_BOOL;
  static const int LIMP_BOOL;
  static const int TRICK_ID_INTEGER;
  static const int EMOTE_ID_INTEGER;
  static const int WIN_TRIGGER;
  static const int LOSE_TRIGGER;
  static const int RESET_TRIGGER;
  static const int LANDING_TRIGGER;
  static const int LANDING_ON_FEET_TRIGGER;
  static const int ATTACK_LEFT_TRIGGER;
  static const int ATTACK_RIGHT_TRIGGER;
  static const int GRAB_THROW_TRIGGER;
  static const int START_MOVING_TRIGGER;

  // How fast a layer comes in or goes out, in full blends a second.
  static constexpr float BLEND_SPEED = 7;
  // How long the short moves last, in seconds.
  static constexpr float LANDING_TIME = 0.35f;
  static constexpr float ATTACK_TIME = 0.35f;
  static constexpr float THROW_TIME = 0.5f;
  static constexpr float PUSH_TIME = 0.5f;
  // Degrees of lean per unit of "TurnAmount".
  static constexpr float LEAN_PER_TURN = 4;

  PawnSkeleton* skeleton = nullptr;

  // A hook for animation events; riders strike nothing of their own.
  void MeleeAttack() {}

  // Moves the animation on by `dt` seconds and poses the skeleton.
  void Advance(float dt);
  State state() const { return state_; }
  const SkeletonPose& pose() const { return pose_; }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  struct Move {
    int trigger = 0;
    int seen = 0;
    float age = -1;  // seconds since it was fired; below zero while it is not playing
  };
  void ReadTriggers();
  bool Fired(int trigger);
  SkeletonPose RidingPose(RiderPoses::Posture posture, float dt);
  void LayMoves(SkeletonPose& pose, RiderPoses::Posture posture, float dt);

  State state_ = State::Riding;
  int seenWin_ = 0, seenLose_ = 0, seenReset_ = 0;
  std::vector<Move> moves_;
  float phase_ = 0;
  float finishPhase_ = 0;
  float finishWeight_ = 0;
  float flipWeight_ = 0;
  float flailWeight_ = 0;
  float flailPhase_ = 0;
  int emoteId_ = 0;
  SkeletonPose pose_;
  float pending_ = 0;
  std::uint32_t stagger_ = PoseDetail::NextStagger();
  LimpBody limp_;
  bool drawn_ = true;
};

}  // namespace zeno
