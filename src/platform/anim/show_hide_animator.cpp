/*
 * Scales, spins and bobs an object in answer to two triggers. Advance compares the trigger counts
 * with those it last saw, so a new firing restarts the age that the scale is worked out from. Spin
 * and bob run on their own clocks, even while hidden.
 */
#include "platform/anim/show_hide_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

const int ShowHideAnimator::ENABLE_TRIGGER = StringToHash("Enable");
const int ShowHideAnimator::DISABLE_TRIGGER = StringToHash("Disable");

void ShowHideAnimator::OnCreated() {
  drawn_ = Service<FrameDrawing>().drawsFrames();
}

void ShowHideAnimator::OnFrame() {
  if (drawn_) Advance(Time::deltaTime());
}

void ShowHideAnimator::Advance(float dt) {
  const int enables = TriggerCount(ENABLE_TRIGGER), disables = TriggerCount(DISABLE_TRIGGER);
  if (enables > seenEnable_) {
    hiding_ = false;
    age_ = 0;
  }
  // Checked second, so when both fired since the last call, hiding wins.
  if (disables > seenDisable_) {
    hiding_ = true;
    age_ = 0;
  }
  seenEnable_ = enables;
  seenDisable_ = disables;
  age_ += dt;
  clock_ += dt;
  spin_ = math::Repeat(spin_ + SPIN_SPEED * dt, 360.0f);
  if (hiding_) {
    scale_ = std::max(0.0f, 1 - age_ / HIDE_TIME);
  } else if (age_ < POP_TIME) {
    // Up past full size and settling back: a pop (an ease out with an overshoot).
    const float u = age_ / POP_TIME - 1, back = 2.2f;
    // Starts at 0 (u = -1 gives 1 - 3.2 + 2.2), reaches 1.15 halfway (u = -0.5) and ends at 1.
    scale_ = 1 + (back + 1) * u * u * u + back * u * u;
  } else {
    scale_ = 1;
  }
  // The floor keeps the matrix invertible once scale_ has shrunk to 0.
  transform().SetLocalScale(glm::vec3(std::max(scale_, 0.001f)));
  transform().SetLocalRotation(math::Euler(0, spin_, 0));
  transform().SetLocalPosition({0, BOB_HEIGHT * std::sin(clock_ * 2.2f), 0});
}

}  // namespace zeno
