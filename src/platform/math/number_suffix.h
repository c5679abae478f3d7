#pragma once

#include <string>

namespace zeno {

enum class RoundingType { Default = 0, Up = 1, Down = 2 };

// The short form of an amount shown on every balance, price and reward: thousands become "K",
// millions "M", billions "B" (then "T", "Qa", …), with at most `maxPrecision` decimals below 10
// and one below 100: 250, 1.5K, 15.0K, 150K, 2.5M. Zero, negative and non-finite amounts read "0".
std::string GetNumberWithSuffix(double number, int maxPrecision = 1, bool useSpace = false,
                                float suffixSize = -1, bool smallSuffix = false,
                                RoundingType rounding = RoundingType::Default);

}  // namespace zeno
