/*
 * Passes an obstacle's phase offset and start trigger on to its motion.
 */
#include "track/obstacle_animator.h"

#include "track/obstacle_motion.h"

namespace zeno {

void ObstacleAnimator::OnEnabled() {
  if (animator) animator->SetFloat("Offset", animationOffset);
}

void ObstacleAnimator::Refresh(float playerTrackPosition) {
  // With position 200 and triggerDistance 50, this fires on the first refresh beyond 150.
  if (!triggered_ && playerTrackPosition > position - triggerDistance) Trigger();
}

void ObstacleAnimator::Trigger() {
  triggered_ = true;
  if (animator) animator->SetTrigger(playTriggerWhenNear);
}

}  // namespace zeno
