#pragma once

#include <string_view>

namespace zeno {

// A component that shows text handed to it by another on the same object (a localised label
// writing into its text widget).
class UiTextTarget {
 public:
  virtual ~UiTextTarget() = default;
  virtual void SetLocalizedText(std::string_view text) = 0;
};

}  // namespace zeno
