#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zeno {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};

  Bounds() = default;
  Bounds(const glm::vec3& boxCenter, const glm::vec3& size) : center(boxCenter), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, max - min};
  }

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  // The eight corners; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
  std::array<glm::vec3, 8> Corners() const;
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;
  // Grows to include the point or box.
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  // The box around this box after transforming it by `matrix`.
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace zeno
