#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace zeno {

class Transform;

// The spots around the scene where the world may put background scenery. Registers itself as
// The::backgroundProps.
class BackgroundProps : public Component {
 public:
  // Entries may be null (an unset spot is skipped).
  std::vector<Transform*> envPropSpawnPoints;

 protected:
  void OnCreated() override;
};

}  // namespace zeno
