/*
 * Tests, grows and transforms axis-aligned boxes held as a centre and half-sizes. Growing goes
 * through the minimum and maximum corners and back to that form.
 */
#include "platform/render/bounds.h"

#include <glm/common.hpp>

namespace zeno {

bool Bounds::Contains(const glm::vec3& point) const {
  glm::vec3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  glm::vec3 d = glm::abs(other.center - center);
  // Boxes that merely touch count as intersecting, since the comparison includes equality.
  glm::vec3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

void Bounds::Encapsulate(const glm::vec3& point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

std::array<glm::vec3, 8> Bounds::Corners() const {
  std::array<glm::vec3, 8> corners;
  // The index bits pick the signs of x, y and z: corner 5 is +x, -y, +z.
  for (std::size_t i = 0; i < corners.size(); ++i)
    corners[i] = center + extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  return corners;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  // The extents of a transformed box are the absolute matrix applied to the extents.
  glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1));
  // glm indexes the column first. A unit-extent box turned 45 degrees about z gets an x extent of
  // 0.707 + 0.707 = 1.414.
  glm::vec3 e{0};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      e[row] += glm::abs(matrix[col][row]) * extents[col];
  Bounds result;
  result.center = c;
  result.extents = e;
  return result;
}

}  // namespace zeno
