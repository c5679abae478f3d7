#pragma once

#include "platform/scene/component.h"

namespace zeno {

// Marks a roadside prop template; with constantRotation the prop keeps its template's rotation
// instead of the turn it would get from its place along the piece.
class EnvironmentProp : public Component {
 public:
  bool constantRotation = false;
};

}  // namespace zeno
