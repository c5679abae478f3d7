/*
 * Changes the case of UTF-8 text one character at a time. ApplyTextTransformation first copies a
 * markup tag whole if one starts at the current position; otherwise it decodes a character, maps
 * it through ToUpper or ToLower and encodes it again. Bytes that do not decode are copied as they
 * are, so they survive the trip.
 */
#include "localization/localized_text_transformation.h"

namespace zeno {
namespace {

// Latin Extended-A pairs its letters as (upper, lower) on even/odd code points in two runs and
// odd/even in two others; 0x130, 0x131, 0x138, 0x149 and 0x17F have no simple partner.
bool EvenUpperRun(char32_t c) {
  // In these runs the upper-case letter is even: 0x101 goes up to 0x100.
  return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool OddUpperRun(char32_t c) {
  // Here the upper-case letter is odd: 0x13A goes up to 0x139.
  return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  // 0xF7 is the division sign; shifting it would turn it into the multiplication sign 0xD7.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // The upper-case partner of 0xFF lies outside Latin-1, so it needs its own case.
  if (c == 0xFF) return 0x178;
  if (EvenUpperRun(c) && c % 2 == 1) return c - 1;
  if (OddUpperRun(c) && c % 2 == 0) return c - 1;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  // The second Cyrillic row is 0x50 away from its capitals, not 0x20: 0x451 goes up to 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (EvenUpperRun(c) && c % 2 == 0) return c + 1;
  if (OddUpperRun(c) && c % 2 == 1) return c + 1;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// Decodes one UTF-8 sequence at `i`; a broken sequence is taken as a single byte, left unchanged.
size_t Decode(std::string_view text, size_t i, char32_t& out) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  if (length == 0 || i + length > text.size()) {
    out = 0xFFFFFFFF;
    return 1;
  }
  // The mask drops the length bits of the lead byte. For C3 A9 it leaves 3, and (3 << 6) | 0x29
  // gives 0xE9.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      out = 0xFFFFFFFF;
      return 1;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  out = c;
  return length;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Length of a markup tag such as "<size=50>" or "</size>" at `i`, or 0 when there is none.
size_t TagLength(std::string_view text, size_t i) {
  if (text[i] != '<') return 0;
  // Another "<" or a line end before the ">" means no tag, so the "<" in "a < b" is ordinary text.
  size_t end = text.find_first_of("<>\n", i + 1);
  if (end == std::string_view::npos || text[end] != '>') return 0;
  return end - i + 1;
}

}  // namespace

std::string ApplyTextTransformation(std::string_view text, TextTransformation transformation) {
  if (transformation != TextTransformation::ToLower && transformation != TextTransformation::ToUpper)
    return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (size_t tag = TagLength(text, i)) {
      out.append(text.substr(i, tag));
      i += tag;
      continue;
    }
    char32_t c = 0;
    size_t length = Decode(text, i, c);
    // No decoded sequence can have this value, since four bytes carry at most 21 bits. Decode
    // reported length 1, so the next round resumes at the following byte.
    if (c == 0xFFFFFFFF) {
      out.push_back(text[i]);
    } else {
      Encode(transformation == TextTransformation::ToUpper ? ToUpper(c) : ToLower(c), out);
    }
    i += length;
  }
  return out;
}

}  // namespace zeno
