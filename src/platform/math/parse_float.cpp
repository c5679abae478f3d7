/*
 * Turns text into a finite number only if the whole text is a plain decimal. PlainDecimal first
 * refuses what the C readers would accept, such as leading spaces, hex and "inf".
 */
#include "platform/math/parse_float.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zeno {
namespace {

bool PlainDecimal(std::string_view text) {
  bool digits = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      continue;
    }
    // Setting bit 32 lowercases the letter. A minus may lead, but a plus may only follow the
    // exponent mark, so "1e+3" passes and "+1" does not.
    const bool sign = (c == '-' && i == 0) || ((c == '-' || c == '+') && i > 0 && (text[i - 1] | 32) == 'e');
    if (!sign && c != '.' && (c | 32) != 'e') return false;
  }
  return digits;
}

template <class Number, Number (*Read)(const char*, char**)>
std::optional<Number> Parse(std::string_view text) {
  if (!PlainDecimal(text)) return std::nullopt;
  // The C library reads correctly rounded decimals; a copy ends the text for it.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const Number value = Read(copy.c_str(), &end);
  // The end check catches what the character filter lets through: "1.2.3" stops at the second dot.
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
  return Parse<float, std::strtof>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  return Parse<double, std::strtod>(text);
}

}  // namespace zeno
