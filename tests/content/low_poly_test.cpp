#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <utility>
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

// Whether every edge of the mesh's faces is met by the same edge run the other way (a closed
// surface, consistently wound) and the faces enclose a positive volume (wound outwards).
bool ClosedAndWoundOutwards(const Mesh& mesh) {
  const auto key = [](const glm::vec3& p) {
    return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
  float volume = 0;
  const std::vector<std::uint32_t>& t = mesh.triangles(0);
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const glm::vec3 p[3] = {mesh.positions()[t[i]], mesh.positions()[t[i + 1]], mesh.positions()[t[i + 2]]};
    if (key(p[0]) == key(p[1]) || key(p[1]) == key(p[2]) || key(p[2]) == key(p[0])) continue;
    volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6;
    for (int k = 0; k < 3; ++k) {
      ++edges[{key(p[k]), key(p[(k + 1) % 3])}];
      --edges[{key(p[(k + 1) % 3]), key(p[k])}];
    }
  }
  for (const auto& [edge, balance] : edges)
    if (balance != 0) return false;
  return volume > 0;
}

// A mesh of closed shapes alone is finished one-sided, and every such shape is closed and wound
// outwards, so the faces the renderer then skips are only ever the hidden ones.
TEST(LowPoly, MeshesOfClosedShapesAloneAreOneSidedAndWoundOutwards) {
  struct Case {
    const char* name;
    std::function<void(LowPoly&)> draw;
    bool oneSided;
  };
  const glm::vec3 at(0.3f, -0.2f, 0.5f);
  const std::vector<Case> cases = {
      {"box",
       [&](LowPoly& m) {
         m.Box(at, {1, 2, 3}, Color::RED);
       },
       true},
      {"cylinder", [&](LowPoly& m) { m.Cylinder(at, 0.5f, 0.3f, 1, 7, Color::RED); }, true},
      {"cone", [&](LowPoly& m) { m.Cylinder(at, 0.5f, 0, 1, 5, Color::RED); }, true},
      {"ball", [&](LowPoly& m) { m.Ball(at, 0.4f, Color::RED); }, true},
      {"wedge", [&](LowPoly& m) { m.Wedge(at, 1, 0.5f, 2, Color::RED); }, true},
      {"disc", [&](LowPoly& m) { m.Disc(at, 1, 0.2f, 9, Color::RED, Color::BLUE); }, true},
      {"bar",
       [&](LowPoly& m) {
         m.Bar({0, 0, 0}, {1, 2, 0}, 0.2f, 0.3f, Color::RED, 0.1f);
       },
       true},
      {"overlapping shapes",
       [&](LowPoly& m) {
         m.Disc(at, 1, 0.2f, 9, Color::RED, Color::BLUE);
         m.Box(at, {0.5f, 0.5f, 0.5f}, Color::RED);
       },
       true},
      {"an arch, open at its ends", [&](LowPoly& m) { m.Arch(1, 0.2f, 0.3f, Color::RED); }, false},
      {"a box turned inside out",
       [&](LowPoly& m) {
         m.Box(at, {-1, 1, 1}, Color::RED);
       },
       false},
      {"a lone quad",
       [&](LowPoly& m) {
         m.Box(at, {1, 1, 1}, Color::RED);
         m.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, Color::RED);
       },
       false},
  };
  for (const Case& c : cases) {
    LowPoly builder;
    c.draw(builder);
    const std::shared_ptr<Mesh> mesh = builder.Finish(c.name);
    EXPECT_EQ(mesh->oneSided(), c.oneSided) << c.name;
    if (c.oneSided) {
      EXPECT_TRUE(ClosedAndWoundOutwards(*mesh)) << c.name;
    }
  }
  LowPoly inverted, open;
  inverted.Box({0, 0, 0}, {-1, 1, 1}, Color::RED);
  open.Arch(1, 0.2f, 0.3f, Color::RED);
  EXPECT_FALSE(ClosedAndWoundOutwards(*inverted.Finish("inverted"))) << "wound inwards";
  EXPECT_FALSE(ClosedAndWoundOutwards(*open.Finish("open"))) << "not closed";
}

}  // namespace
}  // namespace zeno
