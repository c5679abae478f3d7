/*
 * Turns a table of joint angles into one quaternion per bone and mixes two such poses by
 * normalized linear interpolation.
 */
#include "platform/anim/skeleton_pose.h"

#include <algorithm>

#include "platform/math/rotation.h"

namespace zeno {

SkeletonPose::SkeletonPose() {
  rotations.fill(glm::quat(1, 0, 0, 0));
}

SkeletonPose SkeletonPose::Of(const PoseAngles& angles) {
  SkeletonPose pose;
  for (size_t i = 0; i < pose.rotations.size(); ++i)
    pose.rotations[i] = math::Euler(angles.angles[i]);
  pose.hips = angles.hips;
  return pose;
}

SkeletonPose SkeletonPose::Blend(const SkeletonPose& a, const SkeletonPose& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t <= 0) return a;
  if (t >= 1) return b;
  SkeletonPose pose;
  for (size_t i = 0; i < a.rotations.size(); ++i) {
    glm::quat to = b.rotations[i];
    // A quaternion and its negative are the same rotation, so a negative dot product means the
    // other sign is nearer. Flipping it also keeps the mix well away from zero length, which
    // normalize could not handle.
    if (glm::dot(a.rotations[i], to) < 0) to = -to;
    pose.rotations[i] = glm::normalize(glm::quat(
        a.rotations[i].w + (to.w - a.rotations[i].w) * t, a.rotations[i].x + (to.x - a.rotations[i].x) * t,
        a.rotations[i].y + (to.y - a.rotations[i].y) * t, a.rotations[i].z + (to.z - a.rotations[i].z) * t));
  }
  pose.hips = a.hips + (b.hips - a.hips) * t;
  return pose;
}

}  // namespace zeno
