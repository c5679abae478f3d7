/*
 * Sets or advances an object's rotation each frame, in one of three modes picked by two flags,
 * with staticRotation winning over independentRotation.
 */
#include "track/object_rotation.h"

#include "platform/math/rotation.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

void ObjectRotation::OnFirstFrame() {
  accumulated_ = glm::quat(1, 0, 0, 0);
}

void ObjectRotation::OnFrame() {
  if (staticRotation) {
    transform().SetRotation(math::Euler(xAngle, yAngle, zAngle));
    return;
  }
  if (independentRotation) {
    float dt = Time::deltaTime();
    accumulated_ = accumulated_ * math::Euler(xAngle * dt, yAngle * dt, zAngle * dt);
    transform().SetRotation(accumulated_);
    return;
  }
  // No frame time enters here: a yAngle of 2 turns 120 degrees in 60 frames.
  transform().SetLocalRotation(transform().localRotation() * math::Euler(xAngle, yAngle, zAngle));
}

}  // namespace zeno
