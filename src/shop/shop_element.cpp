/*
 * Shows, hides and places one list element: appearing activates the object before firing its
 * trigger, while disappearing just fires a trigger and leaves the object active.
 */
#include "shop/shop_element.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_rect.h"

namespace zeno {

void ShopElement::Appear() {
  gameObject().SetActive(true);
  if (UiAnimator* a = animator.get()) a->SetTrigger(APPEAR_TRIGGER);
}

void ShopElement::Disappear() {
  if (UiAnimator* a = animator.get()) a->SetTrigger(DISAPPEAR_TRIGGER);
}

void ShopElement::SetPosition(glm::vec2 centerOffset, glm::vec2 offset, glm::vec2 gapOffset) {
  if (UiRect* rect = rectTransform.get()) rect->anchoredPosition = centerOffset + offset - gapOffset;
}

}  // namespace zeno
