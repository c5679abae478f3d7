/*
 * Shortens an amount to a few digits and a suffix. The number is assigned to a group of three
 * digits, divided by that power of 1000, given a number of decimals that depends on its size,
 * rounded and joined to the suffix.
 */
#include "localization/localized_number.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace zeno {
namespace {

constexpr int NAMED_GROUPS = 5;  // "", k, m, b, t
constexpr int LETTERS = 26;
constexpr int MAX_GROUP = NAMED_GROUPS - 1 + LETTERS * LETTERS;

// The power of ten divided by three: 1500 has floor(log10) 3, so group 1. Anything below 1000,
// negatives included, is group 0.
int Group(double number) {
  if (!(number >= 1000)) return 0;
  const int group = static_cast<int>(std::floor(std::log10(number))) / 3;
  return std::clamp(group, 0, MAX_GROUP);
}

// Shifts every character without a check, so the text must hold lower-case letters only.
std::string Upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(c - 'a' + 'A');
  return text;
}

double RoundTo(double value, int decimals, LocalizedNumber::RoundingType rounding) {
  const double scale = std::pow(10.0, decimals);
  switch (rounding) {
    case LocalizedNumber::RoundingType::Up:
      // The small offset absorbs floating-point error: 4.35 * 100 lands just under 435, and a
      // plain floor would give 4.34.
      return std::ceil(value * scale - 1e-9) / scale;
    case LocalizedNumber::RoundingType::Down:
      return std::floor(value * scale + 1e-9) / scale;
    case LocalizedNumber::RoundingType::Default:
      break;
  }
  return value;
}

}  // namespace

std::string LocalizedNumber::GroupSuffix(int group) {
  static constexpr const char* NAMED[NAMED_GROUPS] = {"", "k", "m", "b", "t"};
  group = std::clamp(group, 0, MAX_GROUP);
  if (group < NAMED_GROUPS) return NAMED[group];
  // Counts in base 26 from "aa": group 5 is index 0, and group 31 is index 26, "ba".
  const int index = group - NAMED_GROUPS;
  return {static_cast<char>('a' + index / LETTERS), static_cast<char>('a' + index % LETTERS)};
}

std::string LocalizedNumber::GetNumberWithSuffix(double number, int maxPrecision, bool useSpace,
                                                 float suffixSize, bool smallSuffix, RoundingType rounding) {
  if (!std::isfinite(number)) number = 0;
  const int group = Group(number);
  std::string suffix = GroupSuffix(group);
  if (!suffix.empty()) {
    if (!smallSuffix) suffix = Upper(suffix);
    // Wrapped after Upper, which would garble the tag.
    if (suffixSize != -1) suffix = fmt::format("<size={}>{}</size>", suffixSize, suffix);
    if (useSpace) suffix = " " + suffix;
  }
  double value = std::nearbyint(number / std::pow(1000.0, group) * 1000.0) / 1000.0;
  // Negative amounts end up here and show as 0.
  if (!std::isfinite(value) || !(value > 0)) value = 0;
  int decimals = 1;
  if (number <= 100 || value >= 100) {
    decimals = 0;
  } else if (value < 10) {
    decimals = std::max(0, maxPrecision);
  }
  value = RoundTo(value, decimals, rounding);
  return fmt::format("{:.{}f}{}", value, decimals, suffix);
}

}  // namespace zeno
