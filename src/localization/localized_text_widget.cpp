/*
 * Keeps the shown text and forwards it to the text widget beside the owner, if there is one.
 */
#include "localization/localized_text_widget.h"

#include "platform/scene/game_object.h"

namespace zeno {

LocalizedTextTarget* LocalizedTextWidget::Find(const Component& owner) {
  if (target_ != nullptr && widget_) return target_;
  LocalizedTextTarget* found = owner.gameObject().GetComponent<LocalizedTextTarget>();
  widget_.Reset(dynamic_cast<Component*>(found));
  // A target that is not a Component cannot be tracked, so it is returned but looked up again next
  // time.
  target_ = widget_ ? found : nullptr;
  return found;
}

void LocalizedTextWidget::Show(const Component& owner, std::string shown) {
  text = std::move(shown);
  if (LocalizedTextTarget* target = Find(owner)) target->SetLocalizedText(text);
}

}  // namespace zeno
