#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace zeno {

// Static mesh combining: the triangles of static renderers under a root that share a material and
// layer go into one mesh in the root's space. Each member keeps its index range and bounds, so
// switched-off members are skipped and runs of visible neighbours still draw in one call; members
// switched off when combined go after the shown ones, so they do not split those runs.
class StaticBatcher {
 public:
  struct Member {
    Ref<MeshRenderer> renderer;
    int subMesh = 0;
    int firstIndex = 0;
    int indexCount = 0;
    Bounds localBounds;  // in the root's space
  };
  struct Batch {
    std::uint64_t id = 0;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Ref<GameObject> root;
    int layer = 0;
    std::vector<Member> members;  // in index order, ranges back to back
  };
  // A piece of a batch to draw: consecutive visible members.
  struct Run {
    int firstIndex = 0;
    int indexCount = 0;
    int members = 0;
  };

  StaticBatcher() = default;
  StaticBatcher(const StaticBatcher&) = delete;
  StaticBatcher& operator=(const StaticBatcher&) = delete;
  ~StaticBatcher();

  // Returns the number of batches made. Renderers already in a batch, without a valid mesh or
  // material, or alone in their group are left as they are.
  int Combine(GameObject& root);
  // Drops batches whose root is gone and releases their living members.
  void Prune();
  void Clear();
  const std::vector<std::unique_ptr<Batch>>& batches() const { return batches_; }
  const Batch* Find(std::uint64_t id) const;

  // Whether a member is drawn by its batch now: alive, active and enabled, still showing the
  // batch's material. A member whose material was changed draws on its own instead.
  static bool DrawsInBatch(const Batch& batch, const Member& member);

 private:
  std::vector<std::unique_ptr<Batch>> batches_;
};

}  // namespace zeno
