#include "racers/pawn_geometry.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace zeno {

namespace {
constexpr float FLAT_HALF_WIDTH = 6.8f;
constexpr float SIDE_RADIUS = 16;
constexpr float START_TO_TOP = 57.06548309326172f;
}  // namespace

float PawnGeometry::HeightAt(float x) {
  const float d = std::fabs(x) - FLAT_HALF_WIDTH;
  if (d <= 0) return 0;
  const float clamped = d < SIDE_RADIUS ? d : SIDE_RADIUS;
  return SIDE_RADIUS - std::sqrt(SIDE_RADIUS * SIDE_RADIUS - clamped * clamped);
}

float PawnGeometry::SideT(float x) {
  return math::Clamp01((std::fabs(x) - FLAT_HALF_WIDTH) / (START_TO_TOP - FLAT_HALF_WIDTH));
}

PawnGeometry::SidePoint PawnGeometry::SideAt(float x) {
  SidePoint side;
  side.t = SideT(x);
  side.angle = (1 - side.t) * 180;
  const float radians = side.angle * math::DEG2RAD;
  side.point = {Sign(x) * (std::sin(radians) * SIDE_RADIUS + FLAT_HALF_WIDTH),
                std::cos(radians) * SIDE_RADIUS + SIDE_RADIUS};
  return side;
}

TrackPieceSegmentType PawnGeometry::SegmentAt(const SegmentLayout& floor, const SegmentLayout& roof, float x,
                                              float t) {
  const bool right = Sign(x) > 0;
  if (std::fabs(x) <= FLAT_HALF_WIDTH) return floor[2];
  if (t < 0.25f) return right ? floor[3] : floor[1];
  if (t <= 0.5f) return right ? floor[4] : floor[0];
  if (t <= 0.75f) return right ? roof[4] : roof[0];
  if (t < 1) return right ? roof[3] : roof[1];
  return roof[2];
}

glm::quat PawnGeometry::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat to = b;
  float cosine = glm::dot(a, b);
  if (cosine < 0) {
    to = -b;
    cosine = -cosine;
  }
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
