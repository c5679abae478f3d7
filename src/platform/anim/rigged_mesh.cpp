#include "platform/anim/rigged_mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/anim/pose_detail.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {

void RiggedMesh::OnCreated() {
  stagger_ = PoseDetail::NextStagger();
  drawn_ = Service<FrameDrawing>().drawsFrames();
}

void RiggedMesh::OnLateFrame() {
  if (drawn_ && PoseDetail::Due(transform(), stagger_, pinnedDetail)) Repose();
}

glm::mat4 RiggedMesh::ToRoot(const Transform& bone) const {
  // Walk up through local matrices rather than world ones, so a rider far down a long track keeps
  // its precision.
  glm::mat4 matrix(1);
  for (const Transform* t = &bone; t && t != root_; t = t->parent()) {
    const glm::mat4 local = glm::translate(glm::mat4(1), t->localPosition()) *
                            glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1), t->localScale());
    matrix = local * matrix;
  }
  return matrix;
}

void RiggedMesh::Bind(std::vector<Part> parts, float reach, Transform* rigRoot) {
  root_ = rigRoot ? rigRoot : &transform();
  parts_ = std::move(parts);
  placed_.assign(parts_.size(), glm::mat4(0));
  mesh_ = std::make_shared<Mesh>(gameObject().name());
  mesh_->MarkDynamic();
  std::vector<std::uint32_t> indices;
  std::vector<Color> colors;
  std::vector<glm::vec3> positions;
  for (const Part& part : parts_) {
    if (!part.mesh) continue;
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), part.mesh->positions().begin(), part.mesh->positions().end());
    if (part.mesh->colors().empty())
      colors.insert(colors.end(), part.mesh->positions().size(), Color::WHITE);
    else
      colors.insert(colors.end(), part.mesh->colors().begin(), part.mesh->colors().end());
    for (std::uint32_t index : part.mesh->triangles())
      indices.push_back(base + index);
  }
  mesh_->SetPositions(positions);
  mesh_->SetNormals(std::vector<glm::vec3>(positions.size(), glm::vec3(0, 1, 0)));
  mesh_->SetColors(std::move(colors));
  mesh_->SetTriangles(std::move(indices));
  if (positions.size() >= Mesh::MAX_UINT16_VERTICES) mesh_->SetIndexFormat(Mesh::IndexFormat::UInt32);
  // Where no frame is drawn nobody sees the mesh: its parts stay as modelled, unposed. (Bind runs
  // while the object is built, before OnCreated notes whether frames are drawn.)
  if (Service<FrameDrawing>().drawsFrames()) Repose();
  // The culling box is set once from the rest pose and its reach; swinging limbs stay inside it.
  mesh_->RecalculateBounds();
  Bounds box = mesh_->bounds();
  box.extents += glm::vec3(reach);
  mesh_->SetBounds(box);
  if (auto* filter = gameObject().GetComponent<MeshFilter>()) filter->SetMesh(mesh_);
}

void RiggedMesh::Repose() {
  if (!mesh_) return;
  bool moved = false;
  const glm::mat4 fromRoot = root_ == &transform() ? glm::mat4(1) : glm::inverse(ToRoot(transform()));
  std::vector<glm::mat4> now(parts_.size());
  for (size_t i = 0; i < parts_.size(); ++i) {
    now[i] = fromRoot * (parts_[i].bone ? ToRoot(*parts_[i].bone) : glm::mat4(1));
    moved = moved || now[i] != placed_[i];
  }
  if (!moved) return;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  positions.reserve(static_cast<size_t>(mesh_->vertexCount()));
  normals.reserve(static_cast<size_t>(mesh_->vertexCount()));
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Mesh* part = parts_[i].mesh.get();
    if (!part) continue;
    const glm::mat4& m = now[i];
    const glm::mat3 turn = glm::inverseTranspose(glm::mat3(m));
    const auto& ps = part->positions();
    const auto& ns = part->normals();
    for (size_t v = 0; v < ps.size(); ++v) {
      positions.push_back(glm::vec3(m * glm::vec4(ps[v], 1)));
      normals.push_back(v < ns.size() ? glm::normalize(turn * ns[v]) : glm::vec3(0, 1, 0));
    }
  }
  // One-sided parts stay so laid out together, unless a bone mirrors one and turns its faces round.
  bool oneSided = true;
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].mesh && (!parts_[i].mesh->oneSided() || glm::determinant(glm::mat3(now[i])) < 0))
      oneSided = false;
  mesh_->SetOneSided(oneSided);
  placed_ = std::move(now);
  mesh_->SetPositions(std::move(positions));
  mesh_->SetNormals(std::move(normals));
}

}  // namespace zeno
