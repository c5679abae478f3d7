#pragma once

#include "platform/random/random.h"

namespace zeno {

// The screens' own random numbers (burst directions, flight times): drawn apart from the shared
// generator, so a flying coin never changes what happens in the race.
inline RandomStream& UiRandom() {
  static RandomStream stream(0x5c12ee);
  return stream;
}

}  // namespace zeno
