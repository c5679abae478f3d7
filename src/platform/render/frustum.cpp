/*
 * Turns a matrix into six planes with unit normals facing inward, then tests boxes against them
 * one plane at a time.
 */
#include "platform/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace zeno {

Frustum::Frustum(const glm::mat4& m) {
  glm::mat4 t = glm::transpose(m);  // rows of m as columns
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& p : planes_) {
    float length = glm::length(glm::vec3(p));
    if (length > 0) p /= length;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& p : planes_) {
    glm::vec3 n(p);
    // Treats extents as half sizes: normal (1,0,0) with extents.x 2 reaches 2 from the centre.
    float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + p.w + reach < 0) return false;
  }
  return true;
}

}  // namespace zeno
