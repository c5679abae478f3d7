/*
 * Generates box, sphere, cylinder and plane meshes in code. Each function collects vertices and
 * triangle indices in a Builder, whose Finish gives them one colour and hands them to a new Mesh.
 * Triangles wind counter-clockwise seen from outside, matching their normals, so a change to a
 * corner order has to keep that. Vertices are duplicated wherever a normal or a uv must differ at
 * the same point.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/mathf.h"

namespace zeno {
namespace {

// Positions, normals and uvs stay the same length because Vertex appends to the three together;
// the index it returns is what triangles refer to.
struct Builder {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  // Corners counter-clockwise seen from the side the normal points to.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
            const glm::vec3& n) {
    std::uint32_t i0 = Vertex(a, n, {0, 0}), i1 = Vertex(b, n, {1, 0}), i2 = Vertex(c, n, {1, 1}),
                  i3 = Vertex(d, n, {0, 1});
    indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
  }
  std::shared_ptr<Mesh> Finish(const char* name, const Color& color) {
    auto mesh = std::make_shared<Mesh>(name);
    // Sized before the positions are moved out below. Finish empties the builder's arrays into the
    // mesh, so a builder serves for one mesh.
    std::vector<Color> colors(positions.size(), color);
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
  }
};

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const glm::vec3& size, const Color& color) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  // Corners 0 to 3 go round the -z face and 4 to 7 repeat them at +z. Each face gets its own four
  // vertices, 24 in all, so normals are not shared across edges.
  glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                    {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  b.Quad(p[1], p[0], p[3], p[2], {0, 0, -1});
  b.Quad(p[4], p[5], p[6], p[7], {0, 0, 1});
  b.Quad(p[0], p[4], p[7], p[3], {-1, 0, 0});
  b.Quad(p[5], p[1], p[2], p[6], {1, 0, 0});
  b.Quad(p[3], p[7], p[6], p[2], {0, 1, 0});
  b.Quad(p[0], p[1], p[5], p[4], {0, -1, 0});
  return b.Finish("Box", color);
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings, const Color& color) {
  // Fewer segments or rings would enclose no volume, and zero would divide by zero below.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = v * math::PI;
    // The last column repeats the first position with u = 1 instead of 0, so the texture does not
    // run backwards across the seam. The defaults of 16 segments and 8 rings make 9 * 17 = 153
    // vertices.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float around = u * 2 * math::PI;
      glm::vec3 n(std::sin(polar) * std::cos(around), -std::cos(polar), std::sin(polar) * std::sin(around));
      b.Vertex(n * radius, n, {u, v});
    }
  }
  // Rows run from the bottom pole up, each segments + 1 long. At the poles a row shrinks to a
  // point, so one of the two triangles in each cell there has practically no area.
  auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      b.indices.insert(b.indices.end(),
                       {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
  return b.Finish("Sphere", color);
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments, const Color& color) {
  segments = std::max(3, segments);
  Builder b;
  float h = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / static_cast<float>(segments);
    float a = u * 2 * math::PI;
    glm::vec3 n(std::cos(a), 0, std::sin(a));
    b.Vertex({n.x * radius, -h, n.z * radius}, n, {u, 0});
    b.Vertex({n.x * radius, h, n.z * radius}, n, {u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Even indices are bottom vertices and odd ones top, so i + 2 and i + 3 are the next pair
    // round.
    auto i = static_cast<std::uint32_t>(s * 2);
    b.indices.insert(b.indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
  }
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? -h : h;
    glm::vec3 n(0, cap == 0 ? -1.0f : 1.0f, 0);
    // The caps get their own rim vertices because their normals point along y, not outwards as on
    // the side; this keeps the edge sharp.
    std::uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * math::PI;
      b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
               {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
      auto i = centre + 1 + static_cast<std::uint32_t>(s);
      // Seen from outside, the two caps run round in opposite senses, so the top swaps its last
      // two indices.
      if (cap == 0)
        b.indices.insert(b.indices.end(), {centre, i, i + 1});
      else
        b.indices.insert(b.indices.end(), {centre, i + 1, i});
    }
  }
  return b.Finish("Cylinder", color);
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, const Color& color) {
  Builder b;
  float w = width * 0.5f, d = depth * 0.5f;
  b.Quad({-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, {0, 1, 0});
  return b.Finish("Plane", color);
}

}  // namespace zeno
