#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class KeyIndicator;
class UiAnimator;
class UiRect;

// The keys collected towards the chest game, one slot each, and the key that flies from the
// pickup into its slot.
class KeysUI : public Component {
 public:
  static constexpr const char* HIDE_TRIGGER = "Hide";

  Ref<UiAnimator> animator;
  Ref<UiRect> keysHolder;
  std::vector<Ref<KeyIndicator>> keyIndicators;

  void Show();
  void Hide(bool useAnimation);
  void ShowKeys() { RefreshKeys(); }
  void RefreshKeys();
  // A key picked up at `startPosition` (world) flies into slot `keyID`; a slot past the last one
  // lands in the last.
  void PlayKeyAddAnimation(glm::vec3 startPosition, int keyID);

  UiRect* animatedKeyObject() const { return animatedKeyObject_.get(); }

 protected:
  void OnFirstFrame() override { RefreshKeys(); }

 private:
  Task HideAfter();
  Task FlyKey(glm::vec3 startPosition, int keyID);
  Ref<UiRect> animatedKeyObject_;
};

}  // namespace zeno
