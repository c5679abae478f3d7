#pragma once

#include <memory>

#include "platform/render/color.h"

namespace zeno {

class Material;

// What a team colour template carries: the colour and the shared material a pawn's riders are
// drawn with (Pawn::SetTeamSkin).
class OpponentTeamColour {
 public:
  Color color = Color::RED;
  std::shared_ptr<Material> material;
};

}  // namespace zeno
