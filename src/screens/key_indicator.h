#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiAnimator;
class UiRect;

// One key slot: the filled key over an empty outline.
class KeyIndicator : public Component {
 public:
  Ref<UiRect> active;
  Ref<UiRect> inActive;
  Ref<UiAnimator> animator;

  void SetActive();
  void SetInactive();
  // The filled key shown or not, the outline always; without animation.
  void SetInstaInactive(bool isActive);
  // A key just arrived in this slot.
  void Collect();
};

}  // namespace zeno
