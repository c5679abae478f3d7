/*
 * Plays a chain of animator triggers as a coroutine. Each delay counts from the previous step's
 * trigger and end actions, not from the end of its clip.
 */
#include "screens/animation_sequence.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"

namespace zeno {

Task AnimationSequence::StartAnimation() const {
  // Copied: the screen may change its sequence while this one runs.
  const AnimationSequence steps = *this;
  if (steps.turnOffObjectsAtStart)
    for (const AnimationSequenceData& step : steps.sequenceDatas)
      if (UiAnimator* a = step.animator.get()) a->gameObject().SetActive(false);
  for (const AnimationSequenceData& step : steps.sequenceDatas) {
    if (step.delay > 0) co_await Wait::Seconds(step.delay);
    // A vanished animator is skipped, but its step's delay and end actions still run.
    if (UiAnimator* a = step.animator.get()) {
      a->gameObject().SetActive(true);
      a->SetTrigger(step.trigger);
    }
    for (const auto& action : step.endAction)
      if (action) action();
  }
}

}  // namespace zeno
