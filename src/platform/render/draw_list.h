#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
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
  // Lies outside the tunnel the camera is in: drawn only within DrawList::window().
  bool clipped = false;
  // An opaque one-sided mesh (Mesh::oneSided): its faces turned away may be skipped; `mirrored`
  // when the model matrix turns its winding around.
  bool cullBack = false;
  bool mirrored = false;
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
  // While the camera sits in a tunnel (Camera::enclosure) that fits the view: the pixels (x, y,
  // width, height from the bottom left of the screen) that the tunnel's far opening can show, where
  // the items wholly outside the tunnel are drawn. Those that fall wholly elsewhere are culled.
  const std::optional<glm::ivec4>& window() const { return window_; }
  // Whether nothing but the window can show the sky: the walls hide it everywhere else.
  bool skyInWindow() const { return skyInWindow_; }

  // The first index of a sub-mesh in the mesh's combined index list.
  static int SubMeshStart(const Mesh& mesh, int subMesh);

 private:
  struct View {
    glm::vec3 position;
    glm::vec3 forward;
    glm::vec3 up;
    float curvature;
    int mask;
    glm::mat4 viewProjection;
    glm::vec4 viewport;  // x, y, width, height in pixels
  };
  // The box grown by the most the curved world bends anything in it.
  static Bounds Bent(const View& view, const Bounds& box);
  bool Visible(const Frustum& frustum, const View& view, const Bounds& box) const;
  // Whether `box` lies wholly outside the tunnel the camera is in, seen only through the window.
  bool OutsideTube(const Bounds& box) const;
  // Whether something outside the tunnel in `box` may show through its window.
  bool InWindow(const View& view, const Bounds& box) const;
  void FindWindow(const Camera& camera, const View& view);
  void AddRenderer(const Frustum& frustum, const View& view, MeshRenderer& r, int onlySubMesh);
  void AddBatch(const Frustum& frustum, const View& view, const StaticBatcher::Batch& batch);
  void Push(const Mesh& mesh, const Material& material, const glm::mat4& model, int first, int count,
            const View& view, const Bounds& box, bool clipped);

  std::vector<DrawItem> items_;
  int drawn_ = 0;
  int culled_ = 0;
  std::optional<glm::ivec4> window_;
  const Camera::Tube* tube_ = nullptr;
  bool skyInWindow_ = false;
};

}  // namespace zeno
