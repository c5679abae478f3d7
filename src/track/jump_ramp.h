#pragma once

#include "track/prop.h"

namespace zeno {

// A prop that launches pawns: they leave it at jumpPoint, whose forward axis gives the climb.
class JumpRamp : public Prop {
 public:
  Transform* jumpPoint = nullptr;
};

}  // namespace zeno
