#pragma once

#include <cstdint>

#include "platform/random/random.h"

namespace zeno {

// The screens' own random numbers (burst directions, flight times): drawn apart from the shared
// generator, so a flying coin never changes what happens in the race.
inline constexpr std::uint32_t UI_RANDOM_SEED = 0x5c12ee;

inline RandomStream& UiRandom() {
  static RandomStream stream(UI_RANDOM_SEED);
  return stream;
}

// Back to where a fresh start of the game draws from, so a new boot makes the same choices.
inline void ResetUiRandom() {
  UiRandom().InitState(UI_RANDOM_SEED);
}

}  // namespace zeno
