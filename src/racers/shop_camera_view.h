#pragma once

#include "racers/game_camera.h"

namespace zeno {

// What the camera asks of the shop while the game is in its shop state: the framing of the open
// tab. Nobody offering it, or no tab open, keeps the state's own framing.
class ShopCameraView {
 public:
  virtual ~ShopCameraView() = default;
  virtual const GameCamera::CameraOrientation* TabOrientation() const { return nullptr; }
};

}  // namespace zeno
