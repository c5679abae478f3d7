#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiAnimator;
class UiRect;
class UiText;

// One generated piece of a shop tab's list: a collection title, an item cell, a filler or the
// letter-challenge title. It appears and disappears through its animator.
class ShopElement : public Component {
 public:
  static constexpr const char* APPEAR_TRIGGER = "Appear";
  static constexpr const char* DISAPPEAR_TRIGGER = "Disappear";

  Ref<UiRect> rectTransform;
  Ref<UiText> titleText;
  Ref<UiAnimator> animator;

  virtual void Appear();
  virtual void Disappear();
  // Places the element at centerOffset + offset - gapOffset in its parent.
  void SetPosition(glm::vec2 centerOffset, glm::vec2 offset, glm::vec2 gapOffset);
};

}  // namespace zeno
