#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/static_batcher.h"

namespace zeno {

// One draw call: an index range of a mesh (its sub-meshes laid out back to back) with a material.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1};
  int firstIndex = 0;
  int indexCount = 0;
  int queue = Material::QUEUE_GEOMETRY;
  bool backToFront = false;
  float depth = 0;  // distance ahead of the camera
};

// What one camera sees, culled and in drawing order: by render queue; opaque queues near to far,
// transparent ones (and blended materials) far to near.
class DrawList {
 public:
  // `curvature` is the world bend (see ShaderGlobals), which culling allows for.
  void Build(const Camera& camera, const std::vector<MeshRenderer*>& renderers, const StaticBatcher& batches,
             float curvature);
  const std::vector<DrawItem>& items() const { return items_; }
  int drawn() const { return drawn_; }
  int culled() const { return culled_; }

  // The first index of a sub-mesh in the mesh's combined index list.
  static int SubMeshStart(const Mesh& mesh, int subMesh);

 private:
  struct View {
    glm::vec3 position;
    glm::vec3 forward;
    glm::vec3 up;
    float curvature;
    int mask;
  };
  bool Visible(const Frustum& frustum, const View& view, const Bounds& box) const;
  void AddRenderer(const Frustum& frustum, const View& view, MeshRenderer& r, int onlySubMesh);
  void AddBatch(const Frustum& frustum, const View& view, const StaticBatcher::Batch& batch);
  void Push(const Mesh& mesh, const Material& material, const glm::mat4& model, int first, int count,
            const View& view, const Bounds& box);

  std::vector<DrawItem> items_;
  int drawn_ = 0;
  int culled_ = 0;
};

}  // namespace zeno
