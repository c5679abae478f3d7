/*
 * Keeps one process-wide list of enabled renderers and works out what each draws: its mesh through
 * the filter, its materials by sub-mesh, and its world box. OnEnabled adds to the list, and
 * OnDisabled or the destructor removes. Each renderer remembers its own index there, so removal
 * needs no search. The list has no lock.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/scene/game_object.h"

namespace zeno {
namespace {

std::vector<MeshRenderer*>& ActiveList() {
  static std::vector<MeshRenderer*> list;
  return list;
}

}  // namespace

MeshRenderer::~MeshRenderer() {
  Unlist();
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
  return ActiveList();
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterialPtr() const {
  static const std::shared_ptr<Material> NONE;
  return materials_.empty() ? NONE : materials_[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_[0] = std::move(material);
}

Material* MeshRenderer::MaterialFor(int subMesh) const {
  if (materials_.empty() || subMesh < 0) return nullptr;
  size_t i =
      static_cast<size_t>(subMesh) < materials_.size() ? static_cast<size_t>(subMesh) : materials_.size() - 1;
  return materials_[i].get();
}

// Searches the object's components only while the cached reference is empty, so a filter added
// later is still found.
MeshFilter* MeshRenderer::filter() const {
  if (!filter_) filter_.Reset(gameObject().GetComponent<MeshFilter>());
  return filter_.get();
}

Mesh* MeshRenderer::mesh() const {
  MeshFilter* f = filter();
  return f ? f->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Transform& t = transform();
  Mesh* m = mesh();
  std::uint64_t meshId = m ? m->id() : 0;
  unsigned meshVersion = m ? m->version() : 0;
  // The box is reused while the transform version, mesh id and mesh version all match; the id
  // catches a swap to another mesh that has the same version.
  if (boundsVersion_ == t.version() && boundsMesh_ == meshId && boundsMeshVersion_ == meshVersion)
    return bounds_;
  boundsVersion_ = t.version();
  boundsMesh_ = meshId;
  boundsMeshVersion_ = meshVersion;
  if (!m) {
    bounds_ = Bounds(t.position(), glm::vec3(0));
    return bounds_;
  }
  bounds_ = m->bounds().Transformed(t.localToWorldMatrix());
  return bounds_;
}

void MeshRenderer::OnEnabled() {
  if (listed_ >= 0) return;
  auto& list = ActiveList();
  listed_ = static_cast<int>(list.size());
  list.push_back(this);
}

void MeshRenderer::OnDisabled() {
  Unlist();
}

// A negative index means not listed, so the destructor may call this again after OnDisabled.
void MeshRenderer::Unlist() {
  if (listed_ < 0) return;
  auto& list = ActiveList();
  // Order matters for draw order ties, so close the gap instead of swapping.
  list.erase(list.begin() + listed_);
  // Later renderers move down one and must learn their new index: removing B from A, B, C, D
  // leaves C at 1 and D at 2.
  for (size_t i = static_cast<size_t>(listed_); i < list.size(); ++i)
    list[i]->listed_ = static_cast<int>(i);
  listed_ = -1;
}

}  // namespace zeno
