#pragma once

#include "platform/scene/component.h"

namespace zeno {

// Bends the drawn world down ahead of the camera while the scene runs; flat again once it is gone.
class CurvedWorld : public Component {
 public:
  static constexpr float DEFAULT_CURVATURE = 0.0003f;

  float curvature = DEFAULT_CURVATURE;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

}  // namespace zeno
