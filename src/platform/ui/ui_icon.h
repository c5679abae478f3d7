#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "platform/render/color.h"

namespace zeno {

class UiMesh;

// The UI's icons, drawn as vector shapes so they stay crisp at every size.
enum class UiIcon {
  None,
  Coin,
  Gem,
  Key,
  Star,
  Lock,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  Advert,
  Cog,
  Finger,
  Check,
  Cross,
  Play,
  Flag,
  Trophy,
  Speaker,
  Music,
  Vibrate,
  Gauge,
  Shield,
  Letters,
};

// Icon by name ("coin", "gem", ... as in the enumeration, any case); None for an unknown name.
UiIcon UiIconFromName(std::string_view name);
// The lower-case name UiIconFromName reads; empty for None.
std::string_view UiIconName(UiIcon icon);

// Draws `icon` centred in the box, as large as fits with its own proportions, tinted (white keeps
// its own colours; a tint's alpha fades it).
void DrawUiIcon(UiMesh& mesh, UiIcon icon, glm::vec2 min, glm::vec2 max, const Color& tint);

}  // namespace zeno
