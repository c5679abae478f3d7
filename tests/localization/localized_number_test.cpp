/*
 * Checks how large amounts are shortened for display, with one table of inputs and expected
 * strings run through GetNumberWithSuffix. A case names only the options it changes; the rest come
 * from the defaults in NumberCase.
 */
#include "localization/localized_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zeno {
namespace {

using Rounding = LocalizedNumber::RoundingType;

// The defaults stand for a plain call: one decimal, no space, no size tag and default rounding. A
// negative suffixSize leaves the tag out.
struct NumberCase {
  double number;
  const char* expected;
  int maxPrecision = 1;
  bool useSpace = false;
  float suffixSize = -1;
  bool smallSuffix = false;
  Rounding rounding = Rounding::Default;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << c.number;
}

class ShortNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ShortNumberTest, WritesAmountsInShortForm) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(LocalizedNumber::GetNumberWithSuffix(c.number, c.maxPrecision, c.useSpace, c.suffixSize,
                                                 c.smallSuffix, c.rounding),
            c.expected)
      << c.number;
}

// Below 1000 the number is written whole. 15000 keeps its decimal as "15.0K", but 150000 becomes
// "150K". Negative, infinite and NaN inputs all give "0". Rounding acts on the shortened value:
// 1234 is 1.234K, which Up turns into 1.3K, 1299 goes Down to 1.2K, and an exact 1.5K is not
// pushed up.
INSTANTIATE_TEST_SUITE_P(Amounts, ShortNumberTest,
                         testing::Values(NumberCase{0, "0"}, NumberCase{50, "50"}, NumberCase{100, "100"},
                                         NumberCase{250, "250"}, NumberCase{999, "999"},
                                         NumberCase{1000, "1.0K"}, NumberCase{1500, "1.5K"},
                                         NumberCase{2000, "2.0K"}, NumberCase{15000, "15.0K"},
                                         NumberCase{150000, "150K"}, NumberCase{2500000, "2.5M"},
                                         NumberCase{1e9, "1.0B"}, NumberCase{3e12, "3.0T"},
                                         NumberCase{1e15, "1.0AA"}, NumberCase{-5, "0"},
                                         NumberCase{std::numeric_limits<double>::infinity(), "0"},
                                         NumberCase{std::nan(""), "0"}, NumberCase{1234, "1.23K", 2},
                                         NumberCase{1500, "1.5 <size=40>k</size>", 1, true, 40, true},
                                         NumberCase{1234, "1.3K", 1, false, -1, false, Rounding::Up},
                                         NumberCase{1299, "1.2K", 1, false, -1, false, Rounding::Down},
                                         NumberCase{1500, "1.5K", 1, false, -1, false, Rounding::Up}));

}  // namespace
}  // namespace zeno
