#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/math/rotation.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {
namespace {

// The pixels a box covers on screen (min x, min y, max x, max y), or nothing when part of it is not
// in front of the camera and its outline cannot be told.
std::optional<glm::vec4> ScreenRect(const Bounds& box, const glm::mat4& viewProjection,
                                    const glm::vec4& viewport) {
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& corner : box.Corners()) {
    const glm::vec4 clip = viewProjection * glm::vec4(corner, 1);
    if (clip.w <= 1e-3f) return std::nullopt;
    const glm::vec2 pixel =
        glm::vec2(viewport) + (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
    lo = glm::min(lo, pixel);
    hi = glm::max(hi, pixel);
  }
  return glm::vec4(lo, hi);
}

// The view volume cut to the part of the screen where the view can be seen (Camera::visiblePart),
// so what only opaque UI would cover is not drawn at all.
glm::mat4 VisibleVolume(const Camera& camera) {
  const glm::mat4 volume = camera.viewProjectionMatrix();
  const ViewRect& r = camera.rect();
  const ViewRect& p = camera.visiblePart();
  if (r.width <= 0 || r.height <= 0) return volume;
  const float x0 = std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f);
  const float x1 = std::clamp((p.x + p.width - r.x) / r.width, 0.0f, 1.0f);
  const float y0 = std::clamp((p.y - r.y) / r.height, 0.0f, 1.0f);
  const float y1 = std::clamp((p.y + p.height - r.y) / r.height, 0.0f, 1.0f);
  if (x1 <= x0 || y1 <= y0 || (x0 == 0 && y0 == 0 && x1 == 1 && y1 == 1)) return volume;
  // Clip space x and y from the cut's edges (-1..1 of the whole view) stretched back to -1..1.
  glm::mat4 stretch(1);
  stretch[0][0] = 1 / (x1 - x0);
  stretch[3][0] = -(x1 + x0 - 1) / (x1 - x0);
  stretch[1][1] = 1 / (y1 - y0);
  stretch[3][1] = -(y1 + y0 - 1) / (y1 - y0);
  return stretch * volume;
}

}  // namespace

int DrawList::SubMeshStart(const Mesh& mesh, int subMesh) {
  int start = 0;
  for (int s = 0; s < subMesh && s < mesh.subMeshCount(); ++s)
    start += static_cast<int>(mesh.triangles(s).size());
  return start;
}

void DrawList::Build(const Camera& camera, const std::vector<MeshRenderer*>& renderers,
                     const StaticBatcher& batches, float curvature) {
  items_.clear();
  drawn_ = 0;
  culled_ = 0;
  const glm::quat rotation = camera.viewRotation();
  const ViewRect& rect = camera.rect();
  View view{camera.viewPosition(),
            rotation * math::FORWARD,
            rotation * math::UP,
            curvature,
            camera.cullingMask(),
            camera.viewProjectionMatrix(),
            glm::vec4(std::floor(rect.x * static_cast<float>(camera.screenWidth())),
                      std::floor(rect.y * static_cast<float>(camera.screenHeight())),
                      static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()))};
  Frustum frustum(VisibleVolume(camera));
  FindWindow(camera, view);
  const Engine* engine = &camera.engine();
  for (MeshRenderer* r : renderers) {
    if (&r->engine() != engine || r->batchId() != 0) continue;
    if ((view.mask & (1 << (r->gameObject().layer() & 31))) == 0) continue;
    AddRenderer(frustum, view, *r, -1);
  }
  for (const auto& batch : batches.batches()) {
    GameObject* root = batch->root.get();
    if (!root || &root->engine() != engine) continue;
    if ((view.mask & (1 << (batch->layer & 31))) == 0) continue;
    AddBatch(frustum, view, *batch);
  }
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.backToFront != b.backToFront) return !a.backToFront;
    // Far to near for blending; near to far for opaque geometry, so hidden pixels fail the depth
    // test before they are shaded (on a software rasteriser nearly all the cost of a frame).
    if (a.backToFront) return a.depth > b.depth;
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.material != b.material) return a.material->id() < b.material->id();
    return a.mesh->id() < b.mesh->id();
  });
}

Bounds DrawList::Bent(const View& view, const Bounds& box) {
  if (view.curvature == 0) return box;
  // The bend moves geometry along the camera's up axis by curvature x distance ahead squared, so
  // grow the box by the largest bend it can get.
  float ahead = glm::dot(box.center - view.position, view.forward);
  float reach = glm::dot(glm::abs(view.forward), box.extents);
  float far = std::max(std::abs(ahead - reach), std::abs(ahead + reach));
  float bend = std::abs(view.curvature) * far * far;
  Bounds grown = box;
  grown.extents += glm::abs(view.up) * bend;
  return grown;
}

bool DrawList::Visible(const Frustum& frustum, const View& view, const Bounds& box) const {
  return frustum.Intersects(Bent(view, box));
}

void DrawList::FindWindow(const Camera& camera, const View& view) {
  window_.reset();
  tube_ = nullptr;
  skyInWindow_ = false;
  const std::optional<Camera::Enclosure>& enclosure = camera.enclosure();
  if (!enclosure) return;
  // Rays of the view leave the tunnel only through its openings: none may pass the entrance, so it
  // must lie wholly behind the camera (the bend moves nothing along the view).
  for (const glm::vec3& corner : enclosure->entrance.Corners())
    if (glm::dot(corner - view.position, view.forward) >= 0) return;
  const std::optional<glm::vec4> exit =
      ScreenRect(Bent(view, enclosure->exit), view.viewProjection, view.viewport);
  if (!exit) return;
  // A pixel of margin around the opening's outline, within the camera's own pixels.
  const glm::vec2 lo = glm::max(glm::floor(glm::vec2(exit->x, exit->y)) - 1.0f, glm::vec2(view.viewport));
  const glm::vec2 hi = glm::min(glm::ceil(glm::vec2(exit->z, exit->w)) + 1.0f,
                                glm::vec2(view.viewport) + glm::vec2(view.viewport.z, view.viewport.w));
  const glm::ivec2 size = glm::max(glm::ivec2(hi - lo), glm::ivec2(0));
  window_ = glm::ivec4(glm::ivec2(lo), size);
  tube_ = &enclosure->tube;
  // Walls beyond the far plane are cut away and the sky shows there, so the sky keeps to the
  // window only while the whole opening is nearer.
  skyInWindow_ = true;
  for (const glm::vec3& corner : enclosure->exit.Corners())
    if (glm::dot(corner - view.position, view.forward) >= camera.farClipPlane()) skyInWindow_ = false;
}

bool DrawList::OutsideTube(const Bounds& box) const {
  if (!window_) return false;
  if (!tube_->whole.Intersects(box)) return true;
  for (const Bounds& part : tube_->parts)
    if (part.Intersects(box)) return false;
  return true;
}

bool DrawList::InWindow(const View& view, const Bounds& box) const {
  if (window_->z <= 0 || window_->w <= 0) return false;
  const std::optional<glm::vec4> rect = ScreenRect(Bent(view, box), view.viewProjection, view.viewport);
  if (!rect) return true;
  return rect->z >= static_cast<float>(window_->x) &&
         rect->x <= static_cast<float>(window_->x + window_->z) &&
         rect->w >= static_cast<float>(window_->y) && rect->y <= static_cast<float>(window_->y + window_->w);
}

void DrawList::Push(const Mesh& mesh, const Material& material, const glm::mat4& model, int first, int count,
                    const View& view, const Bounds& box, bool clipped) {
  DrawItem item;
  item.mesh = &mesh;
  item.material = &material;
  item.model = model;
  item.firstIndex = first;
  item.indexCount = count;
  item.queue = material.renderQueue();
  item.backToFront = material.blended() || item.queue > Material::QUEUE_LAST_OPAQUE;
  item.clipped = clipped;
  item.cullBack = mesh.oneSided() && !item.backToFront;
  item.mirrored = item.cullBack && glm::determinant(glm::mat3(model)) < 0;
  item.depth = glm::dot(box.center - view.position, view.forward);
  items_.push_back(item);
}

void DrawList::AddRenderer(const Frustum& frustum, const View& view, MeshRenderer& r, int onlySubMesh) {
  Mesh* mesh = r.mesh();
  if (!mesh || mesh->vertexCount() == 0 || r.sharedMaterials().empty()) return;
  Bounds box = r.bounds();
  glm::mat4 model = r.transform().localToWorldMatrix();
  // Something moving in physics steps is drawn, and culled, where it is between two steps.
  Transform::RenderShift shift;
  if (r.transform().GetRenderShift(shift)) {
    const glm::mat4 drawn = shift.matrix();
    model = drawn * model;
    box = box.Transformed(drawn);
  }
  if (!Visible(frustum, view, box)) {
    ++culled_;
    return;
  }
  // Wholly outside the tunnel the camera is in and away from its window: hidden by its walls.
  const bool clipped = OutsideTube(box);
  if (clipped && !InWindow(view, box)) {
    ++culled_;
    return;
  }
  ++drawn_;
  const MeshFilter* filter = r.filter();
  const Mesh* drawn = mesh;
  if (filter->farMesh() && glm::dot(box.center - view.position, view.forward) >= filter->farDistance())
    drawn = filter->farMesh();
  int start = 0;
  for (int s = 0; s < drawn->subMeshCount(); ++s) {
    int count = static_cast<int>(drawn->triangles(s).size());
    Material* material = r.MaterialFor(s);
    if (count > 0 && material && (onlySubMesh < 0 || onlySubMesh == s))
      Push(*drawn, *material, model, start, count, view, box, clipped);
    start += count;
  }
}

void DrawList::AddBatch(const Frustum& frustum, const View& view, const StaticBatcher::Batch& batch) {
  const glm::mat4& model = batch.root->transform().localToWorldMatrix();
  int runFirst = -1, runEnd = -1;
  bool runClipped = false;
  Bounds runBox;
  auto flush = [&] {
    // A run wholly outside the tunnel and away from its window is hidden by the walls.
    if (runFirst >= 0 && (!runClipped || InWindow(view, runBox)))
      Push(*batch.mesh, *batch.material, model, runFirst, runEnd - runFirst, view, runBox, runClipped);
    runFirst = -1;
  };
  for (const StaticBatcher::Member& m : batch.members) {
    MeshRenderer* r = m.renderer.get();
    if (!StaticBatcher::DrawsInBatch(batch, m)) {
      flush();
      // Still shown, but with another material now: draw it on its own.
      if (r && r->isActiveAndEnabled()) AddRenderer(frustum, view, *r, m.subMesh);
      continue;
    }
    Bounds box = m.localBounds.Transformed(model);
    if (!Visible(frustum, view, box)) {
      ++culled_;
      flush();
      continue;
    }
    ++drawn_;
    const bool clipped = OutsideTube(box);
    if (runFirst >= 0 && runEnd == m.firstIndex && runClipped == clipped) {
      runEnd += m.indexCount;
      runBox.Encapsulate(box);
      continue;
    }
    flush();
    runFirst = m.firstIndex;
    runEnd = m.firstIndex + m.indexCount;
    runClipped = clipped;
    runBox = box;
  }
  flush();
}

}  // namespace zeno
