#pragma once

#include <memory>

#include "platform/render/color.h"

namespace zeno {

class Material;

// What a team colour template carries until the pawn presentation takes colour skins over: the
// colour and the shared material the team-coloured parts of a rider are drawn with.
class OpponentTeamColour {
 public:
  Color color = Color::RED;
  std::shared_ptr<Material> material;
};

}  // namespace zeno
