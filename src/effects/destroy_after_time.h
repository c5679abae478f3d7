#pragma once

#include "platform/scene/component.h"

namespace zeno {

// Destroys its object on the first frame at which more than `time` seconds have passed.
class DestroyAfterTime : public Component {
 public:
  float time = 1;
  bool useUnscaledTime = false;

 protected:
  void OnFrame() override;

 private:
  float t_ = 0;
};

}  // namespace zeno
