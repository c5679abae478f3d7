#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <vector>

#include "content/track_low_poly.h"
#include "platform/render/mesh.h"

namespace zeno {
namespace {

// Shared corners keep every triangle flat: one colour and one facing at its three corners, the
// facing of the triangle itself, so the shapes light as they did drawn corner by corner.
TEST(LowPoly, TrianglesOfAFaceShareTheirCornersAndKeepTheirOwnFacingAndColour) {
  struct Case {
    const char* name;
    std::function<void(LowPoly&)> draw;
    size_t vertices;
  };
  const std::vector<Case> cases = {
      {"box",
       [](LowPoly& m) {
         m.Box({0, 0, 0}, {1, 2, 3}, Color::RED);
       },
       6 * 4},
      // Two caps of a centre and nine rim corners each (the last a rounding away from the first),
      // eight rim quads of four.
      {"disc",
       [](LowPoly& m) {
         m.Disc({0, 0, 0}, 1, 0.2f, 8, Color::RED, Color::BLUE);
       },
       2 * 10 + 8 * 4},
      {"two boxes side by side",
       [](LowPoly& m) {
         m.Box({0, 0, 0}, {1, 1, 1}, Color::RED);
         m.Box({1, 0, 0}, {1, 1, 1}, Color::RED);
       },
       2 * 6 * 4 - 4 * 2},
  };
  for (const Case& c : cases) {
    LowPoly builder;
    c.draw(builder);
    const std::shared_ptr<Mesh> mesh = builder.Finish(c.name);
    EXPECT_EQ(mesh->positions().size(), c.vertices) << c.name;
    const std::vector<std::uint32_t>& t = mesh->triangles(0);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const glm::vec3 a = mesh->positions()[t[i]], b = mesh->positions()[t[i + 1]],
                      d = mesh->positions()[t[i + 2]];
      const glm::vec3 facing = glm::normalize(glm::cross(b - a, d - a));
      for (size_t k = 0; k < 3; ++k) {
        EXPECT_GT(glm::dot(mesh->normals()[t[i + k]], facing), 0.9999f) << c.name << " triangle " << i / 3;
        EXPECT_EQ(mesh->colors()[t[i + k]], mesh->colors()[t[i]]) << c.name << " triangle " << i / 3;
      }
    }
  }
}

}  // namespace
}  // namespace zeno
