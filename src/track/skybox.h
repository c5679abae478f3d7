#pragma once

#include <memory>

#include "platform/render/color.h"

namespace zeno {

class Camera;
class Texture;

// The sky of an environment variation: colours, texture and the distance fog that blends far
// track into the sky.
class Skybox {
 public:
  std::shared_ptr<Texture> texture;
  bool useSkyFading = true;
  Color topColor{0.5f, 0.5f, 0.5f, 1};
  Color bottomColor = Color::BLACK;
  float fogStart = 200;
  float fogEnd = 300;

  // Publishes the sky to every shader and pulls the camera's far plane in to the fog's end, so
  // nothing is drawn that the fog hides anyway. A null camera only sets the shader values.
  void Setup(Camera* camera) const;
};

}  // namespace zeno
