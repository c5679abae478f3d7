#pragma once

#include <string>

namespace zeno {

// The short form every amount and price is shown in: 250, 1.5K, 15.0K, 150K, 2.5M.
class LocalizedNumber {
 public:
  enum class RoundingType { Default = 0, Up = 1, Down = 2 };

  // `maxPrecision` decimals below 10 (of the grouped value), one decimal from 10 to 100, none above
  // 100 or for amounts up to 100. `suffixSize` other than -1 wraps the suffix in a size tag.
  static std::string GetNumberWithSuffix(double number, int maxPrecision = 1, bool useSpace = false,
                                         float suffixSize = -1, bool smallSuffix = false,
                                         RoundingType rounding = RoundingType::Default);

  // The suffix of a group of three digits: "" for 0, then "k", "m", "b", "t", "aa", "ab" ... "zz".
  static std::string GroupSuffix(int group);
};

}  // namespace zeno
