#pragma once

#include <memory>

#include "platform/render/color.h"
#include "platform/render/particle_system.h"

namespace zeno {

class Material;

// A team colour, carried by the colour templates of the registry's teamSkins: the shared material
// the team-coloured parts of riders and vehicles are drawn with, the colour itself, and the
// colours of the speed trail from its head to its tail.
class TeamSkin {
 public:
  std::shared_ptr<Material> material;
  Color color{0, 0, 1, 1};
  ColorRamp trailGradient = ColorRamp::Fade(Color::WHITE);
};

}  // namespace zeno
