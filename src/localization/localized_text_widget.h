#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ref.h"

namespace zeno {

class Component;

// What the localised-text components write into. The UI's text widget implements it beside
// Component; until then (and in headless runs) the text is kept in LocalizedTextWidget::text.
class LocalizedTextTarget {
 public:
  virtual ~LocalizedTextTarget() = default;
  virtual void SetLocalizedText(std::string_view text) = 0;
};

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
