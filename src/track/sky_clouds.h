#pragma once

#include <memory>

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace zeno {

class Material;

// Clouds in the sky above the pipe: a handful of puffy clusters ahead of the camera and high up,
// drawn as one mesh, that travel with the camera so they stay on the horizon. Their colour is
// the sky's own, whitened, so every environment's sky gets clouds that belong to it. Only a
// look: nothing is made where frames are not drawn.
class SkyClouds : public Component {
 public:
  static constexpr int CLOUD_COUNT = 9;

 protected:
  void OnCreated() override;
  void OnLateFrame() override;

 private:
  void Build();
  std::shared_ptr<Material> material_;
  Color sky_{-1, -1, -1, -1};
  bool drawn_ = false;
};

}  // namespace zeno
