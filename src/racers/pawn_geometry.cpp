/*
 * Maps the pawn's lateral position to heights and points on the pipe's cross-section, and blends
 * rotations.
 */
#include "racers/pawn_geometry.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace zeno {

float PawnGeometry::HeightAt(float x) {
  const float d = std::fabs(x) - FLAT_HALF_WIDTH;
  if (d <= 0) return 0;
  const float clamped = d < SIDE_RADIUS ? d : SIDE_RADIUS;
  // At x = 16.4, d is 9.6 and the height is 16 - 12.8 = 3.2.
  return SIDE_RADIUS - std::sqrt(SIDE_RADIUS * SIDE_RADIUS - clamped * clamped);
}

PawnGeometry::SidePoint PawnGeometry::SideAt(float x) {
  SidePoint side;
  side.t = SideT(x);
  // Halfway up, t = 0.5 gives 90 degrees and the point (22.8, 16) on the right.
  side.angle = (1 - side.t) * 180;
  const float radians = side.angle * math::DEG2RAD;
  side.point = {Sign(x) * (std::sin(radians) * SIDE_RADIUS + FLAT_HALF_WIDTH),
                std::cos(radians) * SIDE_RADIUS + SIDE_RADIUS};
  return side;
}

glm::quat PawnGeometry::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat to = b;
  float cosine = glm::dot(a, b);
  if (cosine < 0) {
    // A quaternion and its negative are the same rotation; flipping takes the shorter way.
    to = -b;
    cosine = -cosine;
  }
  // For nearly equal rotations the sine below would approach zero, so blend linearly.
  if (cosine > 0.9995f) return glm::normalize(a + (to - a) * t);
  const float angle = std::acos(math::Clamp(cosine, -1.0f, 1.0f));
  const float s = std::sin(angle);
  return glm::normalize(a * (std::sin((1 - t) * angle) / s) + to * (std::sin(t * angle) / s));
}

glm::quat PawnGeometry::Nlerp(const glm::quat& a, const glm::quat& b, float t) {
  const float f = math::Clamp01(t);
  const glm::quat to = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1 - f) + to * f);
}

}  // namespace zeno
