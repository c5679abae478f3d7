#include "save/player_name.h"

namespace zeno {
namespace {

// The length of the UTF-8 sequence starting with `lead` (0: not a lead byte).
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Direction overrides and marks, which would turn the rest of a label around.
bool IsDirectionControl(std::string_view c) {
  if (c.size() != 3 || static_cast<unsigned char>(c[0]) != 0xE2) return false;
  const auto b1 = static_cast<unsigned char>(c[1]);
  const auto b2 = static_cast<unsigned char>(c[2]);
  return (b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE))) ||
         (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9);
}

bool IsSpace(std::string_view character) {
  return character == " " || character == "\u00a0" || character == "\u3000";
}

}  // namespace

std::string PlayerName::Clean(std::string_view typed) {
  std::string kept;
  size_t characters = 0;
  size_t lastVisible = 0;
  for (size_t i = 0; i < typed.size() && characters < MAX_LENGTH;) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    const size_t length = SequenceLength(lead);
    bool valid = length > 0 && i + length <= typed.size();
    for (size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(typed[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      ++i;
      continue;
    }
    const std::string_view character = typed.substr(i, length);
    i += length;
    // Control characters: C0, DEL and the C1 range (U+0080 to U+009F, "\xC2\x80" to "\xC2\x9F").
    const bool control = lead < 0x20 || lead == 0x7f ||
                         (length == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
    if (control || IsDirectionControl(character)) continue;
    if (IsSpace(character) && kept.empty()) continue;
    kept.append(character);
    ++characters;
    if (!IsSpace(character)) lastVisible = kept.size();
  }
  kept.resize(lastVisible);
  return kept.empty() ? std::string(DEFAULT) : kept;
}

}  // namespace zeno
