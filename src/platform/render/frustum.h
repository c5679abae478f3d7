#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/bounds.h"

namespace zeno {

// The six planes of a view volume, taken from a view-projection matrix (OpenGL clip space).
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one plane (boxes near corners may pass).
  bool Intersects(const Bounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_;  // normal.xyz, distance; inside where dot >= 0
};

}  // namespace zeno
