#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "platform/render/color.h"
#include "platform/render/mesh.h"

namespace zeno {

// Simple meshes centred on the origin, with normals, uvs and one vertex colour, for procedural
// content and tests. Boxes are flat-shaded, spheres and cylinders smooth.
class Primitives {
 public:
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1), const Color& color = Color::WHITE);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8,
                                      const Color& color = Color::WHITE);
  // Along the y axis.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 16,
                                        const Color& color = Color::WHITE);
  // In the x-z plane, facing up.
  static std::shared_ptr<Mesh> Plane(float width = 1, float depth = 1, const Color& color = Color::WHITE);
};

}  // namespace zeno
