#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/texture.h"
#include "platform/scene/ref.h"

namespace zeno {

class Camera;
class Font;

// Screen-space quads in pixels from the bottom-left corner, drawn in the order added, batched by
// texture and clip rectangle. A null texture draws plain colour.
class ScreenDrawList {
 public:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
    // For distance-field textures, the field value drawn as the shape's edge: 0.5 is the shape
    // itself, lower values grow it (a text outline in one pass).
    float edge = 0.5f;
  };
  struct Batch {
    std::shared_ptr<Texture> texture;
    int firstIndex = 0;
    int indexCount = 0;
    // Pixels outside (x, y, width, height) are not drawn; none: the whole screen.
    std::optional<glm::ivec4> clip;
    // Not triangles: this camera's view, drawn here in the list's order into the camera's
    // rectangle (within the clip), so what the UI adds after it draws over it.
    Ref<Camera> view;
  };
  // A run of triangles of one texture, as a cached mesh keeps them.
  struct Piece {
    std::shared_ptr<Texture> texture;
    int indexCount = 0;
  };

  void AddQuad(glm::vec2 min, glm::vec2 max, const Color& color,
               const std::shared_ptr<Texture>& texture = nullptr, glm::vec2 uvMin = {0, 0},
               glm::vec2 uvMax = {1, 1});
  // Triangles: `indices` count from the first of `vertices`.
  void AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                    const std::shared_ptr<Texture>& texture);
  // Triangles kept from an earlier frame: `indices` count from the first of `vertices`, run by run
  // as `pieces` say; every vertex moves by `offset` pixels.
  void AddMesh(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
               std::span<const Piece> pieces, glm::vec2 offset = {0, 0});
  // The camera's view, drawn at this point of the list (see Batch::view).
  void AddView(Camera& camera);
  // What follows is clipped to the rectangle (pixels from the bottom-left); none lifts the clip.
  void SetClip(std::optional<glm::ivec4> clip) { clip_ = clip; }
  // Text in UTF-8 with its baseline starting at `origin`, `pixelHeight` tall; "\n" starts a new
  // line. Returns the width of the widest line.
  float AddText(const Font& font, std::string_view text, glm::vec2 origin, float pixelHeight,
                const Color& color);

  // Merges each batch into an earlier one of the same texture and clip when nothing drawn between
  // them overlaps it, so what is drawn stays the same in fewer calls: a UI that turns from shapes to
  // text and back at every widget still draws in a few. Call once everything is added.
  void MergeBatches();

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  bool empty() const { return batches_.empty(); }
  const std::optional<glm::ivec4>& clip() const { return clip_; }
  int quadCount() const { return static_cast<int>(indices_.size() / 6); }
  void Clear();

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
  std::optional<glm::ivec4> clip_;

  Batch& BatchFor(const std::shared_ptr<Texture>& texture);
};

}  // namespace zeno
