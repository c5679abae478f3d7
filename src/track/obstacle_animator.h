#pragma once

#include <string>

#include "track/track_element.h"

namespace zeno {

class ObstacleMotion;

// Plays the motion of an animated obstacle (rotating, rolling, moving, quarter walls, swinging
// balls). The motion reads the parameter "Offset" (animationOffset) to start out of phase with
// its neighbours; a named trigger may start it when the player comes near.
class ObstacleAnimator : public TrackElement {
 public:
  ObstacleMotion* animator = nullptr;
  float animationOffset = 0;
  std::string playTriggerWhenNear;
  float triggerDistance = 50;

  // Triggers once the player's track position is beyond position - triggerDistance.
  void Refresh(float playerTrackPosition);
  void Trigger();
  bool triggered() const { return triggered_; }

 protected:
  void OnEnabled() override;

 private:
  bool triggered_ = false;
};

}  // namespace zeno
