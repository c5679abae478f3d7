#include "track/background_props.h"

#include "platform/scene/transform.h"
#include "registry/the.h"

namespace zeno {

void BackgroundProps::OnCreated() {
  The::backgroundProps = this;
  // It follows the camera in physics steps, so it is drawn between them like the camera.
  transform().SetInterpolated(true);
}

}  // namespace zeno
