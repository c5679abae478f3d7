#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiWorldFollower;

// Keeps the in-race currency effects (the gain list) over the player.
class CurrencyEffectsHolder : public Component {
 public:
  Ref<UiWorldFollower> worldToCanvasRect;

  // Follows the player now (the frame hook does it every drawn frame).
  void Refresh();

 protected:
  void OnLateFrame() override;
};

}  // namespace zeno
