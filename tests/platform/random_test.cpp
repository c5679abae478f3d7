/*
 * Checks the random generator at its limits, over many draws and for repeatability. StreamAt puts
 * a stream into a hand-picked state so that the very next draw is known, while Draws lists the
 * first raw outputs of a seed. Float ranges include both ends; integer ranges leave out the upper
 * one. The last test sets a stream of its own against the static generator, whose state is shared
 * by the whole process and so is seeded first.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace zeno {
namespace {

// States whose next draw is all zero bits and all one bits (x = 0 leaves w ^ (w >> 19)).
constexpr RandomStream::State LOWEST_NEXT{0, 1, 0, 0};
// Shifting 0xFFFFE000 right by 19 gives 0x1FFF, exactly the thirteen low bits that are clear, so
// the XOR sets all 32.
constexpr RandomStream::State HIGHEST_NEXT{0, 0, 0, 0xFFFFE000u};

RandomStream StreamAt(const RandomStream::State& state) {
  RandomStream stream;
  stream.SetState(state);
  return stream;
}

std::vector<std::uint32_t> Draws(std::uint32_t seed, int count) {
  RandomStream stream(seed);
  std::vector<std::uint32_t> bits;
  for (int i = 0; i < count; ++i)
    bits.push_back(stream.NextBits());
  return bits;
}

TEST(RandomStreamTest, ExtremeBitsReachBothEndsOfEveryRange) {
  EXPECT_EQ(StreamAt(LOWEST_NEXT).NextBits(), 0u);
  EXPECT_EQ(StreamAt(HIGHEST_NEXT).NextBits(), 0xFFFFFFFFu);

  struct Case {
    RandomStream::State state;
    float value, floatRange, reversedRange;
    int intRange, widestRange;
  };
  const Case cases[] = {
      {LOWEST_NEXT, 0.0f, 0.1f, 0.7f, -3, INT_MIN},
      {HIGHEST_NEXT, 1.0f, 0.7f, 0.1f, 6, INT_MAX - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StreamAt(c.state).value(), c.value);
    EXPECT_EQ(StreamAt(c.state).Range(0.1f, 0.7f), c.floatRange);
    EXPECT_EQ(StreamAt(c.state).Range(0.7f, 0.1f), c.reversedRange);
    EXPECT_EQ(StreamAt(c.state).Range(-3, 7), c.intRange);
    // The width here is 4294967295, more than an int holds, so computing it in plain int would
    // overflow.
    EXPECT_EQ(StreamAt(c.state).Range(INT_MIN, INT_MAX), c.widestRange);
  }
}

TEST(RandomStreamTest, DrawsStayInsideTheirBoundsAndCoverThem) {
  RandomStream stream(7);
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 20000; ++i) {
    float v = stream.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = stream.Range(-2.5f, 0.3f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 0.3f);
    int n = stream.Range(-4, 6);
    ASSERT_GE(n, -4);
    ASSERT_LT(n, 6);
    // Maps -4 to slot 0 and 5 to slot 9; the asserts above also keep the index inside the vector.
    ++seen[n + 4];
  }
  for (int count : seen)
    EXPECT_GT(count, 1500);  // each of ten values near 2000
}

TEST(RandomStreamTest, EmptyOrReversedIntegerRangeGivesTheLowerBound) {
  const int cases[][2] = {{5, 5}, {7, 3}, {INT_MAX, INT_MIN}, {0, -1}};
  RandomStream stream(3);
  for (const auto& c : cases)
    EXPECT_EQ(stream.Range(c[0], c[1]), c[0]) << c[0] << ", " << c[1];
}

TEST(RandomStreamTest, SeedsAreReproducibleAndDistinct) {
  EXPECT_EQ(Draws(12345, 16), Draws(12345, 16));
  EXPECT_NE(Draws(1, 16), Draws(2, 16));
  EXPECT_NE(Draws(0, 16), std::vector<std::uint32_t>(16, 0u));
  // Pinned so that a seeded race draws the same numbers on every build and platform.
  EXPECT_EQ(Draws(1, 3), (std::vector<std::uint32_t>{3109168290u, 3914253911u, 2801160359u}));
}

TEST(RandomStreamTest, AllZeroStateIsNeverStuck) {
  RandomStream stream = StreamAt({0, 0, 0, 0});
  // One draw may rightly be zero, as LOWEST_NEXT shows, so only two zeros in a row count as stuck.
  EXPECT_NE(stream.NextBits() | stream.NextBits(), 0u);
}

TEST(RandomTest, OwnStreamsLeaveTheSharedGeneratorAlone) {
  Random::InitState(42);
  float first = Random::value();
  float second = Random::value();
  Random::InitState(42);
  EXPECT_EQ(Random::value(), first);
  // Seeded like the shared generator, so any state in common would show in the next shared draw.
  RandomStream own(42);
  for (int i = 0; i < 5; ++i)
    own.Range(0, 100);
  EXPECT_EQ(Random::value(), second);
  EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace
}  // namespace zeno
