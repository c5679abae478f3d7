/*
 * Decides whether a posed thing is laid out again this frame, from a pinned level or its place
 * relative to the main camera.
 */
#include "platform/anim/pose_detail.h"

#include <glm/geometric.hpp>

#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

bool PoseDetail::Due(const Transform& posed, std::uint32_t stagger, int pinnedLevel) {
  if (pinnedLevel == FULL) return true;
  if (pinnedLevel > FULL)
    return (static_cast<std::uint64_t>(Time::frameCount()) + stagger) % FAR_INTERVAL == 0;
  const Camera* camera = Camera::main();
  if (!camera) return true;
  const Transform& eye = camera->transform();
  const glm::vec3 delta = posed.renderPosition() - eye.renderPosition();
  const glm::vec3 forward = eye.renderRotation() * math::FORWARD;
  // Tested before distance, so a thing 12 units behind is skipped although it is near.
  if (glm::dot(delta, forward) < -BEHIND_MARGIN) return false;
  if (glm::dot(delta, delta) < NEAR_DISTANCE * NEAR_DISTANCE) return true;
  return (static_cast<std::uint64_t>(Time::frameCount()) + stagger) % FAR_INTERVAL == 0;
}

std::uint32_t PoseDetail::NextStagger() {
  static std::uint32_t next = 0;
  return next++;
}

}  // namespace zeno
