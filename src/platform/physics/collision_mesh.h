#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace zeno {

// Triangles for a mesh collider, in the collider object's local space. Shared between colliders:
// build it once (for example from a render mesh's positions and triangles) and hand out the pointer.
struct CollisionMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // Empty when the mesh can be used, else why not.
  std::string Validate() const {
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    for (std::uint32_t index : indices)
      if (index >= vertices.size()) return "an index is beyond the vertices";
    return {};
  }
};

}  // namespace zeno
