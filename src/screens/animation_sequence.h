#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/sequence/task.h"

namespace zeno {

class UiAnimator;

// One step of a chain of animator triggers: wait `delay` (scaled seconds), activate the
// animator's object and set the trigger, then call `endAction`.
struct AnimationSequenceData {
  Ref<UiAnimator> animator;
  std::string trigger;
  std::vector<std::function<void()>> endAction;
  float delay = 0;
};

// A screen's open or close animation made of several animators, one after another.
struct AnimationSequence {
  bool turnOffObjectsAtStart = true;
  std::vector<AnimationSequenceData> sequenceDatas;

  // The sequence to run on the owning screen.
  Task StartAnimation() const;
};

}  // namespace zeno
