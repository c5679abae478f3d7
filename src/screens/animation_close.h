#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zeno {

// Called from the last moment of a close animation: puts its own object away.
class AnimationClose : public Component {
 public:
  void Close() { gameObject().SetActive(false); }
};

}  // namespace zeno
