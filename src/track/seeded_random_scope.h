#pragma once

#include <cstdint>

#include "platform/random/random.h"

namespace zeno {

// While it lives, the shared generator draws the sequence of `seed`; afterwards it continues exactly
// where it was before. Everything a level build draws (its own choices and those of the contents,
// spawners and props it creates) then depends on the seed alone, and the rest of the game neither
// disturbs the level nor is disturbed by it.
class SeededRandomScope {
 public:
  explicit SeededRandomScope(std::uint32_t seed) : saved_(Random::shared().state()) {
    Random::InitState(seed);
  }
  ~SeededRandomScope() { Random::shared().SetState(saved_); }
  SeededRandomScope(const SeededRandomScope&) = delete;
  SeededRandomScope& operator=(const SeededRandomScope&) = delete;

 private:
  RandomStream::State saved_;
};

}  // namespace zeno
