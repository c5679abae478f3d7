/*
 * Gathers a frame's screen quads, triangles, text and camera views into one vertex array and one
 * index array, cut into batches that draw in order. Indices are absolute positions in the vertex
 * array, and a batch is a contiguous run of them. Adding geometry extends the last batch or opens
 * a new one when texture or clip changes. MergeBatches can then reorder the index runs to save
 * draws, leaving the vertices in place, and Clear empties the list for reuse.
 */
#include "platform/render/screen_draw_list.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/font.h"

namespace zeno {

void ScreenDrawList::AddQuad(glm::vec2 min, glm::vec2 max, const Color& color,
                             const std::shared_ptr<Texture>& texture, glm::vec2 uvMin, glm::vec2 uvMax) {
  // Fetched before any index is appended, since a new batch takes the current end of the indices
  // as its start.
  Batch& batch = BatchFor(texture);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
  vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
  vertices_.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
  vertices_.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    indices_.push_back(base + i);
  batch.indexCount += 6;
}

ScreenDrawList::Batch& ScreenDrawList::BatchFor(const std::shared_ptr<Texture>& texture) {
  // A view's batch has a null texture too, so without the last test plain quads after it would be
  // counted into the view's batch.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_ ||
      batches_.back().view)
    batches_.push_back(Batch{texture, static_cast<int>(indices_.size()), 0, clip_, {}});
  return batches_.back();
}

void ScreenDrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                                  const std::shared_ptr<Texture>& texture) {
  // Leaving here avoids opening a batch with nothing in it.
  if (indices.empty()) return;
  Batch& batch = BatchFor(texture);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const size_t at = indices_.size();
  indices_.resize(at + indices.size());
  std::uint32_t* out = indices_.data() + at;
  for (std::uint32_t i : indices)
    *out++ = base + i;
  batch.indexCount += static_cast<int>(indices.size());
}

void ScreenDrawList::AddMesh(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                             std::span<const Piece> pieces, glm::vec2 offset) {
  if (indices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const size_t firstVertex = vertices_.size();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  if (offset != glm::vec2(0))
    for (size_t v = firstVertex; v < vertices_.size(); ++v)
      vertices_[v].position += offset;
  size_t from = 0;
  for (const Piece& piece : pieces) {
    // A negative count becomes 0 and an excessive one is cut to what is left: with 12 indices,
    // pieces of 6 and 9 take 6 and 6. So from never passes the end and the unsigned subtraction
    // cannot wrap.
    const size_t count = std::min(static_cast<size_t>(std::max(piece.indexCount, 0)), indices.size() - from);
    Batch& batch = BatchFor(piece.texture);
    const size_t at = indices_.size();
    indices_.resize(at + count);
    std::uint32_t* out = indices_.data() + at;
    for (size_t i = from; i < from + count; ++i)
      *out++ = base + indices[i];
    batch.indexCount += static_cast<int>(count);
    from += count;
  }
}

void ScreenDrawList::AddView(Camera& camera) {
  batches_.push_back(Batch{nullptr, static_cast<int>(indices_.size()), 0, clip_, Ref<Camera>(&camera)});
}

float ScreenDrawList::AddText(const Font& font, std::string_view text, glm::vec2 origin, float pixelHeight,
                              const Color& color) {
  float scale = pixelHeight / font.pixelHeight();
  glm::vec2 pen = origin;
  float widest = 0;
  for (size_t at = 0; at < text.size();) {
    char32_t cp = Font::NextCodePoint(text, at);
    // y grows upwards, so a new line lowers the pen. The width is taken from the pen's advance,
    // not from the glyphs' visible edges.
    if (cp == U'\n') {
      widest = std::max(widest, pen.x - origin.x);
      pen = {origin.x, pen.y - font.lineHeight() * scale};
      continue;
    }
    const Font::Glyph& g = font.Find(cp);
    // Glyphs without an area, such as a blank, add no quad but still move the pen.
    if (g.size.x > 0 && g.size.y > 0) {
      glm::vec2 lo = pen + g.offset * scale;
      AddQuad(lo, lo + g.size * scale, color, font.atlas(), g.uvMin, g.uvMax);
    }
    pen.x += g.advance * scale;
  }
  return std::max(widest, pen.x - origin.x);
}

void ScreenDrawList::MergeBatches() {
  // Neighbouring batches differ in texture or clip, or one is a view, so two can never merge.
  if (batches_.size() < 3) return;
  struct Box {
    glm::vec2 min{0}, max{0};
    bool Overlaps(const Box& o) const {
      // Strict comparisons, so boxes that merely share an edge do not block a merge.
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
  };
  struct Group {
    size_t batch;               // the batch whose texture and clip it keeps
    std::vector<size_t> parts;  // batches drawn in it, in order
    Box box;
    bool view = false;  // a view stays where it is and nothing moves across it
  };
  const auto boxOf = [&](const Batch& b) {
    // Starts inside out, so a batch without indices keeps a box that overlaps nothing.
    Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (int i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
      const glm::vec2 p = vertices_[indices_[static_cast<size_t>(i)]].position;
      box.min = glm::min(box.min, p);
      box.max = glm::max(box.max, p);
    }
    return box;
  };
  std::vector<Group> groups;
  for (size_t b = 0; b < batches_.size(); ++b) {
    const Batch& batch = batches_[b];
    const Box box = boxOf(batch);
    bool merged = false;
    if (!batch.view) {
      // Back over the groups it does not overlap to the nearest one it can join.
      for (size_t g = groups.size(); g-- > 0;) {
        Group& group = groups[g];
        if (group.view) break;
        const Batch& head = batches_[group.batch];
        // Tested before the overlap, because joining appends the batch after the group's own parts
        // and so keeps their order. For shape, text, shape, the second shape joins the first if it
        // is clear of the text's box; otherwise it stays after the text.
        if (head.texture == batch.texture && head.clip == batch.clip) {
          group.parts.push_back(b);
          // The box grows to cover the new part, so later batches are checked against the whole
          // group.
          group.box.min = glm::min(group.box.min, box.min);
          group.box.max = glm::max(group.box.max, box.max);
          merged = true;
          break;
        }
        if (group.box.Overlaps(box)) break;
      }
    }
    if (!merged) groups.push_back({b, {b}, box, static_cast<bool>(batch.view)});
  }
  if (groups.size() == batches_.size()) return;
  std::vector<std::uint32_t> indices;
  indices.reserve(indices_.size());
  std::vector<Batch> batches;
  batches.reserve(groups.size());
  for (const Group& group : groups) {
    // The copy keeps texture, clip and view; the index range is rebuilt as the parts' runs are
    // laid end to end.
    Batch merged = batches_[group.batch];
    merged.firstIndex = static_cast<int>(indices.size());
    merged.indexCount = 0;
    for (size_t part : group.parts) {
      const Batch& b = batches_[part];
      indices.insert(indices.end(), indices_.begin() + b.firstIndex,
                     indices_.begin() + b.firstIndex + b.indexCount);
      merged.indexCount += b.indexCount;
    }
    batches.push_back(std::move(merged));
  }
  indices_ = std::move(indices);
  batches_ = std::move(batches);
}

void ScreenDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // Lifts the clip as well, so one left set does not cut what is added next.
  clip_.reset();
}

}  // namespace zeno
