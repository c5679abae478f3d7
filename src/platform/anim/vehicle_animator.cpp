#include "platform/anim/vehicle_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

const int VehicleAnimator::MOVING_BOOL = StringToHash("Moving");
const int VehicleAnimator::JUMP_TRIGGER = StringToHash("Jump");
const int VehicleAnimator::GROUNDED_BOOL = StringToHash("Grounded");
const int VehicleAnimator::SPEEDZ_FLOAT = StringToHash("SpeedZ");
const int VehicleAnimator::TURN_AMOUNT_FLOAT = StringToHash("TurnAmount");

namespace {

// Stiffness (the square of the spring's angular frequency) and damping of each spring: the squash
// and the heave ring a little after a landing, the roll follows the turn without wobbling.
constexpr float HEAVE_STIFFNESS = 355, HEAVE_DAMPING = 15;
constexpr float SQUASH_STIFFNESS = 480, SQUASH_DAMPING = 13;
constexpr float PITCH_STIFFNESS = 160, PITCH_DAMPING = 12.5f;
constexpr float ROLL_STIFFNESS = 250, ROLL_DAMPING = 22;
// The springs step in slices no longer than this, so a slow frame cannot make them blow up.
constexpr float MAX_SLICE = 1.0f / 240;
// A frame longer than this (a hitch, a paused game) is played as this long.
constexpr float MAX_FRAME = 0.25f;

}  // namespace

void VehicleAnimator::Spring::Step(float target, float stiffness, float damping, float dt) {
  speed += (stiffness * (target - value) - damping * speed) * dt;
  value += speed * dt;
}

void VehicleAnimator::Bind(Transform* body, const std::vector<Transform*>& carried) {
  const auto rest = [](Transform* t) {
    return Rest{t, t->localPosition(), t->localRotation(), t->localScale()};
  };
  body_ = body ? rest(body) : Rest{};
  carried_.clear();
  for (Transform* t : carried)
    if (t) carried_.push_back(rest(t));
}

void VehicleAnimator::OnCreated() {
  drawn_ = Service<FrameDrawing>().drawsFrames();
  seenJump_ = TriggerCount(JUMP_TRIGGER);
}

void VehicleAnimator::OnFrame() {
  if (!drawn_) return;
  pending_ += Time::deltaTime();
  if (!PoseDetail::Due(transform(), stagger_)) return;
  Advance(pending_);
  pending_ = 0;
}

void VehicleAnimator::ReadTriggers(bool grounded, float dt) {
  const int jumps = TriggerCount(JUMP_TRIGGER);
  if (jumps > seenJump_) {
    squash_.speed += JUMP_STRETCH;
    pitch_.speed += JUMP_KICK;
  }
  seenJump_ = jumps;
  if (!grounded) airTime_ += dt;
  if (grounded && !wasGrounded_) {
    const float hard = math::Clamp01(airTime_ / FULL_LANDING_AIR_TIME);
    squash_.speed += LANDING_SQUASH * hard;
    heave_.speed += LANDING_DROP * hard;
    pitch_.speed += LANDING_KICK * hard;
  }
  if (grounded) airTime_ = 0;
  wasGrounded_ = grounded;
}

void VehicleAnimator::Advance(float dt) {
  dt = std::clamp(dt, 0.0f, MAX_FRAME);
  const bool grounded = GetBool(GROUNDED_BOOL);
  ReadTriggers(grounded, dt);
  const bool rocking = bobbing && grounded && GetBool(MOVING_BOOL);
  const float rate =
      std::min(MAX_BOB_RATE, BOB_RATE + BOB_RATE_PER_SPEED * std::fabs(GetFloat(SPEEDZ_FLOAT)));
  const float roll = bobbing && grounded
                         ? math::Clamp(-GetFloat(TURN_AMOUNT_FLOAT) * ROLL_PER_TURN, -MAX_ROLL, MAX_ROLL)
                         : 0.0f;
  const float pitch = grounded ? 0.0f : TUCK_PITCH;
  const int slices = std::max(1, static_cast<int>(std::ceil(dt / MAX_SLICE)));
  const float slice = dt / static_cast<float>(slices);
  for (int i = 0; i < slices; ++i) {
    // Two waves a little out of step, so the rock reads as a road's bumps rather than a metronome.
    bobPhase_ = std::fmod(bobPhase_ + rate * slice, 1000.0f);
    const float wave =
        std::sin(2 * math::PI * bobPhase_) + 0.45f * std::sin(2 * math::PI * 2.3f * bobPhase_ + 1);
    const float heave = grounded ? (rocking ? BOB_HEIGHT * wave : 0.0f) : TUCK_LIFT;
    heave_.Step(heave, HEAVE_STIFFNESS, HEAVE_DAMPING, slice);
    squash_.Step(0, SQUASH_STIFFNESS, SQUASH_DAMPING, slice);
    pitch_.Step(pitch, PITCH_STIFFNESS, PITCH_DAMPING, slice);
    roll_.Step(roll, ROLL_STIFFNESS, ROLL_DAMPING, slice);
  }
  squash_.value = math::Clamp(squash_.value, -MAX_SQUASH, MAX_SQUASH);
  Pose();
}

void VehicleAnimator::Pose() {
  const glm::quat turn = math::Euler(pitch_.value, 0, roll_.value);
  const glm::vec3 lift(0, heave_.value, 0);
  const float s = squash_.value;
  // A trick may hold the model on a rider's bone; then it is the trick's to pose.
  if (body_.transform && body_.transform->parent() == &transform()) {
    body_.transform->SetLocalPosition(turn * body_.position + lift);
    body_.transform->SetLocalRotation(turn * body_.rotation);
    body_.transform->SetLocalScale(body_.scale * glm::vec3(1 - s / 2, 1 + s, 1 - s / 2));
  }
  for (const Rest& seat : carried_) {
    // A seat rides the deck down as it squashes, but keeps its size.
    const glm::vec3 at(seat.position.x, seat.position.y * (1 + s), seat.position.z);
    seat.transform->SetLocalPosition(turn * at + lift);
    seat.transform->SetLocalRotation(turn * seat.rotation);
  }
}

}  // namespace zeno
