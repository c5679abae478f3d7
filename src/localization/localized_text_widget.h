#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ref.h"
#include "platform/ui/ui_text_target.h"

namespace zeno {

class Component;

// What the localised-text components write into: the UI's text widget; in tests a fake label. Without
// one the text is kept in LocalizedTextWidget::text.
using LocalizedTextTarget = UiTextTarget;

// The text widget on the same object as a localised-text component: found on first use and then
// cached for as long as it lives.
class LocalizedTextWidget {
 public:
  // The last text shown.
  std::string text;

  void Show(const Component& owner, std::string shown);

 private:
  LocalizedTextTarget* Find(const Component& owner);

  Ref<Component> widget_;
  LocalizedTextTarget* target_ = nullptr;
};

}  // namespace zeno
