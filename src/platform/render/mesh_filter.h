#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace zeno {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  Mesh* mesh() const { return mesh_.get(); }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  // A lighter stand-in drawn from `fromDistance` ahead of the camera on, where the full mesh's fine
  // detail is smaller than a pixel: the vertex stage then pays for what can be seen. It draws with
  // the same materials; the culling box stays the full mesh's.
  void SetFarMesh(std::shared_ptr<Mesh> mesh, float fromDistance) {
    farMesh_ = std::move(mesh);
    farDistance_ = fromDistance;
  }
  Mesh* farMesh() const { return farMesh_.get(); }
  float farDistance() const { return farDistance_; }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Mesh> farMesh_;
  float farDistance_ = 0;
};

}  // namespace zeno
