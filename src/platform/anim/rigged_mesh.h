#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "platform/anim/pose_detail.h"
#include "platform/scene/component.h"

namespace zeno {

class Mesh;
class MeshFilter;
class Transform;

// One mesh whose parts follow bones: each part is modelled in its bone's space and, every drawn
// frame the bones moved, the whole mesh is laid out again in this object's space. A jointed rider
// or a vehicle with turning wheels draws in one call this way instead of one per part. Needs a
// MeshFilter on its object; Bind gives it the mesh it fills.
class RiggedMesh : public Component {
 public:
  // The level of detail it is posed at, when pinned (PoseDetail); automatic by default.
  int pinnedDetail = PoseDetail::AUTOMATIC;
  struct Part {
    Transform* bone = nullptr;
    std::shared_ptr<const Mesh> mesh;
  };

  // The bones must lie beneath `rigRoot` (this object when null), which must hold this object too.
  // `reach` grows the culling box beyond the rest pose, for limbs that swing out.
  void Bind(std::vector<Part> parts, float reach, Transform* rigRoot = nullptr);
  // Lays the mesh out for the bones as they are now; nothing changes while they stay put.
  void Repose();
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

 protected:
  void OnCreated() override;
  void OnLateFrame() override;

 private:
  glm::mat4 ToRoot(const Transform& bone) const;

  std::vector<Part> parts_;
  std::vector<glm::mat4> placed_;
  std::shared_ptr<Mesh> mesh_;
  Transform* root_ = nullptr;
  std::uint32_t stagger_ = 0;
  bool drawn_ = true;
};

}  // namespace zeno
