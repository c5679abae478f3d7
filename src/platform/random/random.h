#pragma once

#include <cstdint>

// The game's one random generator, seedable, with our own mapping from raw bits to ranges so every
// platform draws the same numbers for the same seed. Float draws include both bounds; integer draws
// include the lower and exclude the upper bound, and an empty or reversed integer range returns the
// lower bound.
namespace zeno {

// A generator with its own state, for code that must not disturb (or be disturbed by) the shared one.
class RandomStream {
 public:
  explicit RandomStream(std::uint32_t seed = 0) { InitState(seed); }
  void InitState(std::uint32_t seed);
  std::uint32_t NextBits();
  // Uniform in [0, 1], both ends included.
  float value();
  float Range(float min, float max);
  int Range(int min, int max);

  struct State {
    std::uint32_t x, y, z, w;
  };
  State state() const { return state_; }
  void SetState(const State& state) { state_ = state; }

 private:
  State state_{};
};

// The shared generator.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
  static RandomStream& shared();
};

}  // namespace zeno
