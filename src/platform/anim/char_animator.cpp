/*
 * Turns the rider's parameters into a skeleton pose, layer upon layer. OnFrame saves up time until
 * the rider is due, then Advance reads the triggers, builds the riding pose with trick, flailing
 * and lean, blends the finish over it, lays the short moves on top and, for a limp rider, hands
 * the result to the limp body. Triggers are compared with the counts seen before and not consumed.
 * The last pose stays in pose_, from which a limp body starts.
 */
#include "platform/anim/char_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/pawn_skeleton.h"
#include "platform/anim/pose_detail.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

// StringToHash depends on nothing but its argument, so these may be set during static
// initialisation.
const int CharAnimator::POSTURE_ID_INTEGER = StringToHash("PostureId");
const int CharAnimator::CYCLE_OFFSET_FLOAT = StringToHash("CycleOffset");
const int CharAnimator::SPEEDZ_FLOAT = StringToHash("SpeedZ");
const int CharAnimator::TURN_AMOUNT_FLOAT = StringToHash("TurnAmount");
const int CharAnimator::FLIPPING_BOOL = StringToHash("Flipping");
const int CharAnimator::FLAILING_BOOL = StringToHash("Flailing");
const int CharAnimator::LIMP_BOOL = StringToHash("Limp");
const int CharAnimator::TRICK_ID_INTEGER = StringToHash("TrickId");
const int CharAnimator::EMOTE_ID_INTEGER = StringToHash("EmoteId");
const int CharAnimator::WIN_TRIGGER = StringToHash("Win");
const int CharAnimator::LOSE_TRIGGER = StringToHash("Lose");
const int CharAnimator::RESET_TRIGGER = StringToHash("Reset");
const int CharAnimator::LANDING_TRIGGER = StringToHash("Landing");
const int CharAnimator::LANDING_ON_FEET_TRIGGER = StringToHash("LandingOnFeet");
const int CharAnimator::ATTACK_LEFT_TRIGGER = StringToHash("AttackLeft");
const int CharAnimator::ATTACK_RIGHT_TRIGGER = StringToHash("AttackRight");
const int CharAnimator::GRAB_THROW_TRIGGER = StringToHash("GrabThrow");
const int CharAnimator::START_MOVING_TRIGGER = StringToHash("StartMoving");

namespace {

using Posture = RiderPoses::Posture;

bool Seated(Posture posture) {
  return posture == Posture::Car || posture == Posture::CrossSitting;
}

bool IsLeg(RiderBone bone) {
  switch (bone) {
    case RiderBone::ThighL:
    case RiderBone::ThighR:
    case RiderBone::LegL:
    case RiderBone::LegR:
    case RiderBone::FootL:
    case RiderBone::FootR:
      return true;
    default:
      return false;
  }
}

// Blends only the bones a short move turns, so the rest of the pose runs on beneath it; a seated
// rider keeps its legs on the seat.
void BlendMove(SkeletonPose& pose, const PoseAngles& move, float weight, bool keepLegs) {
  if (weight <= 0) return;
  const SkeletonPose target = SkeletonPose::Of(move);
  SkeletonPose blended = SkeletonPose::Blend(pose, target, weight);
  for (int i = 0; i < RIDER_BONE_COUNT; ++i) {
    const auto bone = static_cast<RiderBone>(i);
    // A bone with zero angles in the move counts as untouched, so a move cannot turn a bone to
    // exactly zero.
    const bool moved = move[bone] != glm::vec3(0) && !(keepLegs && IsLeg(bone));
    if (moved) pose[bone] = blended[bone];
  }
  if (move.hips != glm::vec3(0) && !keepLegs) pose.hips = blended.hips;
}

// Blends every bone; a seated rider keeps its legs and hips on the seat.
void BlendWhole(SkeletonPose& pose, const PoseAngles& target, float weight, bool keepLegs) {
  if (weight <= 0) return;
  SkeletonPose blended = SkeletonPose::Blend(pose, SkeletonPose::Of(target), weight);
  for (int i = 0; i < RIDER_BONE_COUNT; ++i) {
    const auto bone = static_cast<RiderBone>(i);
    if (!(keepLegs && IsLeg(bone))) pose[bone] = blended[bone];
  }
  if (!keepLegs) pose.hips = blended.hips;
}

// Up quickly and down again over the move's time.
float Envelope(float age, float length) {
  if (age < 0 || age >= length) return 0;
  // Half a sine wave: with a length of 0.35, age 0.0875 gives 0.71 and 0.175 gives the full 1.
  return std::sin(math::PI * age / length);
}

float Towards(float value, float target, float dt) {
  // At 7 blends a second a dt of 0.02 moves the weight by 0.14; min and max stop it at the target.
  const float step = CharAnimator::BLEND_SPEED * dt;
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

float Wrap(float phase) {
  // Taking the floor also brings negatives into range: -0.25 becomes 0.75.
  return phase - std::floor(phase);
}

}  // namespace

void CharAnimator::OnCreated() {
  drawn_ = Service<FrameDrawing>().drawsFrames();
  // This is also the order of layering: LayMoves blends later entries over earlier ones.
  for (int trigger : {LANDING_TRIGGER, LANDING_ON_FEET_TRIGGER, ATTACK_LEFT_TRIGGER, ATTACK_RIGHT_TRIGGER,
                      GRAB_THROW_TRIGGER, START_MOVING_TRIGGER})
    moves_.push_back({trigger, 0, -1});
}

void CharAnimator::OnFrame() {
  if (!drawn_) return;
  // A rider posed only now and then still moves through its whole time.
  pending_ += Time::deltaTime();
  // The saved time is kept while not due: if the third frame of 0.02 is due, Advance gets 0.06.
  if (!PoseDetail::Due(transform(), stagger_, pinnedDetail)) return;
  Advance(pending_);
  pending_ = 0;
}

bool CharAnimator::Fired(int trigger) {
  // Anything but win and lose lands on the reset counter, so only win, lose and reset may be
  // passed.
  int* seen = trigger == WIN_TRIGGER ? &seenWin_ : trigger == LOSE_TRIGGER ? &seenLose_ : &seenReset_;
  const int count = TriggerCount(trigger);
  // Several firings between two readings count as one. The seen count also follows a ResetTrigger
  // down, so the next firing shows.
  const bool fired = count > *seen;
  *seen = count;
  return fired;
}

void CharAnimator::ReadTriggers() {
  // Reset first, so a reset and a new finish in one frame end in the finish.
  if (Fired(RESET_TRIGGER)) {
    state_ = State::Riding;
    // These layers are cut at once, while finishWeight_ is left to fade in Advance.
    flipWeight_ = flailWeight_ = 0;
    for (Move& move : moves_)
      move.age = -1;
  }
  if (Fired(WIN_TRIGGER)) {
    state_ = State::Winning;
    // Taken at the firing, so a later change of EmoteId does not switch a running emote.
    emoteId_ = GetInteger(EMOTE_ID_INTEGER);
    finishPhase_ = 0;
  }
  // Read after the win, so when both have fired the rider ends up losing.
  if (Fired(LOSE_TRIGGER)) {
    state_ = State::Losing;
    emoteId_ = GetInteger(EMOTE_ID_INTEGER);
    finishPhase_ = 0;
  }
  for (Move& move : moves_) {
    const int count = TriggerCount(move.trigger);
    if (count > move.seen) move.age = 0;
    move.seen = count;
  }
}

SkeletonPose CharAnimator::RidingPose(Posture posture, float dt) {
  phase_ = Wrap(phase_ + RiderPoses::CycleRate(posture, GetFloat(SPEEDZ_FLOAT)) * dt);
  // The offset goes into a local copy, because stored in phase_ it would pile up with each pose.
  // With phase_ at 0.9 and an offset of 0.3 the pose is taken at 0.2.
  const float phase = Wrap(phase_ + GetFloat(CYCLE_OFFSET_FLOAT));
  SkeletonPose pose = SkeletonPose::Of(RiderPoses::Riding(posture, phase));
  flipWeight_ = Towards(flipWeight_, GetBool(FLIPPING_BOOL) ? 1.0f : 0.0f, dt);
  flailWeight_ = Towards(flailWeight_, GetBool(FLAILING_BOOL) ? 1.0f : 0.0f, dt);
  // The trick is blended before the flailing, so full flailing covers it.
  if (flipWeight_ > 0)
    pose = SkeletonPose::Blend(pose, SkeletonPose::Of(RiderPoses::Trick(GetInteger(TRICK_ID_INTEGER))),
                               flipWeight_);
  flailPhase_ = Wrap(flailPhase_ + 2.5f * dt);
  if (flailWeight_ > 0)
    pose = SkeletonPose::Blend(pose, SkeletonPose::Of(RiderPoses::Flailing(flailPhase_)), flailWeight_);
  // Lean into the turn about the rider's forward axis.
  const float lean = GetFloat(TURN_AMOUNT_FLOAT) * LEAN_PER_TURN * (1 - flailWeight_);
  pose[RiderBone::Belly] = math::Euler(0, 0, -lean) * pose[RiderBone::Belly];
  return pose;
}

void CharAnimator::LayMoves(SkeletonPose& pose, Posture posture, float dt) {
  const bool seated = Seated(posture);
  for (Move& move : moves_) {
    if (move.age < 0) continue;
    float length = LANDING_TIME;
    PoseAngles angles;
    if (move.trigger == ATTACK_LEFT_TRIGGER || move.trigger == ATTACK_RIGHT_TRIGGER) {
      length = ATTACK_TIME;
      angles = RiderPoses::Attack(move.trigger == ATTACK_LEFT_TRIGGER);
    } else if (move.trigger == GRAB_THROW_TRIGGER) {
      length = THROW_TIME;
      angles = RiderPoses::Throw();
    } else if (move.trigger == START_MOVING_TRIGGER) {
      length = PUSH_TIME;
      angles = RiderPoses::PushOff();
    } else {
      angles = RiderPoses::LandingCrouch();
    }
    BlendMove(pose, angles, Envelope(move.age, length), seated);
    // Aged after blending, so a move fired just now starts at weight 0.
    move.age += dt;
    if (move.age >= length) move.age = -1;
  }
}

void CharAnimator::Advance(float dt) {
  // A negative dt counts as zero, so no move's age runs backwards.
  dt = std::max(0.0f, dt);
  ReadTriggers();
  // An id outside 0 to 7 takes the nearest end, so 9 becomes 7.
  const auto posture = static_cast<Posture>(std::clamp(GetInteger(POSTURE_ID_INTEGER), 0, 7));
  SkeletonPose pose = RidingPose(posture, dt);
  // The weight rather than the state decides whether the finish is drawn, so it fades out over
  // about 0.14 seconds after a reset.
  finishWeight_ = Towards(finishWeight_, state_ == State::Riding ? 0.0f : 1.0f, dt);
  if (finishWeight_ > 0) {
    finishPhase_ = Wrap(finishPhase_ + (state_ == State::Losing ? 0.3f : 1.1f) * dt);
    const PoseAngles finish = state_ == State::Losing ? RiderPoses::Losing(emoteId_, finishPhase_)
                                                      : RiderPoses::Emote(emoteId_, finishPhase_);
    BlendWhole(pose, finish, finishWeight_, Seated(posture));
  }
  LayMoves(pose, posture, dt);
  if (skeleton && GetBool(LIMP_BOOL)) {
    // Loose from the seat on the last pose drawn, so the limbs swing on from where they were.
    const Transform& body = transform();
    if (!limp_.running()) {
      std::array<glm::vec3, RIDER_BONE_COUNT> rest;
      for (int i = 0; i < RIDER_BONE_COUNT; ++i)
        rest[static_cast<size_t>(i)] = skeleton->RestPosition(static_cast<RiderBone>(i));
      // Here pose_ still holds the previous pose, since it is replaced only at the end.
      limp_.Start(pose_, rest, skeleton->proportions().hipHeight, body.renderPosition(),
                  body.renderRotation());
    }
    pose = limp_.Step(dt, body.renderPosition(), body.renderRotation(), pose);
  } else {
    // Back in the seat the rider rides at once: a respawn is a jump, not a slow recovery.
    limp_.Stop();
  }
  pose_ = pose;
  if (skeleton) skeleton->Apply(pose_);
}

}  // namespace zeno
