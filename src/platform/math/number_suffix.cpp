/*
 * Scales an amount down by a power of 1000, picks its decimals from the size of the scaled value
 * and appends the matching suffix, optionally spaced and wrapped in a size tag.
 */
#include "platform/math/number_suffix.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace zeno {
namespace {

constexpr std::array<const char*, 12> SUFFIXES{"",   "K",  "M",  "B",  "T",  "Qa",
                                               "Qi", "Sx", "Sp", "Oc", "No", "Dc"};

}  // namespace

std::string GetNumberWithSuffix(double number, int maxPrecision, bool useSpace, float suffixSize,
                                bool smallSuffix, RoundingType rounding) {
  if (!std::isfinite(number) || number <= 0) return "0";
  // The cast drops the fraction: 150000 has floor(log10) 5, and 5 / 3 gives group 1. Amounts past
  // the last suffix keep it and simply grow more digits.
  const int group = std::clamp(static_cast<int>(std::max(0.0, std::floor(std::log10(number)) / 3.0)), 0,
                               static_cast<int>(SUFFIXES.size()) - 1);
  std::string suffix = SUFFIXES[static_cast<size_t>(group)];
  // Casing comes before the tag is added, so the tag's own letters stay as written.
  for (char& c : suffix)
    c = static_cast<char>(smallSuffix ? std::tolower(static_cast<unsigned char>(c))
                                      : std::toupper(static_cast<unsigned char>(c)));
  if (!suffix.empty()) {
    if (suffixSize != -1) suffix = fmt::format("<size={}>{}</size>", suffixSize, suffix);
    if (useSpace) suffix = " " + suffix;
  }
  double v = std::round(number / std::pow(1000.0, group) * 1000.0) / 1000.0;
  if (!std::isfinite(v)) v = 0;
  v = std::max(0.0, v);
  int decimals = 1;
  if (number <= 100 || v >= 100)
    decimals = 0;
  else if (v < 10)
    decimals = std::max(0, maxPrecision);
  const double step = std::pow(10.0, decimals);
  // The small slack absorbs binary error: 1.1 * 100 comes out just above 110, and a bare ceil
  // would show 1.11.
  if (rounding == RoundingType::Up) v = std::ceil(v * step - 1e-9) / step;
  if (rounding == RoundingType::Down) v = std::floor(v * step + 1e-9) / step;
  return fmt::format("{:.{}f}{}", v, decimals, suffix);
}

}  // namespace zeno
