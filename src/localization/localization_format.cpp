/*
 * Fills numbered placeholders in a single pass from left to right. Format copies the text to the
 * output and asks ReadPlaceholder at each single opening brace; whatever that cannot read is
 * copied unchanged.
 */
#include "localization/localization_format.h"

#include <optional>

namespace zeno {
namespace {

constexpr size_t MAX_INDEX_DIGITS = 6;

// The argument index of a placeholder "{digits}" starting at `open`, and where it ends.
struct Placeholder {
  size_t index = 0;
  size_t length = 0;
};

std::optional<Placeholder> ReadPlaceholder(std::string_view text, size_t open) {
  size_t i = open + 1;
  size_t index = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // A seventh digit is refused, which keeps the index at 999999 or less and clear of overflow.
    if (i - open > MAX_INDEX_DIGITS) return std::nullopt;
    index = index * 10 + static_cast<size_t>(text[i] - '0');
    ++i;
  }
  if (i == open + 1 || i >= text.size() || text[i] != '}') return std::nullopt;
  // The length counts both braces: "{12}" gives index 12 and length 4.
  return Placeholder{index, i - open + 1};
}

}  // namespace

std::string LocalizationFormat::Format(std::string_view text, const LocalizationArgs& args) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const bool doubled = i + 1 < text.size() && text[i + 1] == c;
    // Pairs are taken before placeholders, so "{{0}}" comes out as "{0}" and is not filled.
    if ((c == '{' || c == '}') && doubled) {
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    std::optional<Placeholder> placeholder = ReadPlaceholder(text, i);
    if (!placeholder || placeholder->index >= args.size() || !args[placeholder->index]) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The argument goes straight to the output and is not scanned again, so braces inside it stay
    // as they are.
    out.append(*args[placeholder->index]);
    i += placeholder->length;
  }
  return out;
}

}  // namespace zeno
