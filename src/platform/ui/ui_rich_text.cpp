/*
 * Splits label text into characters that each carry their full style, plus a plain UTF-8 copy
 * without the tags. Parse walks the text once; ApplyTag changes the current style, and each
 * character pushed takes a snapshot of it. Size and colour have separate stacks and bold a
 * counter, so tags of different kinds may close in any order. A tag left open simply runs to the
 * end of the text.
 */
#include "platform/ui/ui_rich_text.h"

#include <array>
#include <cctype>

#include "platform/math/parse_float.h"
#include "platform/render/font.h"

namespace zeno {
namespace {

constexpr char32_t OBJECT_REPLACEMENT = 0xFFFC;

// The lead byte tells the length and each later byte carries six bits: U+FFFC becomes EF BF BC.
// The value is not checked for being a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char matters: tolower is undefined for negative values, which a byte of
  // non-ASCII text can be where char is signed.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  // Needs two characters, so a lone quote mark is not taken for both ends, and the same mark on
  // each side.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// One entry of a style stack. The size stack uses only the size fields and the colour stack only
// the colour fields; `bold` here is not read, as the depth counter decides it.
struct Style {
  float size = 0;
  float sizePercent = 0;
  bool hasColor = false;
  Color color{1, 1, 1, 1};
  bool bold = false;
};

// Applies one tag (the text between < and >) to the style stacks; false when it is not ours.
bool ApplyTag(std::string_view tag, std::vector<Style>& sizes, std::vector<Style>& colors, int& bold,
              UiIcon& icon) {
  // Names match exactly, in lower case and without spaces.
  if (tag == "b") {
    ++bold;
    return true;
  }
  if (tag == "/b") {
    // A closing tag with nothing open is refused, so it appears as text and the counter cannot go
    // below zero.
    if (bold == 0) return false;
    --bold;
    return true;
  }
  if (tag == "/size") {
    // The bottom entry is the label's default style and is never popped, so back() has something
    // to read.
    if (sizes.size() <= 1) return false;
    sizes.pop_back();
    return true;
  }
  if (tag == "/color") {
    if (colors.size() <= 1) return false;
    colors.pop_back();
    return true;
  }
  const size_t eq = tag.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = tag.substr(0, eq);
  const std::string_view value = Unquote(tag.substr(eq + 1));
  if (name == "size") {
    const bool percent = !value.empty() && value.back() == '%';
    const std::string_view number = percent ? value.substr(0, value.size() - 1) : value;
    const std::optional<float> parsed = ParseFloat(number);
    if (!parsed || *parsed <= 0) return false;
    const float v = *parsed;
    Style s = sizes.back();
    // Units and percent exclude each other, so the unused one is zeroed. Percentages do not
    // multiply when nested: 50% inside 50% is still half the label's size, not a quarter.
    s.size = percent ? 0 : v;
    s.sizePercent = percent ? v / 100.0f : 0;
    sizes.push_back(s);
    return true;
  }
  if (name == "color") {
    Style s = colors.back();
    // Works on a copy of the top entry, so a colour that fails to parse leaves the stack as it
    // was.
    if (!UiRichText::ParseColor(value, s.color)) return false;
    s.hasColor = true;
    colors.push_back(s);
    return true;
  }
  if (name == "icon") {
    icon = UiIconFromName(value);
    return icon != UiIcon::None;
  }
  return false;
}

}  // namespace

bool UiRichText::ParseColor(std::string_view value, Color& color) {
  // `color` is written only on success; a caller's default survives a failed parse.
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr std::array<Named, 9> NAMES{{{"white", Color::FromBytes(255, 255, 255)},
                                               {"black", Color::FromBytes(0, 0, 0)},
                                               {"red", Color::FromBytes(255, 0, 0)},
                                               {"green", Color::FromBytes(0, 128, 0)},
                                               {"blue", Color::FromBytes(0, 0, 255)},
                                               {"yellow", Color::FromBytes(255, 235, 4)},
                                               {"orange", Color::FromBytes(255, 128, 0)},
                                               {"purple", Color::FromBytes(160, 32, 240)},
                                               {"grey", Color::FromBytes(128, 128, 128)}}};
  for (const Named& n : NAMES)
    if (n.name == value) {
      color = n.color;
      return true;
    }
  if (value.empty() || value[0] != '#') return false;
  const std::string_view hex = value.substr(1);
  std::array<int, 8> digits{};
  // Stops at eight digits to stay inside the array; a longer string is then refused by the length
  // check below.
  for (size_t i = 0; i < hex.size() && i < digits.size(); ++i)
    if ((digits[i] = Hex(hex[i])) < 0) return false;
  switch (hex.size()) {
    case 3:
      // One digit stands for a doubled pair: F gives 15 * 17 = 255, and 8 gives 136, the same as
      // 88 in the long form.
      color = Color::FromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17);
      return true;
    case 6:
      color = Color::FromBytes(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                               digits[4] * 16 + digits[5]);
      return true;
    case 8:
      color = Color::FromBytes(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                               digits[4] * 16 + digits[5], digits[6] * 16 + digits[7]);
      return true;
    default:
      return false;
  }
}

UiRichText UiRichText::Parse(std::string_view text, bool richText) {
  UiRichText out;
  std::vector<Style> sizes{Style{}};
  std::vector<Style> colors{Style{}};
  int bold = 0;
  // Holds the stacks by reference, so it reads the style in force at the moment of the call. An
  // icon takes one entry, which keeps it countable like a character.
  auto push = [&](char32_t cp, UiIcon icon) {
    UiRichChar c;
    c.codePoint = icon == UiIcon::None ? cp : OBJECT_REPLACEMENT;
    c.size = sizes.back().size;
    c.sizePercent = sizes.back().sizePercent;
    c.hasColor = colors.back().hasColor;
    c.color = colors.back().color;
    c.bold = bold > 0;
    c.icon = icon;
    out.chars.push_back(c);
    AppendUtf8(out.plain, c.codePoint);
  };
  for (size_t at = 0; at < text.size();) {
    if (richText && text[at] == '<') {
      const size_t close = text.find('>', at + 1);
      const size_t reopen = text.find('<', at + 1);
      // The '>' must come before the next '<'. In "a < b <b>" the first '<' is therefore plain
      // text and the tag after it still works.
      if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
        UiIcon icon = UiIcon::None;
        if (ApplyTag(text.substr(at + 1, close - at - 1), sizes, colors, bold, icon)) {
          out.hadTags = true;
          if (icon != UiIcon::None) push(0, icon);
          at = close + 1;
          continue;
        }
      }
    }
    // The loop has no step of its own: a recognised tag jumps past its '>', and here NextCodePoint
    // is relied on to advance `at`. A refused tag gives up only its '<' and the rest is read on as
    // text.
    push(Font::NextCodePoint(text, at), UiIcon::None);
  }
  return out;
}

}  // namespace zeno
