#include "platform/math/rotation.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace zeno::math {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod can hand back 360 for tiny negative inputs after the addition above.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat Euler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, RIGHT);
  glm::quat qy = glm::angleAxis(r.y, UP);
  glm::quat qz = glm::angleAxis(r.z, FORWARD);
  return qy * qx * qz;
}

glm::vec3 ToEuler(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  float sx = -m[2][1];
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: z and y turn about the same axis, so put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  float length = glm::length(axis);
  if (length < 1e-12f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float length = glm::length(forward);
  if (length < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::abs(f.y) < 0.9f ? UP : RIGHT, f);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace zeno::math
