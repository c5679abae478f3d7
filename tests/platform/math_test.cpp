/*
 * Fixes the conventions of the math helpers by example: clamping, wrapping, rounding,
 * interpolation, curves and number parsing. Most tests walk a table of inputs and expected
 * results, and print the failing case's description or input. The edge cases matter most, because
 * callers can rely on zero lengths, equal bounds, huge values and malformed text giving a defined
 * result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/math/mathf.h"
#include "platform/math/parse_float.h"

namespace zeno::math {
namespace {

struct FloatCase {
  const char* what;
  float actual;
  float expected;
};

TEST(MathfTest, ScalarConventions) {
  const float NAN_F = std::numeric_limits<float>::quiet_NaN();
  // Some results worked out: reversed bounds give (2.5 - 10) / (0 - 10) = 0.75. PingPong(3, 2)
  // goes up to 2 and comes back to 1. LerpAngle adds half of the 20 degree difference to 350 and
  // returns 360, not wrapped to 0. SmoothStep at a quarter is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  // Adding 360 to -1e-9 would round to 360 itself, so Repeat must give 0 to stay below its length.
  const FloatCase cases[] = {
      {"Lerp clamps above", Lerp(0, 10, 2), 10},
      {"Lerp clamps below", Lerp(0, 10, -1), 0},
      {"LerpUnclamped extrapolates", LerpUnclamped(0, 10, 1.5f), 15},
      {"InverseLerp of equal bounds is 0", InverseLerp(2, 2, 5), 0},
      {"InverseLerp clamps", InverseLerp(0, 10, 20), 1},
      {"InverseLerp of reversed bounds", InverseLerp(10, 0, 2.5f), 0.75f},
      {"Clamp of a value below", Clamp(-3.0f, -1.0f, 1.0f), -1},
      {"Sign of zero is +1", Sign(0.0f), 1},
      {"Sign of negative zero is +1", Sign(-0.0f), 1},
      {"Sign of a negative", Sign(-0.1f), -1},
      {"Repeat of a negative is positive", Repeat(-1, 360), 359},
      {"Repeat of a tiny negative stays below length", Repeat(-1e-9f, 360), 0},
      {"Repeat of a zero length is 0, not NaN", Repeat(5, 0), 0},
      {"Repeat of an exact multiple", Repeat(720, 360), 0},
      {"PingPong turns back", PingPong(3, 2), 1},
      {"PingPong of a negative", PingPong(-1, 2), 1},
      {"DeltaAngle across zero", DeltaAngle(350, 10), 20},
      {"DeltaAngle backwards", DeltaAngle(10, 350), -20},
      {"DeltaAngle of a half turn", DeltaAngle(0, 180), 180},
      {"LerpAngle takes the short way", LerpAngle(350, 10, 0.5f), 360},
      {"MoveTowards does not overshoot", MoveTowards(0, 1, 5), 1},
      {"MoveTowards steps by maxDelta", MoveTowards(0, -10, 3), -3},
      {"SmoothStep midpoint", SmoothStep(0, 10, 0.5f), 5},
      {"SmoothStep clamps", SmoothStep(0, 10, 2), 10},
      {"SmoothStep quarter is eased", SmoothStep(0, 1, 0.25f), 0.15625f},
  };
  for (const FloatCase& c : cases)
    EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
  // With equal bounds even a NaN value must not reach the result.
  EXPECT_TRUE(std::isfinite(InverseLerp(1, 1, NAN_F)));
}

TEST(MathfTest, ApproximatelyIsRelative) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance grows with the values: a gap of 0.5 is accepted at a million, while 1e-6 and
  // 2e-6 are told apart despite a far smaller gap. Near zero there is no generous absolute margin,
  // so 0 and 1e-7 differ.
  const Case cases[] = {
      {0, 0, true},          {1, 1.0000001f, true}, {1, 1.0001f, false}, {1e6f, 1e6f + 0.5f, true},
      {1e-6f, 2e-6f, false}, {0, 1e-7f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathfTest, IntegerConversionsRoundHalvesToEvenAndSaturate) {
  struct Case {
    float value;
    int round, floor, ceil;
  };
  // Halves go to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2. Values beyond the
  // range of int stop at its ends, where a plain cast would be undefined behaviour.
  const Case cases[] = {
      {0.5f, 0, 0, 1},
      {1.5f, 2, 1, 2},
      {2.5f, 2, 2, 3},
      {-0.5f, 0, -1, 0},
      {-1.5f, -2, -2, -1},
      {2.6f, 3, 2, 3},
      {-2.4f, -2, -3, -2},
      {1e20f, INT_MAX, INT_MAX, INT_MAX},
      {-1e20f, INT_MIN, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
    EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
  }
  EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, VectorAndRotationHelpers) {
  // The target is 5 units away, so a step of 10 lands on it exactly, and a step of 2.5 goes half
  // way to (1.5, 2, 0).
  EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 10), glm::vec3(3, 4, 0));
  glm::vec3 step = MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f);
  EXPECT_FLOAT_EQ(step.x, 1.5f);
  EXPECT_FLOAT_EQ(step.y, 2.0f);
  EXPECT_EQ(Lerp(glm::vec3(0), glm::vec3(2), 3.0f), glm::vec3(2));

  // glm's constructor takes w first, so this is no rotation at all.
  glm::quat identity(1, 0, 0, 0);
  glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  glm::quat half = Slerp(identity, quarter, 0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
  // The same rotation written with the opposite sign still interpolates the short way.
  glm::quat viaNegated = Slerp(identity, -quarter, 0.5f);
  // Multiplying by the conjugate leaves the rotation between the two results; a zero angle means
  // that they agree.
  EXPECT_NEAR(glm::degrees(glm::angle(viaNegated * glm::conjugate(half))), 0.0f, 1e-2f);
  // A factor of 5 is clamped to 1 and ends at the target instead of turning past it.
  EXPECT_NEAR(glm::angle(Slerp(identity, quarter, 5.0f) * glm::conjugate(quarter)), 0.0f, 1e-3f);
}

TEST(CurveTest, HermiteThroughKeysFlatOutside) {
  Curve ease = Curve::EaseInOut(1, 10, 3, 20);
  Curve linear = Curve::Linear(0, 0, 2, 4);
  // The key at time 2 is given first on purpose. Evaluating at 0 must still find the value 1 of
  // the key at time 0.
  Curve unsorted({{2, 5, 0, 0}, {0, 1, 0, 0}});
  // The ease at 1.5 is a quarter of the way from 1 to 3, so it gives 10 + 10 * 0.15625 = 11.5625.
  // An ease whose two times are equal has no span to divide by and keeps its first value, 7.
  const FloatCase cases[] = {
      {"ease before the first key", ease.Evaluate(0), 10},
      {"ease at the first key", ease.Evaluate(1), 10},
      {"ease midpoint", ease.Evaluate(2), 15},
      {"ease quarter is slow", ease.Evaluate(1.5f), 11.5625f},
      {"ease after the last key", ease.Evaluate(9), 20},
      {"linear midpoint", linear.Evaluate(1), 2},
      {"linear quarter", linear.Evaluate(0.5f), 1},
      {"keys are taken in time order", unsorted.Evaluate(0), 1},
      {"empty curve", Curve().Evaluate(3), 0},
      {"single-key ease", Curve::EaseInOut(1, 7, 1, 9).Evaluate(5), 7},
  };
  for (const FloatCase& c : cases)
    EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

// Text from data files reads the same on every toolchain: plain decimals only, the whole text.
TEST(ParseFloatTest, ReadsWholePlainDecimalsOnly) {
  // An empty optional means that the text was refused. Leading plus signs, spaces, hexadecimal,
  // "inf" and "nan" are refused although common C parsers take them, and 1e99 is refused rather
  // than turned into infinity.
  const struct {
    const char* text;
    std::optional<float> expected;
  } cases[] = {
      {"12", 12.0f},          {"-0.5", -0.5f},       {"3e2", 300.0f},       {"2.5E-1", 0.25f},
      {".75", 0.75f},         {"0.1", 0.1f},         {"", std::nullopt},    {"-", std::nullopt},
      {"+1", std::nullopt},   {" 1", std::nullopt},  {"1 ", std::nullopt},  {"1.5x", std::nullopt},
      {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e", std::nullopt},
      {"1e99", std::nullopt}, {"--1", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseFloat(c.text), c.expected) << '"' << c.text << '"';
  // Doubles read by the same rules, to their own precision and range.
  EXPECT_EQ(ParseDouble("0.1"), 0.1);
  // Too large for a float, but within the range of a double; 1e999 exceeds both.
  EXPECT_EQ(ParseDouble("1e99"), 1e99);
  EXPECT_EQ(ParseDouble("1e999"), std::nullopt);
  EXPECT_EQ(ParseDouble("12abc"), std::nullopt);
}

}  // namespace
}  // namespace zeno::math
