#pragma once

#include <string>

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace zeno {

// The floating label above an opponent: its place and its name, faded with the camera's distance.
// It lives on its own object so the opponent can show and hide it; the UI draws what it holds.
class OpponentLabel : public Component {
 public:
  std::string placeText;
  std::string nameText;
  Color color = Color::RED;
  // The fade group's opacity.
  float alpha = 1;
};

}  // namespace zeno
