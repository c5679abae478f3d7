/*
 * Computes rider poses as angles in degrees per bone plus a hip offset, keeping no state between
 * calls. Periodic poses take a phase in which 1 is a full cycle, and feed it through a few sine
 * and cosine helpers so that they join up where the cycle repeats. A hanging limb swings forward
 * with negative x, and outward with negative z on the left and positive z on the right. The torso
 * leans forward with positive x. Bones a pose doesn't mention keep what a new PoseAngles holds.
 */
#include "platform/anim/rider_poses.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace zeno {

namespace {

using B = RiderBone;

// Starts at 0, reaches 1 at phase 0.25 and -1 at 0.75.
float Wave(float phase) {
  return std::sin(phase * 2 * math::PI);
}
// Runs a quarter cycle ahead of Wave, so it peaks where Wave crosses zero on its way up.
float Swing(float phase) {
  return std::cos(phase * 2 * math::PI);
}
// 0 at the start of a cycle, 1 half way.
float Pump(float phase) {
  return (1 - Swing(phase)) / 2;
}

// Arms a little out from the body, elbows soft: what a rider's arms do when nothing else does.
void RelaxedArms(PoseAngles& p) {
  p[B::ArmL] = {0, 0, -12};
  p[B::ArmR] = {0, 0, 12};
  p[B::ForearmL] = {-15, 0, 0};
  p[B::ForearmR] = {-15, 0, 0};
}

// Sideways on the board with the feet along it and the face turned forward.
PoseAngles SideStance(float crouch, float spread, float armsOut) {
  PoseAngles p;
  // A crouch of 0 to 1 lowers the hips from 0.06 to 0.2 below rest.
  p.hips = {0, -0.06f - 0.14f * crouch, 0};
  p[B::Belly] = {0, 80, 0};
  p[B::Chest] = {8 + 14 * crouch, -30, 0};
  // Yaw adds up along the spine: 80 - 30 - 45 leaves the face about 5 degrees from straight ahead
  // while the hips stay side-on.
  p[B::Head] = {-6, -45, 0};
  p[B::ThighL] = {-20 - 30 * crouch, 0, -spread};
  p[B::ThighR] = {-20 - 30 * crouch, 0, spread};
  p[B::LegL] = {35 + 50 * crouch, 0, 0};
  p[B::LegR] = {35 + 50 * crouch, 0, 0};
  // The pitches of thigh, leg and foot cancel, 35 - 20 - 15 for the fixed part and 50 - 30 - 20
  // for the crouch part, so the soles stay level at any crouch. Change one and the other two must
  // follow.
  p[B::FootL] = {-15 - 20 * crouch, 0, spread * 0.5f};
  p[B::FootR] = {-15 - 20 * crouch, 0, -spread * 0.5f};
  p[B::ArmL] = {-10, 0, -armsOut};
  p[B::ArmR] = {10, 0, armsOut};
  p[B::ForearmL] = {-25, 0, 0};
  p[B::ForearmR] = {-25, 0, 0};
  return p;
}

// Seated on a seat at the rider's feet, thighs level, shins down.
PoseAngles Seated() {
  PoseAngles p;
  p.hips = {0, -0.88f, -0.05f};
  p[B::ThighL] = {-88, 0, -4};
  p[B::ThighR] = {-88, 0, 4};
  p[B::LegL] = {80, 0, 0};
  p[B::LegR] = {80, 0, 0};
  // Again cancels the leg's pitch: -88 + 80 + 8 = 0 keeps the soles flat.
  p[B::FootL] = {8, 0, 0};
  p[B::FootR] = {8, 0, 0};
  return p;
}

// Adds to the seated legs a chest that rocks between 2 and 6 degrees and arms held ahead, angled
// inward.
PoseAngles Car(float phase) {
  PoseAngles p = Seated();
  p[B::Chest] = {4 + 2 * Wave(phase), 0, 0};
  p[B::ArmL] = {-62, 0, 10};
  p[B::ArmR] = {-62, 0, -10};
  p[B::ForearmL] = {-32, 0, 0};
  p[B::ForearmR] = {-32, 0, 0};
  return p;
}

PoseAngles Scooter(float phase) {
  PoseAngles p;
  const float bob = Wave(phase);
  // The hips move only between 0.03 and 0.05 below rest, while the thighs differ in pitch to set
  // one foot ahead of the other.
  p.hips = {0, -0.04f - 0.01f * bob, 0};
  p[B::Chest] = {14, 0, 0};
  p[B::Head] = {-8, 0, 0};
  p[B::ThighL] = {-24, 0, -3};
  p[B::ThighR] = {4, 0, 3};
  p[B::LegL] = {30, 0, 0};
  p[B::LegR] = {18, 0, 0};
  p[B::ArmL] = {-58, 0, 8};
  p[B::ArmR] = {-58, 0, -8};
  p[B::ForearmL] = {-28, 0, 0};
  p[B::ForearmR] = {-28, 0, 0};
  return p;
}

PoseAngles CrossSitting(float phase) {
  PoseAngles p = Seated();
  // Replaces the seated hips, thighs and legs; only the feet keep their seated angles. The thighs
  // splay 48 degrees to each side and the legs roll 30 back the other way, which folds the shins
  // inward.
  p.hips = {0, -0.9f, 0};
  p[B::Chest] = {6 + 3 * Wave(phase), 0, 0};
  p[B::ThighL] = {-80, 0, -48};
  p[B::ThighR] = {-80, 0, 48};
  p[B::LegL] = {125, 0, 30};
  p[B::LegR] = {125, 0, -30};
  p[B::ArmL] = {-28, 0, -14};
  p[B::ArmR] = {-28, 0, 14};
  p[B::ForearmL] = {-40, 0, 0};
  p[B::ForearmR] = {-40, 0, 0};
  return p;
}

PoseAngles Running(float phase) {
  PoseAngles p;
  const float s = Wave(phase);
  // The absolute value gives two bounces per cycle, one for each stride.
  p.hips = {0, -0.03f + 0.04f * std::fabs(s), 0};
  p[B::Chest] = {14, 8 * s, 0};
  p[B::Head] = {-10, -6 * s, 0};
  // The thighs run half a cycle apart about a forward lean of 10: at phase 0.25 the left is at -55
  // and the right at 35.
  p[B::ThighL] = {-45 * s - 10, 0, 0};
  p[B::ThighR] = {45 * s - 10, 0, 0};
  // The knee folds most, to 75, at phase 0, as the left thigh passes the middle on its way
  // forward. It stays at 30 through the backward sweep. The right knee does the same half a cycle
  // later.
  p[B::LegL] = {30 + 45 * std::max(0.0f, Swing(phase)), 0, 0};
  p[B::LegR] = {30 + 45 * std::max(0.0f, -Swing(phase)), 0, 0};
  // Each arm swings against the thigh on its own side.
  p[B::ArmL] = {40 * s, 0, -8};
  p[B::ArmR] = {-40 * s, 0, 8};
  p[B::ForearmL] = {-75, 0, 0};
  p[B::ForearmR] = {-75, 0, 0};
  return p;
}

PoseAngles Pumping(float phase) {
  PoseAngles p;
  const float t = Pump(phase);
  p.hips = {0, -0.05f - 0.2f * t, 0};
  p[B::Chest] = {10 + 25 * t, 0, 0};
  // Takes back most of the chest's lean, so the face tips by only 5 degrees at the bottom of the
  // pump.
  p[B::Head] = {-10 - 20 * t, 0, 0};
  p[B::ThighL] = {-20 - 50 * t, 0, -4};
  p[B::ThighR] = {-20 - 50 * t, 0, 4};
  p[B::LegL] = {30 + 80 * t, 0, 0};
  p[B::LegR] = {30 + 80 * t, 0, 0};
  // Thigh, leg and foot cancel here too: 30 - 20 - 10 and 80 - 50 - 30 are both 0.
  p[B::FootL] = {-10 - 30 * t, 0, 0};
  p[B::FootR] = {-10 - 30 * t, 0, 0};
  p[B::ArmL] = {-45 - 20 * t, 0, 6};
  p[B::ArmR] = {-45 - 20 * t, 0, -6};
  p[B::ForearmL] = {-40, 0, 0};
  p[B::ForearmR] = {-40, 0, 0};
  return p;
}

}  // namespace

PoseAngles RiderPoses::Riding(Posture posture, float phase) {
  switch (posture) {
    case Posture::Car:
      return Car(phase);
    case Posture::Scooter:
      return Scooter(phase);
    case Posture::CrossSitting:
      return CrossSitting(phase);
    case Posture::Surfing: {
      // The crouch breathes between 0.55 and 0.85 and the arms between 62 and 78 degrees out.
      PoseAngles p = SideStance(0.7f + 0.15f * Wave(phase), 22, 70 + 8 * Wave(phase));
      // Only the pitch changes; the outward angle set by the stance goes on moving.
      p[B::ArmL].x = -25;
      return p;
    }
    case Posture::SurfingLong: {
      PoseAngles p = SideStance(0.35f + 0.1f * Wave(phase), 16, 40);
      p[B::ArmL] = {-75, 0, -25};
      return p;
    }
    case Posture::Running:
      return Running(phase);
    case Posture::Pumping:
      return Pumping(phase);
    case Posture::Skating:
      return SideStance(0.3f + 0.08f * Wave(phase), 14, 38 + 6 * Wave(phase));
  }
  // A value outside the listed postures gets the skating stance, held still.
  return SideStance(0.3f, 14, 38);
}

float RiderPoses::CycleRate(Posture posture, float speed) {
  switch (posture) {
    case Posture::Running:
      // Speed counts the same in either direction, and the rate stops rising at a speed of 9.2,
      // where 0.9 + 0.25 * 9.2 = 3.2.
      return std::clamp(0.9f + 0.25f * std::fabs(speed), 0.9f, 3.2f);
    case Posture::Pumping:
      return 0.9f;
    case Posture::Car:
    case Posture::Scooter:
    case Posture::CrossSitting:
      return 0.6f;
    case Posture::Surfing:
    case Posture::SurfingLong:
    case Posture::Skating:
      return 0.45f;
  }
  return 0.5f;
}

PoseAngles RiderPoses::Trick(int trickId) {
  PoseAngles p;
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: -1 picks the last trick. A result without a case of its own, 0 included, is the
  // tuck.
  switch (((trickId % TRICK_COUNT) + TRICK_COUNT) % TRICK_COUNT) {
    case 1:  // stretched out flat, arms ahead
      p[B::Chest] = {-12, 0, 0};
      p[B::Head] = {-25, 0, 0};
      p[B::ArmL] = {-165, 0, -10};
      p[B::ArmR] = {-165, 0, 10};
      p[B::ThighL] = {18, 0, -6};
      p[B::ThighR] = {18, 0, 6};
      p[B::LegL] = {15, 0, 0};
      p[B::LegR] = {15, 0, 0};
      return p;
    case 2:  // legs split, arms wide
      p[B::ThighL] = {-15, 0, -70};
      p[B::ThighR] = {-15, 0, 70};
      p[B::ArmL] = {0, 0, -100};
      p[B::ArmR] = {0, 0, 100};
      p[B::Head] = {-15, 0, 0};
      return p;
    case 3:  // one hand down to the board, the other up
      p.hips = {0, -0.2f, 0};
      p[B::Chest] = {40, 0, 15};
      p[B::ThighL] = {-90, 0, -10};
      p[B::ThighR] = {-60, 0, 10};
      p[B::LegL] = {110, 0, 0};
      p[B::LegR] = {90, 0, 0};
      p[B::ArmR] = {-60, 0, -20};
      p[B::ForearmR] = {-10, 0, 0};
      p[B::ArmL] = {0, 0, -150};
      return p;
    default:  // the tuck
      p.hips = {0, -0.15f, 0};
      p[B::Chest] = {35, 0, 0};
      p[B::Head] = {20, 0, 0};
      p[B::ThighL] = {-115, 0, -8};
      p[B::ThighR] = {-115, 0, 8};
      p[B::LegL] = {135, 0, 0};
      p[B::LegR] = {135, 0, 0};
      p[B::ArmL] = {-70, 0, 12};
      p[B::ArmR] = {-70, 0, -12};
      p[B::ForearmL] = {-60, 0, 0};
      p[B::ForearmR] = {-60, 0, 0};
      return p;
  }
}

PoseAngles RiderPoses::Flailing(float phase) {
  PoseAngles p;
  // The legs use k, at twice the arms' rate, so arms and legs don't move in step.
  const float s = Wave(phase), c = Swing(phase), k = Wave(phase * 2);
  p[B::Chest] = {-15, 10 * s, 0};
  p[B::Head] = {-20, 0, 12 * c};
  // Pitch follows the sine and spread the cosine, so the arm circles instead of swinging to and
  // fro. The right arm's pitch is opposed: at phase 0.25 the left is at -20 and the right at -180.
  p[B::ArmL] = {-100 + 80 * s, 0, -70 + 30 * c};
  p[B::ArmR] = {-100 - 80 * s, 0, 70 - 30 * c};
  p[B::ForearmL] = {-30 - 20 * c, 0, 0};
  p[B::ForearmR] = {-30 + 20 * c, 0, 0};
  p[B::ThighL] = {-25 - 35 * k, 0, -10};
  p[B::ThighR] = {-25 + 35 * k, 0, 10};
  p[B::LegL] = {45 + 30 * k, 0, 0};
  p[B::LegR] = {45 - 30 * k, 0, 0};
  return p;
}

PoseAngles RiderPoses::Emote(int emoteId, float phase) {
  PoseAngles p;
  // Set before the switch, so an emote that moves one arm leaves the other hanging naturally.
  RelaxedArms(p);
  const float s = Wave(phase), c = Swing(phase);
  switch (((emoteId % EMOTE_COUNT) + EMOTE_COUNT) % EMOTE_COUNT) {
    case 1:  // a dance: hips sway, elbows up
      p.hips = {0.04f * s, -0.05f, 0};
      p[B::Belly] = {0, 20 * s, 0};
      p[B::Chest] = {0, -15 * s, 8 * s};
      p[B::ArmL] = {0, 0, -80 + 30 * s};
      // The swing has the same sign on both arms, so one rises as the other drops: at the sine's
      // peak the left is 50 degrees out and the right 110.
      p[B::ArmR] = {0, 0, 80 + 30 * s};
      p[B::ForearmL] = {-95, 0, 0};
      p[B::ForearmR] = {-95, 0, 0};
      // Each leg lifts in its own half of the cycle and rests in the other.
      p[B::ThighL] = {-25 * std::max(0.0f, s), 0, 0};
      p[B::ThighR] = {-25 * std::max(0.0f, -s), 0, 0};
      p[B::LegL] = {40 * std::max(0.0f, s), 0, 0};
      p[B::LegR] = {40 * std::max(0.0f, -s), 0, 0};
      return p;
    case 2:  // a wave
      p[B::ArmR] = {0, 0, 155};
      p[B::ForearmR] = {0, 0, 30 * s};
      p[B::Head] = {-5, 10, 8};
      return p;
    case 3:  // a fist pumped
      p[B::ArmR] = {-150 + 20 * s, 0, 10};
      p[B::ForearmR] = {-50 - 30 * s, 0, 0};
      p[B::Chest] = {-6, 10, 0};
      return p;
    case 4:  // clapping
      // The inward angle runs from 36 at phase 0, hands closest, to 8 half way through.
      p[B::ArmL] = {-80, 0, 22 + 14 * c};
      p[B::ArmR] = {-80, 0, -22 - 14 * c};
      p[B::ForearmL] = {-30, 0, 0};
      p[B::ForearmR] = {-30, 0, 0};
      p[B::Head] = {-8, 0, 0};
      return p;
    case 5:  // flexing
      p.hips = {0, -0.06f, 0};
      p[B::ArmL] = {0, 0, -90};
      p[B::ArmR] = {0, 0, 90};
      p[B::ForearmL] = {0, 0, -95 + 10 * s};
      p[B::ForearmR] = {0, 0, 95 - 10 * s};
      p[B::ThighL] = {-10, 0, -14};
      p[B::ThighR] = {-10, 0, 14};
      p[B::LegL] = {20, 0, 0};
      p[B::LegR] = {20, 0, 0};
      return p;
    case 6:  // a spinning jump
      p.hips = {0, 0.16f * std::fabs(s), 0};
      // One full turn per cycle ends where it began, so the repeat shows no jump. The chest and
      // thighs hang from this bone and turn with it, and the hips rise twice per turn.
      p[B::Belly] = {0, 360 * phase, 0};
      p[B::ArmL] = {0, 0, -150};
      p[B::ArmR] = {0, 0, 150};
      p[B::ThighL] = {-30 * std::fabs(s), 0, 0};
      p[B::ThighR] = {-30 * std::fabs(s), 0, 0};
      p[B::LegL] = {60 * std::fabs(s), 0, 0};
      p[B::LegR] = {60 * std::fabs(s), 0, 0};
      return p;
    case 7:  // a bow
      // Starts and ends upright, and is deepest half way through the cycle.
      p[B::Chest] = {45 * Pump(phase), 0, 0};
      p[B::ArmR] = {-40, 0, -30};
      p[B::ForearmR] = {-70, 0, 0};
      p[B::ArmL] = {20, 0, -10};
      return p;
    case 8:  // arms crossed, tapping a foot
      p[B::ArmL] = {-40, 0, 35};
      p[B::ArmR] = {-45, 0, -35};
      p[B::ForearmL] = {-100, 0, 0};
      p[B::ForearmR] = {-100, 0, 0};
      // The toes lift during the first half of the cycle and stay down for the second.
      p[B::FootR] = {-20 * std::max(0.0f, s), 0, 0};
      p[B::Head] = {-10, 0, 0};
      return p;
    case 9:  // waiting, hands on the hips, looking about
      p[B::ArmL] = {0, 0, -40};
      p[B::ArmR] = {0, 0, 40};
      p[B::ForearmL] = {-70, 0, 35};
      p[B::ForearmR] = {-70, 0, -35};
      p[B::Head] = {0, 30 * s, 0};
      return p;
    default:  // a cheer: both arms up, bouncing
      p.hips = {0, 0.06f * std::fabs(s), 0};
      p[B::ArmL] = {-10, 0, -150 + 10 * s};
      p[B::ArmR] = {-10, 0, 150 - 10 * s};
      p[B::ForearmL] = {0, 0, -15};
      p[B::ForearmR] = {0, 0, 15};
      p[B::Head] = {-18, 0, 0};
      p[B::ThighL] = {-15 * std::fabs(s), 0, 0};
      p[B::ThighR] = {-15 * std::fabs(s), 0, 0};
      p[B::LegL] = {30 * std::fabs(s), 0, 0};
      p[B::LegR] = {30 * std::fabs(s), 0, 0};
      return p;
  }
}

PoseAngles RiderPoses::Losing(int emoteId, float phase) {
  PoseAngles p;
  RelaxedArms(p);
  const float s = Wave(phase);
  // Wraps negative ids as the emotes do; a remainder other than 1 falls through to the slump.
  if (((emoteId % LOSE_COUNT) + LOSE_COUNT) % LOSE_COUNT == 1) {  // hands on the head
    p[B::ArmL] = {-20, 0, -140};
    p[B::ArmR] = {-20, 0, 140};
    p[B::ForearmL] = {0, 0, 110};
    p[B::ForearmR] = {0, 0, -110};
    p[B::Head] = {15, 12 * s, 0};
    p[B::Chest] = {8, 0, 0};
    return p;
  }
  // a slump
  p.hips = {0, -0.04f, 0};
  // The head's 40 degrees come on top of the chest's lean, for about 64 in all.
  p[B::Chest] = {24 + 3 * s, 0, 0};
  p[B::Head] = {40, 0, 0};
  p[B::ArmL] = {-10, 0, -4};
  p[B::ArmR] = {-10, 0, 4};
  p[B::ThighL] = {-10, 0, 0};
  p[B::ThighR] = {-10, 0, 0};
  p[B::LegL] = {18, 0, 0};
  p[B::LegR] = {18, 0, 0};
  return p;
}

PoseAngles RiderPoses::LandingCrouch() {
  PoseAngles p;
  p.hips = {0, -0.2f, 0};
  p[B::Chest] = {28, 0, 0};
  p[B::ThighL] = {-50, 0, -6};
  p[B::ThighR] = {-50, 0, 6};
  p[B::LegL] = {90, 0, 0};
  p[B::LegR] = {90, 0, 0};
  // Balances -50 + 90, so the soles land flat.
  p[B::FootL] = {-40, 0, 0};
  p[B::FootR] = {-40, 0, 0};
  p[B::ArmL] = {-30, 0, -45};
  p[B::ArmR] = {-30, 0, 45};
  return p;
}

PoseAngles RiderPoses::Attack(bool left) {
  PoseAngles p;
  // Mirrors the chest's turn towards the striking arm's side; the other arm and the legs are left
  // alone.
  const float side = left ? -1.0f : 1.0f;
  p[B::Chest] = {5, 25 * side, 0};
  if (left) {
    p[B::ArmL] = {-10, 0, -100};
    p[B::ForearmL] = {-5, 0, 0};
  } else {
    p[B::ArmR] = {-10, 0, 100};
    p[B::ForearmR] = {-5, 0, 0};
  }
  return p;
}

PoseAngles RiderPoses::Throw() {
  PoseAngles p;
  // The negative yaw brings the throwing shoulder forward, under an arm raised almost straight up.
  p[B::Chest] = {20, -20, 0};
  p[B::ArmR] = {-170, 0, 10};
  p[B::ForearmR] = {-20, 0, 0};
  p[B::ArmL] = {-60, 0, -20};
  return p;
}

PoseAngles RiderPoses::PushOff() {
  PoseAngles p;
  p.hips = {0, -0.08f, 0};
  p[B::Chest] = {20, 0, 0};
  // The left leg steps ahead with its knee bent while the right trails, 35 degrees back at the
  // thigh and 65 at the shin.
  p[B::ThighL] = {-35, 0, 0};
  p[B::LegL] = {45, 0, 0};
  p[B::ThighR] = {35, 0, 0};
  p[B::LegR] = {30, 0, 0};
  return p;
}

}  // namespace zeno
