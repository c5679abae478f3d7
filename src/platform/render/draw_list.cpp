#include "platform/render/draw_list.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/math/rotation.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {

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
  View view{camera.viewPosition(), rotation * math::FORWARD, rotation * math::UP, curvature,
            camera.cullingMask()};
  Frustum frustum(camera.viewProjectionMatrix());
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

bool DrawList::Visible(const Frustum& frustum, const View& view, const Bounds& box) const {
  if (view.curvature == 0) return frustum.Intersects(box);
  // The bend moves geometry along the camera's up axis by curvature x distance ahead squared, so
  // grow the box by the largest bend it can get before testing it.
  float ahead = glm::dot(box.center - view.position, view.forward);
  float reach = glm::dot(glm::abs(view.forward), box.extents);
  float far = std::max(std::abs(ahead - reach), std::abs(ahead + reach));
  float bend = std::abs(view.curvature) * far * far;
  Bounds grown = box;
  grown.extents += glm::abs(view.up) * bend;
  return frustum.Intersects(grown);
}

void DrawList::Push(const Mesh& mesh, const Material& material, const glm::mat4& model, int first, int count,
                    const View& view, const Bounds& box) {
  DrawItem item;
  item.mesh = &mesh;
  item.material = &material;
  item.model = model;
  item.firstIndex = first;
  item.indexCount = count;
  item.queue = material.renderQueue();
  item.backToFront = material.blended() || item.queue > Material::QUEUE_LAST_OPAQUE;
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
  ++drawn_;
  int start = 0;
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    int count = static_cast<int>(mesh->triangles(s).size());
    Material* material = r.MaterialFor(s);
    if (count > 0 && material && (onlySubMesh < 0 || onlySubMesh == s))
      Push(*mesh, *material, model, start, count, view, box);
    start += count;
  }
}

void DrawList::AddBatch(const Frustum& frustum, const View& view, const StaticBatcher::Batch& batch) {
  const glm::mat4& model = batch.root->transform().localToWorldMatrix();
  int runFirst = -1, runEnd = -1;
  Bounds runBox;
  auto flush = [&] {
    if (runFirst >= 0) Push(*batch.mesh, *batch.material, model, runFirst, runEnd - runFirst, view, runBox);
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
    if (runFirst >= 0 && runEnd == m.firstIndex) {
      runEnd += m.indexCount;
      runBox.Encapsulate(box);
      continue;
    }
    flush();
    runFirst = m.firstIndex;
    runEnd = m.firstIndex + m.indexCount;
    runBox = box;
  }
  flush();
}

}  // namespace zeno
