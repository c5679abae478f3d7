#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/screen_draw_list.h"

namespace zeno {

class Texture;

// A 2D affine map: origin plus two axes. Maps a widget's local units to screen pixels.
struct UiMatrix {
  glm::vec2 origin{0};
  glm::vec2 x{1, 0};
  glm::vec2 y{0, 1};

  glm::vec2 Apply(glm::vec2 p) const { return origin + x * p.x + y * p.y; }
  glm::vec2 ApplyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
  UiMatrix operator*(const UiMatrix& local) const {
    return {Apply(local.origin), ApplyVector(local.x), ApplyVector(local.y)};
  }
  // The local point under a screen point; false when the map is degenerate (scaled to nothing).
  bool Inverse(glm::vec2 screen, glm::vec2& local) const;
  static UiMatrix Translate(glm::vec2 t) { return {t, {1, 0}, {0, 1}}; }
  static UiMatrix Scale(glm::vec2 s) { return {{0, 0}, {s.x, 0}, {0, s.y}}; }
  static UiMatrix Rotate(float degrees);
};

// Builds the triangles of shapes and glyphs, in local units under a transform, into a screen draw
// list. Shapes are plain colour (no texture, which a software rasteriser reads at a high price per
// pixel); glyphs come from the UI atlas, whose solid block the shapes' vertices still point at, so a
// renderer that samples every triangle draws them the same. Edges get a one-pixel fade outwards, so shapes
// look smooth without multisampling; pieces of one shape that touch show no seam.
class UiMesh {
 public:
  UiMesh(ScreenDrawList& list, std::shared_ptr<Texture> atlas, glm::vec2 solidUv);

  void SetTransform(const UiMatrix& m) { m_ = m; }
  const UiMatrix& transform() const { return m_; }
  ScreenDrawList& list() { return list_; }

  // A convex polygon, either winding; `top` and `bottom` colour it by local height between the
  // points' lowest and highest y.
  void Polygon(std::span<const glm::vec2> points, const Color& bottom, const Color& top);
  void Polygon(std::span<const glm::vec2> points, const Color& color) { Polygon(points, color, color); }
  void Rect(glm::vec2 min, glm::vec2 max, const Color& color);
  void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& bottom, const Color& top);
  void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& color) {
    RoundedRect(min, max, radius, color, color);
  }
  // An outline `width` thick inside the rounded rectangle's edge.
  void RoundedFrame(glm::vec2 min, glm::vec2 max, float radius, float width, const Color& color);
  void Ellipse(glm::vec2 center, glm::vec2 radii, const Color& color);
  void Circle(glm::vec2 center, float radius, const Color& color) {
    Ellipse(center, {radius, radius}, color);
  }
  // A ring sector from `fromDegrees` anticlockwise over `sweepDegrees` (0 at +x).
  void Arc(glm::vec2 center, float innerRadius, float outerRadius, float fromDegrees, float sweepDegrees,
           const Color& color);
  // A pie slice of the ellipse, for radial fills.
  void Pie(glm::vec2 center, glm::vec2 radii, float fromDegrees, float sweepDegrees, const Color& color);
  void Line(glm::vec2 a, glm::vec2 b, float width, const Color& color);
  // A textured quad from the atlas (a glyph), no edge fade: the distance field does that, with its
  // edge at field value `edge` (lower: grown, an outline).
  void AtlasQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color,
                 float edge = 0.5f);
  // A quad of another texture (a sprite); breaks the batch.
  void TexturedQuad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                    glm::vec2 uvMax, const Color& color);

  // Segments for a curve of `radius` local units: fine enough to look round on screen.
  int SegmentsFor(float radius, float sweepDegrees) const;

 private:
  void Emit(const std::vector<glm::vec2>& screenPoints, const std::vector<Color>& colors);

  ScreenDrawList& list_;
  std::shared_ptr<Texture> atlas_;
  glm::vec2 solidUv_;
  UiMatrix m_;
  std::vector<glm::vec2> points_;
  std::vector<Color> colors_;
  std::vector<ScreenDrawList::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace zeno
