#pragma once

#include <memory>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

// Draws the mesh of the MeshFilter on its object at the object's transform, sub-mesh i with
// material i (the last material serves any further sub-meshes). Drawn while it is enabled and its
// object is active. Static renderers may be combined into shared batches (Renderer::CombineStatic);
// they must not move afterwards, but switching them on and off still works.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  ~MeshRenderer() override;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
  }
  // The first material, or null.
  Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
  const std::shared_ptr<Material>& sharedMaterialPtr() const;
  // Replaces the first material (every sub-mesh uses it when it is the only one).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The material sub-mesh `subMesh` draws with, or null.
  Material* MaterialFor(int subMesh) const;

  bool isStatic() const { return static_; }
  void SetStatic(bool isStatic) { static_ = isStatic; }

  MeshFilter* filter() const;
  Mesh* mesh() const;
  // World-space box of the mesh; empty at the object's position without a mesh.
  Bounds bounds() const;

  // Id of the combined batch that draws this renderer's triangles (0: drawn on its own).
  std::uint64_t batchId() const { return batchId_; }
  void SetBatchId(std::uint64_t id) { batchId_ = id; }

  // Every renderer that is enabled on an active object, of every engine, in enabling order.
  static const std::vector<MeshRenderer*>& Active();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Unlist();

  std::vector<std::shared_ptr<Material>> materials_;
  mutable Ref<MeshFilter> filter_;
  bool static_ = false;
  std::uint64_t batchId_ = 0;
  int listed_ = -1;  // index in Active()
  mutable unsigned boundsVersion_ = 0;
  mutable std::uint64_t boundsMesh_ = 0;
  mutable unsigned boundsMeshVersion_ = 0;
  mutable Bounds bounds_;
};

}  // namespace zeno
