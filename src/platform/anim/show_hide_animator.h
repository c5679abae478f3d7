#pragma once

#include "platform/anim/animator.h"

namespace zeno {

// A small prize's animator: "Enable" pops its object in (a quick overshoot to full size), "Disable"
// shrinks it away; while shown it turns slowly and floats up and down. Only a look: a run that
// draws no frames leaves the object at full size.
class ShowHideAnimator : public Animator {
 public:
  static const int ENABLE_TRIGGER;
  static const int DISABLE_TRIGGER;
  static constexpr float POP_TIME = 0.3f;
  static constexpr float HIDE_TIME = 0.22f;
  static constexpr float SPIN_SPEED = 90;  // degrees a second
  static constexpr float BOB_HEIGHT = 0.08f;

  void Advance(float dt);
  float scale() const { return scale_; }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  int seenEnable_ = 0, seenDisable_ = 0;
  bool hiding_ = false;
  float age_ = 1000;
  float spin_ = 0;
  float clock_ = 0;
  float scale_ = 1;
  bool drawn_ = true;
};

}  // namespace zeno
