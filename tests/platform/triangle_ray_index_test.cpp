#include "platform/physics/triangle_ray_index.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zeno {
namespace {

// Everything a ray's triangle test saw, in order: the triangles it was handed and the hits it kept.
struct Trace : btTriangleRaycastCallback {
  Trace(const btVector3& from, const btVector3& to, bool keepNearest)
      : btTriangleRaycastCallback(from, to), nearest(keepNearest) {}
  void processTriangle(btVector3* triangle, int part, int index) override {
    visited.push_back(index);
    btTriangleRaycastCallback::processTriangle(triangle, part, index);
  }
  btScalar reportHit(const btVector3& normal, btScalar fraction, int /*part*/, int index) override {
    std::uint32_t bits[4];
    std::memcpy(&bits[0], &fraction, sizeof(float));
    for (int a = 0; a < 3; ++a)
      std::memcpy(&bits[a + 1], &normal[a], sizeof(float));
    hits.push_back({static_cast<std::uint32_t>(index), bits[0], bits[1], bits[2], bits[3]});
    // As a nearest-hit query answers, or an every-hit one that keeps the whole ray.
    return nearest ? fraction : btScalar(1);
  }
  bool nearest;
  std::vector<int> visited;
  std::vector<std::vector<std::uint32_t>> hits;
};

// A mesh and its triangle tree, built as the physics world builds a track piece's.
struct Mesh {
  explicit Mesh(std::vector<float> corners, std::vector<int> triangles)
      : vertices(std::move(corners)), indices(std::move(triangles)) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    part.m_numVertices = static_cast<int>(vertices.size() / 3);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = 3 * static_cast<int>(sizeof(float));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(part, PHY_INTEGER);
    tree = std::make_unique<btBvhTriangleMeshShape>(&array, true);
  }
  std::vector<float> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

// A grid of rings x columns points bent by `lift` into a trough, two triangles a cell: flat and
// square when lift is zero, so rays through shared edges meet two triangles at once.
std::unique_ptr<Mesh> Strip(int rings, int columns, float width, float length, float lift) {
  std::vector<float> vertices;
  for (int r = 0; r < rings; ++r)
    for (int c = 0; c < columns; ++c) {
      const float across = width * (static_cast<float>(c) / static_cast<float>(columns - 1) - 0.5f);
      const float along = length * static_cast<float>(r) / static_cast<float>(rings - 1);
      vertices.insert(vertices.end(), {across, lift * across * across, along});
    }
  std::vector<int> indices;
  for (int r = 0; r + 1 < rings; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      const int i = r * columns + c;
      indices.insert(indices.end(), {i, i + columns, i + 1, i + 1, i + columns, i + columns + 1});
    }
  return std::make_unique<Mesh>(std::move(vertices), std::move(indices));
}

TEST(TriangleRayIndexTest, FeedsTheTrianglesTheTreeWalkFeedsInItsOrder) {
  struct Case {
    std::string name;
    std::unique_ptr<Mesh> mesh;
  };
  std::vector<Case> cases;
  cases.push_back({"flat grid", Strip(41, 9, 8, 160, 0)});
  cases.push_back({"trough", Strip(61, 17, 30, 120, 0.05f)});
  cases.push_back({"one triangle", std::make_unique<Mesh>(std::vector<float>{0, 0, 0, 4, 0, 0, 0, 0, 4},
                                                          std::vector<int>{0, 1, 2})});
  std::mt19937 random(7);
  const auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  for (const Case& c : cases) {
    const TriangleRayIndex index(*c.mesh->tree);
    btVector3 lo;
    btVector3 hi;
    c.mesh->tree->getAabb(btTransform::getIdentity(), lo, hi);
    int answered = 0;
    int hitRays = 0;
    const int rays = 3000;
    for (int i = 0; i < rays; ++i) {
      // Short probes and long downward rays from around the surface, some along the axes and some
      // through the grid's corners and edges, and now and then one of no length at all.
      btVector3 from(uniform(lo.x() - 2, hi.x() + 2), uniform(lo.y() - 3, hi.y() + 3),
                     uniform(lo.z() - 2, hi.z() + 2));
      if (i % 5 == 0) from = btVector3(std::round(from.x()), from.y(), std::round(from.z() / 4) * 4);
      btVector3 along(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
      if (i % 7 == 0) along = btVector3(0, -1, 0);
      if (i % 11 == 0) along = btVector3(1, 0, 0);
      const float length = i % 3 == 0 ? 50.0f : i % 97 == 0 ? 0.0f : 2.0f;
      const btVector3 to = from + along.normalized() * length;
      for (bool nearest : {true, false}) {
        Trace walked(from, to, nearest);
        c.mesh->tree->performRaycast(&walked, from, to);
        Trace indexed(from, to, nearest);
        if (!index.Cast(from, to, indexed)) {
          EXPECT_TRUE(indexed.visited.empty()) << c.name << " ray " << i;
          continue;
        }
        ++answered;
        hitRays += walked.hits.empty() ? 0 : 1;
        ASSERT_EQ(indexed.visited, walked.visited) << c.name << " ray " << i;
        ASSERT_EQ(indexed.hits, walked.hits) << c.name << " ray " << i;
      }
    }
    // The comparison means something only if the index answered most rays and some of them hit.
    EXPECT_GT(answered, rays) << c.name;
    EXPECT_GT(hitRays, rays / 50) << c.name;
  }
}

TEST(TriangleRayIndexTest, AFanItSaysCannotTouchMeetsNoTriangle) {
  const std::unique_ptr<Mesh> trough = Strip(61, 17, 30, 120, 0.05f);
  const TriangleRayIndex index(*trough->tree);
  std::mt19937 random(11);
  const auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  int clear = 0;
  int touching = 0;
  for (int fan = 0; fan < 2000; ++fan) {
    // Seven probes of length 2 from one point near the trough, as a racer's wall rays go.
    const btVector3 from(uniform(-17, 17), uniform(-2, 14), uniform(-2, 122));
    std::vector<btVector3> ends;
    btVector3 lo = from;
    btVector3 hi = from;
    for (int i = 0; i < 7; ++i) {
      const btVector3 to =
          from + btVector3(uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1)).normalized() * 2;
      ends.push_back(to);
      lo.setMin(to);
      hi.setMax(to);
    }
    std::size_t met = 0;
    for (const btVector3& to : ends) {
      Trace walked(from, to, true);
      trough->tree->performRaycast(&walked, from, to);
      met += walked.visited.size();
    }
    if (index.MayTouch(lo, hi)) {
      ++touching;
      continue;
    }
    ++clear;
    EXPECT_EQ(met, 0u) << "fan " << fan;
  }
  // Both answers come up often enough for the check to mean something.
  EXPECT_GT(clear, 200);
  EXPECT_GT(touching, 200);
}

}  // namespace
}  // namespace zeno
