#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/ui/ui_icon.h"

namespace zeno {

// The rich-text subset labels use: <size=N> (canvas units) or <size=N%>, <color=#RRGGBB[AA]> or a
// colour name, <b>, each closed by its </…> tag, and <icon=name> for an inline icon. A tag that is
// not one of these, or is malformed, is shown as written.
struct UiRichChar {
  char32_t codePoint = 0;
  float size = 0;         // 0: the label's size
  float sizePercent = 0;  // 0: none; else a fraction of the label's size
  bool hasColor = false;
  Color color{1, 1, 1, 1};
  bool bold = false;
  UiIcon icon = UiIcon::None;  // an icon in place of a character
};

struct UiRichText {
  std::vector<UiRichChar> chars;
  // The characters without tags, UTF-8 (an icon reads as U+FFFC).
  std::string plain;
  bool hadTags = false;

  static UiRichText Parse(std::string_view text, bool richText);
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a name; false when it is neither.
  static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace zeno
