#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiAnimator;
class UiRect;

// One key slot: the filled key over an empty outline. The animator plays on the filled key.
class KeyIndicator : public Component {
 public:
  static constexpr const char* ACTIVE_TRIGGER = "Active";
  static constexpr const char* DISSAPEAR_TRIGGER = "Dissapear";
  static constexpr const char* INACTIVE_IDLE_TRIGGER = "InactiveIdle";
  static constexpr const char* COLLECT_TRIGGER = "Collect";
  // How long the filled key takes to go.
  static constexpr float DISSAPEAR_TIME = 0.3f;

  Ref<UiRect> active;
  Ref<UiRect> inActive;
  Ref<UiAnimator> animator;

  // The filled key pops in.
  void SetActive();
  // The filled key goes.
  void SetInactive();
  // The filled key shown or not, the outline always; without animation.
  void SetInstaInactive(bool isActive);
  // A key just arrived in this slot.
  void Collect();
  bool filled() const;

  // A slot of `size` under `parent`, with its outline, filled key and clips.
  static KeyIndicator& Build(UiRect& parent, std::string name, float size);

 private:
  Task HideAfterDissapear();
  SequenceId hide_ = 0;
};

}  // namespace zeno
