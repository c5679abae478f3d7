#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bit_cast.h"
#include "platform/math/mathf.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"

namespace zeno {

// Flat-shaded triangles with a colour per face. A mesh drawn only of the closed shapes (box, cylinder
// or cone, ball, wedge, disc, bar), none of them turned inside out by a negative size, is finished
// one-sided (Mesh::SetOneSided): each shape winds its faces outwards.
class LowPoly {
 public:
  void Tri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color) {
    if (shapes_ == 0) closed_ = false;
    glm::vec3 n = glm::cross(b - a, c - a);
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    auto base = static_cast<std::uint32_t>(positions_.size());
    for (const glm::vec3& p : {a, b, c}) {
      positions_.push_back(p);
      normals_.push_back(n);
      colors_.push_back(color);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
  }
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
            const Color& color) {
    Tri(a, b, c, color);
    Tri(a, c, d, color);
  }
  // Box centred at `c` with full size `s`, faces shaded by direction.
  void Box(const glm::vec3& c, const glm::vec3& s, const Color& color) {
    Shape shape(*this, s.x * s.y * s.z >= 0);
    glm::vec3 h = s * 0.5f;
    auto p = [&](float x, float y, float z) { return c + glm::vec3(x * h.x, y * h.y, z * h.z); };
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color * 0.6f);
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color * 0.85f);
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), color * 0.85f);
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color * 0.75f);
    Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color * 0.75f);
  }
  // Upright cylinder (or cone when top radius is 0) standing on `base`.
  void Cylinder(const glm::vec3& base, float bottom, float top, float height, int sides, const Color& color) {
    Shape shape(*this, bottom >= 0 && top >= 0 && height >= 0);
    for (int i = 0; i < sides; ++i) {
      float a0 = 2 * math::PI * i / sides, a1 = 2 * math::PI * (i + 1) / sides;
      glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
      glm::vec3 up(0, height, 0);
      Color shade = color * (i % 2 == 0 ? 1.f : 0.88f);
      Quad(base + d0 * bottom, base + up + d0 * top, base + up + d1 * top, base + d1 * bottom, shade);
      if (top > 0) Tri(base + up, base + up + d1 * top, base + up + d0 * top, color);
      Tri(base, base + d0 * bottom, base + d1 * bottom, color * 0.6f);
    }
  }
  // A ramp rising along +z from height 0 to `height` over `length`.
  void Wedge(const glm::vec3& c, float width, float height, float length, const Color& color) {
    Shape shape(*this, width * height * length >= 0);
    float w = width / 2, l = length / 2;
    glm::vec3 a = c + glm::vec3(-w, 0, -l), b = c + glm::vec3(w, 0, -l);
    glm::vec3 d = c + glm::vec3(-w, 0, l), e = c + glm::vec3(w, 0, l);
    glm::vec3 f = c + glm::vec3(-w, height, l), g = c + glm::vec3(w, height, l);
    Quad(a, f, g, b, color);
    Quad(d, e, g, f, color * 0.8f);
    Tri(a, d, f, color * 0.7f);
    Tri(b, g, e, color * 0.7f);
    Quad(a, b, e, d, color * 0.5f);
  }
  // A low sphere of rings and segments centred at `c`.
  void Ball(const glm::vec3& c, float r, const Color& color) {
    Shape shape(*this, r >= 0);
    const int rings = 4, segments = 8;
    auto at = [&](int ring, int seg) {
      float v = math::PI * ring / rings, u = 2 * math::PI * seg / segments;
      return c + r * glm::vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
    };
    for (int i = 0; i < rings; ++i)
      for (int j = 0; j < segments; ++j)
        Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), color * ((i + j) % 2 ? 0.85f : 1.f));
  }
  // A flat arch band over the pipe (for spiral markers and wall outlines): radius r, across x.
  void Arch(float r, float thickness, float depth, const Color& color) {
    // Open at both ends.
    Shape shape(*this, false);
    const int segments = 10;
    for (int i = 0; i < segments; ++i) {
      float a0 = math::PI * i / segments, a1 = math::PI * (i + 1) / segments;
      glm::vec3 o0(std::cos(a0) * r, std::sin(a0) * r, 0), o1(std::cos(a1) * r, std::sin(a1) * r, 0);
      glm::vec3 i0 = o0 * ((r - thickness) / r), i1 = o1 * ((r - thickness) / r);
      glm::vec3 z(0, 0, depth / 2);
      Quad(o0 - z, o1 - z, o1 + z, o0 + z, color);
      Quad(i0 + z, i1 + z, i1 - z, i0 - z, color * 0.8f);
      Quad(o0 + z, o1 + z, i1 + z, i0 + z, color * 0.9f);
      Quad(i0 - z, i1 - z, o1 - z, o0 - z, color * 0.9f);
    }
  }

  // A flat bar in the x-y plane from `a` to `b` (z ignored), `width` across and `depth` thick along z,
  // centred on z = `z`; its ends reach half a width past both points so joined strokes close.
  void Bar(glm::vec3 a, glm::vec3 b, float width, float depth, const Color& color, float z = 0) {
    Shape shape(*this, width >= 0 && depth >= 0);
    a.z = b.z = 0;
    glm::vec3 along = b - a;
    const float length = glm::length(along);
    along = length > 0 ? along / length : glm::vec3(1, 0, 0);
    const glm::vec3 across(-along.y, along.x, 0);
    const glm::vec3 s = along * (width / 2), w = across * (width / 2), d(0, 0, depth / 2);
    const glm::vec3 p0 = a - s - w, p1 = b + s - w, p2 = b + s + w, p3 = a - s + w, o(0, 0, z);
    Quad(o + p0 - d, o + p3 - d, o + p2 - d, o + p1 - d, color);
    Quad(o + p0 + d, o + p1 + d, o + p2 + d, o + p3 + d, color);
    Quad(o + p0 - d, o + p1 - d, o + p1 + d, o + p0 + d, color * 0.75f);
    Quad(o + p3 - d, o + p3 + d, o + p2 + d, o + p2 - d, color * 0.9f);
    Quad(o + p1 - d, o + p2 - d, o + p2 + d, o + p1 + d, color * 0.8f);
    Quad(o + p0 - d, o + p0 + d, o + p3 + d, o + p3 - d, color * 0.8f);
  }
  // A standing disc facing z: radius r, `depth` thick, centred at `c`, rim shaded darker.
  void Disc(const glm::vec3& c, float r, float depth, int sides, const Color& face, const Color& rim) {
    Shape shape(*this, r >= 0 && depth >= 0);
    const glm::vec3 d(0, 0, depth / 2);
    for (int i = 0; i < sides; ++i) {
      float a0 = 2 * math::PI * i / sides, a1 = 2 * math::PI * (i + 1) / sides;
      glm::vec3 e0 = c + r * glm::vec3(std::cos(a0), std::sin(a0), 0);
      glm::vec3 e1 = c + r * glm::vec3(std::cos(a1), std::sin(a1), 0);
      Tri(c + d, e0 + d, e1 + d, face);
      Tri(c - d, e1 - d, e0 - d, face * 0.9f);
      Quad(e0 - d, e1 - d, e1 + d, e0 + d, rim * (i % 2 == 0 ? 1.f : 0.85f));
    }
  }

  std::shared_ptr<Mesh> Finish(const std::string& name) {
    Weld();
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetPositions(std::move(positions_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetColors(std::move(colors_));
    mesh->SetTriangles(std::move(indices_));
    mesh->RecalculateBounds();
    mesh->SetOneSided(closed_ && !mesh->positions().empty());
    return mesh;
  }

 private:
  // Marks a shape being drawn: triangles inside it do not open the mesh, a shape that is not closed
  // does.
  class Shape {
   public:
    Shape(LowPoly& mesh, bool closed) : mesh_(mesh) {
      if (mesh_.shapes_ == 0 && !closed) mesh_.closed_ = false;
      ++mesh_.shapes_;
    }
    ~Shape() { --mesh_.shapes_; }
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

   private:
    LowPoly& mesh_;
  };

  // Keeps once the corners that triangles of one face share (the same point, colour and facing, the
  // facings equal but for rounding), so a fan or a quad costs the vertex stage one vertex a corner
  // rather than three a triangle. The triangles stay as they are.
  void Weld() {
    using Key = std::array<std::int64_t, 10>;
    struct Hash {
      std::size_t operator()(const Key& k) const {
        std::size_t h = 1469598103934665603ull;
        for (std::int64_t v : k)
          h = (h ^ static_cast<std::size_t>(v)) * 1099511628211ull;
        return h;
      }
    };
    const auto bits = [](float f) { return static_cast<std::int64_t>(BitCast<std::uint32_t>(f)); };
    const auto facing = [](float f) { return static_cast<std::int64_t>(std::lround(f * 1e4f)); };
    // An open table of the corners kept so far (their index, by the hash of their key): a map of
    // nodes cost an allocation a corner, and every level and the start-up weld thousands.
    constexpr std::uint32_t EMPTY = ~std::uint32_t{0};
    std::size_t capacity = 16;
    while (capacity < 2 * positions_.size())
      capacity *= 2;
    std::vector<std::uint32_t> table(capacity, EMPTY);
    std::vector<Key> kept;
    kept.reserve(positions_.size());
    std::vector<glm::vec3> positions, normals;
    std::vector<Color> colors;
    positions.reserve(positions_.size());
    normals.reserve(positions_.size());
    colors.reserve(positions_.size());
    std::vector<std::uint32_t> remap(positions_.size());
    for (size_t i = 0; i < positions_.size(); ++i) {
      const glm::vec3& p = positions_[i];
      const glm::vec3& n = normals_[i];
      const Color& c = colors_[i];
      const Key key{bits(p.x),   bits(p.y), bits(p.z), facing(n.x), facing(n.y),
                    facing(n.z), bits(c.r), bits(c.g), bits(c.b),   bits(c.a)};
      // The hash's high bits folded into the low ones the table uses.
      std::uint64_t mixed = Hash{}(key);
      mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
      mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
      std::size_t slot = static_cast<std::size_t>(mixed ^ (mixed >> 31)) & (capacity - 1);
      while (table[slot] != EMPTY && kept[table[slot]] != key)
        slot = (slot + 1) & (capacity - 1);
      if (table[slot] == EMPTY) {
        table[slot] = static_cast<std::uint32_t>(kept.size());
        kept.push_back(key);
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(c);
      }
      remap[i] = table[slot];
    }
    for (std::uint32_t& index : indices_)
      index = remap[index];
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    colors_ = std::move(colors);
  }

  std::vector<glm::vec3> positions_, normals_;
  // Shapes being drawn (one draws others), and whether everything drawn so far is closed.
  int shapes_ = 0;
  bool closed_ = true;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace zeno
