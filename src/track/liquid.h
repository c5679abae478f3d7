#pragma once

#include "track/surface.h"

namespace zeno {

// Water: pawns entering its trigger volume slow down and splash.
class Liquid : public Surface {};

}  // namespace zeno
