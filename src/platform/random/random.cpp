#include "platform/random/random.h"

#include <algorithm>
#include <cstdint>

namespace zeno {
namespace {

// The multiplier of the classic Mersenne Twister seeding, which spreads one word over the state.
constexpr std::uint32_t SEED_MULTIPLIER = 1812433253u;
constexpr std::uint32_t VALUE_BITS = 23;
constexpr float VALUE_SCALE = 1.0f / static_cast<float>((1u << VALUE_BITS) - 1u);

std::uint32_t NextSeedWord(std::uint32_t previous, std::uint32_t index) {
  return SEED_MULTIPLIER * (previous ^ (previous >> 30)) + index;
}

}  // namespace

void RandomStream::InitState(std::uint32_t seed) {
  state_.x = seed;
  state_.y = NextSeedWord(state_.x, 1);
  state_.z = NextSeedWord(state_.y, 2);
  state_.w = NextSeedWord(state_.z, 3);
  // xorshift never leaves the all-zero state; the seeding cannot reach it, but a bad SetState could.
  if ((state_.x | state_.y | state_.z | state_.w) == 0) state_.w = 1;
}

std::uint32_t RandomStream::NextBits() {
  if ((state_.x | state_.y | state_.z | state_.w) == 0) state_.w = 1;
  std::uint32_t t = state_.x ^ (state_.x << 11);
  state_.x = state_.y;
  state_.y = state_.z;
  state_.z = state_.w;
  state_.w = state_.w ^ (state_.w >> 19) ^ (t ^ (t >> 8));
  return state_.w;
}

float RandomStream::value() {
  // The top 23 bits divided by their maximum: exactly 0 and exactly 1 are both reachable.
  return static_cast<float>(NextBits() >> (32 - VALUE_BITS)) * VALUE_SCALE;
}

float RandomStream::Range(float min, float max) {
  float fraction = value();
  // Rounding in max - min can miss the upper bound or step one ulp past either bound; both bounds
  // are promised, exactly and never exceeded.
  if (fraction == 1.0f) return max;
  float drawn = min + (max - min) * fraction;
  return std::clamp(drawn, std::min(min, max), std::max(min, max));
}

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextBits()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

RandomStream& Random::shared() {
  static RandomStream stream;
  return stream;
}

void Random::InitState(std::uint32_t seed) {
  shared().InitState(seed);
}

float Random::value() {
  return shared().value();
}

float Random::Range(float min, float max) {
  return shared().Range(min, max);
}

int Random::Range(int min, int max) {
  return shared().Range(min, max);
}

}  // namespace zeno
