/*
 * Turns shapes in local units into screen-pixel triangles for the draw list. Most shapes build a
 * convex outline and hand it to Polygon, which colours and transforms the points, and Emit then
 * adds the fill and the faded rim. Arc builds its own strip, and the textured quads go straight to
 * the list. The transform in force at the call is the one used. The scratch vectors are shared and
 * cleared by each shape, so nothing in them lasts past the next call.
 */
#include "platform/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace zeno {
namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
constexpr float FRINGE = 1.0f;  // pixels

// Angle 0 lies at +x and 90 at +y. On unequal radii the angle is the curve's parameter, not the
// direction seen from the centre: radii (4, 2) at 45 degrees give about (2.83, 1.41).
glm::vec2 OnEllipse(glm::vec2 center, glm::vec2 radii, float degrees) {
  return center + glm::vec2(std::cos(degrees * DEG) * radii.x, std::sin(degrees * DEG) * radii.y);
}

}  // namespace

// Solves the two axis equations by determinants. With origin (10, 20) and both axes scaled by 2,
// screen (14, 26) gives d (4, 6), det 4 and local (2, 3). On false `local` is left untouched.
bool UiMatrix::Inverse(glm::vec2 screen, glm::vec2& local) const {
  const float det = x.x * y.y - y.x * x.y;
  if (std::abs(det) < 1e-9f) return false;
  const glm::vec2 d = screen - origin;
  local = {(d.x * y.y - y.x * d.y) / det, (x.x * d.y - d.x * x.y) / det};
  return true;
}

UiMatrix UiMatrix::Rotate(float degrees) {
  const float c = std::cos(degrees * DEG);
  const float s = std::sin(degrees * DEG);
  return {{0, 0}, {c, s}, {-s, c}};
}

// The list is held by reference and must outlive the mesh; the atlas is shared.
UiMesh::UiMesh(ScreenDrawList& list, std::shared_ptr<Texture> atlas, glm::vec2 solidUv)
    : list_(list), atlas_(std::move(atlas)), solidUv_(solidUv) {}

int UiMesh::SegmentsFor(float radius, float sweepDegrees) const {
  // Enough that a chord strays under a pixel from the true curve, and no more: the software
  // renderer pays for every triangle.
  const float pixels = radius * std::max(glm::length(m_.x), glm::length(m_.y));
  // A radius of 100 pixels gives 10 * 3.2 = 32 segments a turn, so 8 for a quarter. The clamp
  // holds a full turn at 8 up to 6.25 pixels and at 48 from 225 pixels.
  const float full = std::clamp(std::sqrt(std::max(pixels, 0.0f)) * 3.2f, 8.0f, 48.0f);
  return std::max(2, static_cast<int>(std::ceil(full * std::abs(sweepDegrees) / 360.0f)));
}

void UiMesh::Polygon(std::span<const glm::vec2> points, const Color& bottom, const Color& top) {
  if (points.size() < 3) return;
  float lo = points[0].y;
  float hi = points[0].y;
  for (glm::vec2 p : points) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  points_.clear();
  colors_.clear();
  // A polygon with no height takes the bottom colour, which also keeps the division below from
  // dividing by zero. Otherwise a point at y 10 in a span of 0 to 40 is a quarter of the way to
  // top. Heights are local, so a gradient turns with the widget.
  const bool flat = bottom == top || hi - lo < 1e-6f;
  for (glm::vec2 p : points) {
    points_.push_back(m_.Apply(p));
    colors_.push_back(flat ? bottom : Color::Lerp(bottom, top, (p.y - lo) / (hi - lo)));
  }
  Emit(points_, colors_);
}

void UiMesh::Emit(const std::vector<glm::vec2>& pts, const std::vector<Color>& colors) {
  const size_t n = pts.size();
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = pts[i];
    const glm::vec2 b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // The sum is twice the signed area. A polygon squashed to a line has no inside or outside to
  // fade between, so it is skipped.
  if (std::abs(area) < 1e-6f) return;
  const float outward = area > 0 ? 1.0f : -1.0f;  // anticlockwise: the right of each edge is outside
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < n; ++i)
    vertices_.push_back({pts[i], solidUv_, colors[i]});
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 prev = pts[(i + n - 1) % n];
    const glm::vec2 next = pts[(i + 1) % n];
    glm::vec2 e0 = pts[i] - prev;
    glm::vec2 e1 = next - pts[i];
    // A repeated point makes an edge of no length; it adds a zero normal instead of a division by
    // zero, and the other edge sets the direction.
    glm::vec2 n0 = glm::length(e0) > 1e-6f ? glm::normalize(glm::vec2(e0.y, -e0.x)) : glm::vec2(0);
    glm::vec2 n1 = glm::length(e1) > 1e-6f ? glm::normalize(glm::vec2(e1.y, -e1.x)) : glm::vec2(0);
    glm::vec2 normal = n0 + n1;
    normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : n0;
    // The rim point lies one pixel out along the corner's bisector, so at a right angle the fade
    // is about 0.71 pixels deep measured across either edge.
    vertices_.push_back({pts[i] + normal * FRINGE * outward, solidUv_, colors[i].WithAlpha(0)});
  }
  const auto count = static_cast<std::uint32_t>(n);
  // The fan from point 0 covers the shape only if it is convex. Points take indices 0 to n-1 and
  // their rim partners n to 2n-1, so a square makes 2 fill and 8 rim triangles.
  for (std::uint32_t i = 1; i + 1 < count; ++i)
    indices_.insert(indices_.end(), {0u, i, i + 1});
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t j = (i + 1) % count;
    indices_.insert(indices_.end(), {i, j, count + j, i, count + j, count + i});
  }
  list_.AddTriangles(vertices_, indices_, nullptr);
}

void UiMesh::Rect(glm::vec2 min, glm::vec2 max, const Color& color) {
  const glm::vec2 pts[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  Polygon(pts, color);
}

void UiMesh::RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& bottom, const Color& top) {
  // The radius stops at half the shorter side: 30 in a 100 by 40 box becomes 20, giving fully
  // round ends. The box needs max no lower than min, since the clamp's upper bound may not fall
  // below 0.
  radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  if (radius <= 0.01f) {
    const glm::vec2 pts[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    Polygon(pts, bottom, top);
    return;
  }
  const int seg = SegmentsFor(radius, 90);
  std::vector<glm::vec2> pts;
  pts.reserve(static_cast<size_t>(seg + 1) * 4);
  const glm::vec2 centres[4] = {{max.x - radius, min.y + radius},
                                {max.x - radius, max.y - radius},
                                {min.x + radius, max.y - radius},
                                {min.x + radius, min.y + radius}};
  // Corners run anticlockwise from the bottom right, each over 90 degrees with both ends included;
  // joining one arc's last point to the next arc's first makes the straight sides. Where arcs
  // meet, the repeated point is handled in Emit.
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= seg; ++s)
      pts.push_back(OnEllipse(centres[c], {radius, radius}, -90.0f + 90.0f * c + 90.0f * s / seg));
  Polygon(pts, bottom, top);
}

void UiMesh::RoundedFrame(glm::vec2 min, glm::vec2 max, float radius, float width, const Color& color) {
  radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  width = std::min(width, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  // Four straight bands and four corner arcs, each convex.
  const float r = std::max(radius, width);
  Rect({min.x + r, min.y}, {max.x - r, min.y + width}, color);
  Rect({min.x + r, max.y - width}, {max.x - r, max.y}, color);
  Rect({min.x, min.y + r}, {min.x + width, max.y - r}, color);
  Rect({max.x - width, min.y + r}, {max.x, max.y - r}, color);
  const glm::vec2 centres[4] = {
      {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
  for (int c = 0; c < 4; ++c)
    Arc(centres[c], r - width, r, -90.0f + 90.0f * c, 90, color);
}

void UiMesh::Ellipse(glm::vec2 center, glm::vec2 radii, const Color& color) {
  const int seg = SegmentsFor(std::max(radii.x, radii.y), 360);
  std::vector<glm::vec2> pts;
  pts.reserve(static_cast<size_t>(seg));
  // Stops short of 360 degrees, which would repeat the first point; Emit closes the outline.
  for (int s = 0; s < seg; ++s)
    pts.push_back(OnEllipse(center, radii, 360.0f * s / seg));
  Polygon(pts, color);
}

void UiMesh::Arc(glm::vec2 center, float innerRadius, float outerRadius, float fromDegrees,
                 float sweepDegrees, const Color& color) {
  // One strip with a fade along the outer and the inner edge: a ring of separate pieces would fade
  // every seam and cost several times the triangles.
  const int seg = SegmentsFor(outerRadius, sweepDegrees);
  const glm::vec2 c = m_.Apply(center);
  vertices_.clear();
  indices_.clear();
  const Color clear = color.WithAlpha(0);
  // Each step adds four vertices: inner, outer, outer fade, inner fade. Going up to seg inclusive
  // gives the last segment a far side for j to index. The two straight ends get no fade.
  for (int s = 0; s <= seg; ++s) {
    const float a = fromDegrees + sweepDegrees * s / seg;
    const glm::vec2 inner = m_.Apply(OnEllipse(center, {innerRadius, innerRadius}, a));
    const glm::vec2 outer = m_.Apply(OnEllipse(center, {outerRadius, outerRadius}, a));
    const glm::vec2 out = glm::length(outer - c) > 1e-6f ? glm::normalize(outer - c) : glm::vec2(0);
    vertices_.push_back({inner, solidUv_, color});
    vertices_.push_back({outer, solidUv_, color});
    vertices_.push_back({outer + out * FRINGE, solidUv_, clear});
    // The inner fade is cut to the distance from the centre, so in a small hole it doesn't cross
    // to the far side.
    vertices_.push_back({inner - out * std::min(FRINGE, glm::length(inner - c)), solidUv_, clear});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(seg); ++s) {
    const std::uint32_t i = s * 4;
    const std::uint32_t j = i + 4;
    indices_.insert(indices_.end(), {i, i + 1, j + 1, i, j + 1, j});                       // the ring
    indices_.insert(indices_.end(), {i + 1, i + 2, j + 2, i + 1, j + 2, j + 1});           // outer fade
    // With an inner radius of 0 the strip closes at the centre and has no inner edge to fade.
    if (innerRadius > 0) indices_.insert(indices_.end(), {i + 3, i, j, i + 3, j, j + 3});  // inner fade
  }
  list_.AddTriangles(vertices_, indices_, nullptr);
}

void UiMesh::Pie(glm::vec2 center, glm::vec2 radii, float fromDegrees, float sweepDegrees,
                 const Color& color) {
  if (std::abs(sweepDegrees) < 0.01f) return;
  // Convex pieces of at most half a turn.
  const int pieces = std::abs(sweepDegrees) > 180 ? 2 : 1;
  for (int p = 0; p < pieces; ++p) {
    const float from = fromDegrees + sweepDegrees * p / pieces;
    const float sweep = sweepDegrees / pieces;
    const int seg = SegmentsFor(std::max(radii.x, radii.y), sweep);
    std::vector<glm::vec2> pts{center};
    for (int s = 0; s <= seg; ++s)
      pts.push_back(OnEllipse(center, radii, from + sweep * s / seg));
    Polygon(pts, color);
  }
}

void UiMesh::Line(glm::vec2 a, glm::vec2 b, float width, const Color& color) {
  const glm::vec2 d = b - a;
  // Too short a line has no direction to normalise, so it draws nothing, not even a dot.
  if (glm::length(d) < 1e-6f) return;
  // Half the width to each side of the line; the ends are cut square at a and b, with no caps.
  const glm::vec2 n = glm::normalize(glm::vec2(-d.y, d.x)) * (width * 0.5f);
  const glm::vec2 pts[4] = {a - n, b - n, b + n, a + n};
  Polygon(pts, color);
}

void UiMesh::AtlasQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color,
                       float edge) {
  // Each corner is mapped on its own, so the quad follows rotation. Positions and texture
  // coordinates go round in the same order, pairing min with uvMin and max with uvMax.
  const ScreenDrawList::Vertex v[4] = {{m_.Apply(min), uvMin, color, edge},
                                       {m_.Apply({max.x, min.y}), {uvMax.x, uvMin.y}, color, edge},
                                       {m_.Apply(max), uvMax, color, edge},
                                       {m_.Apply({min.x, max.y}), {uvMin.x, uvMax.y}, color, edge}};
  static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
  list_.AddTriangles(v, QUAD, atlas_);
}

void UiMesh::TexturedQuad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max,
                          glm::vec2 uvMin, glm::vec2 uvMax, const Color& color) {
  // Same corner order as AtlasQuad, but no edge value is given and no rim is added, so any
  // softness at the sides must come from the texture.
  const ScreenDrawList::Vertex v[4] = {{m_.Apply(min), uvMin, color},
                                       {m_.Apply({max.x, min.y}), {uvMax.x, uvMin.y}, color},
                                       {m_.Apply(max), uvMax, color},
                                       {m_.Apply({min.x, max.y}), {uvMin.x, uvMax.y}, color}};
  static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
  list_.AddTriangles(v, QUAD, texture);
}

}  // namespace zeno
