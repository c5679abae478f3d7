/*
 * Bakes static renderers into shared meshes and tracks which renderer belongs to which batch.
 * Combine first prunes, then sorts eligible submeshes into groups by material id and layer, and
 * turns each group into one mesh whose members remember their index ranges. The batch id set on a
 * renderer links the two sides: it stops a second Combine from taking the renderer again, and
 * Prune, Clear and the destructor set it back to 0 when the batch goes.
 */
#include "platform/render/static_batcher.h"

#include <algorithm>
#include <atomic>
#include <glm/matrix.hpp>
#include <map>
#include <utility>

#include "platform/log/log.h"

namespace zeno {
namespace {

// Ids start at 1 because 0 on a renderer means it is in no batch.
std::uint64_t NextBatchId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

struct Entry {
  MeshRenderer* renderer;
  int subMesh;
};

// Copies all vertices of the source mesh but the triangles of just one submesh. The vertex arrays
// grow in step, with defaults where the source lacks a matching array, so one index fits them all.
void AppendEntry(std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals,
                 std::vector<glm::vec2>& uvs, std::vector<Color>& colors, std::vector<std::uint32_t>& indices,
                 const Mesh& source, int subMesh, const glm::mat4& matrix) {
  // Source indices count from 0 and must be shifted past the vertices already present: after a
  // 24-vertex entry, index 5 becomes 29.
  const auto base = static_cast<std::uint32_t>(positions.size());
  // The inverse transpose keeps normals at right angles to their surface under uneven scaling,
  // where the plain matrix would tilt them.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  const size_t n = source.positions().size();
  for (size_t i = 0; i < n; ++i) {
    positions.push_back(glm::vec3(matrix * glm::vec4(source.positions()[i], 1)));
    glm::vec3 normal = source.normals().size() == n ? normalMatrix * source.normals()[i] : glm::vec3(0, 1, 0);
    float length = glm::length(normal);
    // A zero-length normal cannot be normalised, so it falls back to up.
    normals.push_back(length > 0 ? normal / length : glm::vec3(0, 1, 0));
    uvs.push_back(source.uvs().size() == n ? source.uvs()[i] : glm::vec2(0));
    colors.push_back(source.colors().size() == n ? source.colors()[i] : Color::WHITE);
  }
  const std::vector<std::uint32_t>& triangles = source.triangles(subMesh);
  // A mirroring matrix turns the faces' winding round; turning each triangle back keeps a one-sided
  // mesh one-sided in the batch.
  const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
  // Triangle 0, 1, 2 goes in as 0, 2, 1 when mirrored. One or two leftover indices at the end are
  // dropped.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    indices.push_back(base + triangles[i]);
    indices.push_back(base + triangles[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + triangles[mirrored ? i + 1 : i + 2]);
  }
}

}  // namespace

StaticBatcher::~StaticBatcher() {
  Clear();
}

int StaticBatcher::Combine(GameObject& root) {
  // Pruning first sets the survivors of dropped batches back to id 0, so they can be combined
  // again in this same call.
  Prune();
  // The vector keeps groups in the order they are first met, and groupIndex only finds a group's
  // place in it.
  std::vector<std::pair<std::pair<std::uint64_t, int>, std::vector<Entry>>> groups;
  std::map<std::pair<std::uint64_t, int>, size_t> groupIndex;
  std::map<std::uint64_t, std::shared_ptr<Material>> materials;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->isStatic() || r->batchId() != 0 || r->gameObject().destroying()) continue;
    Mesh* mesh = r->mesh();
    if (!mesh || mesh->vertexCount() == 0) continue;
    if (std::string why = mesh->Validate(); !why.empty()) {
      log::Error("Not combining \"{}\": {}", r->gameObject().name(), why);
      continue;
    }
    std::vector<Entry> entries;
    bool complete = true;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      if (mesh->triangles(s).empty()) continue;
      // An empty submesh needs no material, but one with triangles and no material keeps the whole
      // renderer out.
      if (!r->MaterialFor(s)) complete = false;
      entries.push_back({r, s});
    }
    // A renderer is drawn either wholly by batches or wholly on its own.
    if (!complete || entries.empty()) continue;
    for (const Entry& e : entries) {
      // Submeshes beyond the last material share it: with 2 materials, submesh 3 picks index 1.
      size_t pick = std::min<size_t>(static_cast<size_t>(e.subMesh), r->sharedMaterials().size() - 1);
      const std::shared_ptr<Material>& material = r->sharedMaterials()[pick];
      auto key = std::make_pair(material->id(), r->gameObject().layer());
      materials[material->id()] = material;
      auto [it, added] = groupIndex.emplace(key, groups.size());
      if (added) groups.push_back({key, {}});
      groups[it->second].second.push_back(e);
    }
  }

  // Vertices are baked relative to the root as it stands now. Moving a member afterwards does not
  // move its baked copy.
  glm::mat4 rootInverse = glm::inverse(root.transform().localToWorldMatrix());
  int made = 0;
  for (auto& [key, entries] : groups) {
    // What is shown now first, hidden alternatives (a piece's other lane look, say) after it: the
    // shown members of neighbouring pieces then lie back to back and draw as one run, rather than
    // one call each between the hidden ones. Whole pieces may be hidden until the race reaches
    // them, so "shown" is the renderer's own switch and its object's, not its ancestors'.
    std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) {
      return e.renderer->enabled() && e.renderer->gameObject().activeSelf();
    });
    auto batch = std::make_unique<Batch>();
    batch->id = NextBatchId();
    batch->material = materials[key.first];
    batch->root.Reset(&root);
    batch->layer = key.second;
    batch->mesh = std::make_shared<Mesh>("Combined " + batch->material->name());
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    bool oneSided = true;
    for (const Entry& e : entries) {
      // One two-sided member makes the whole batch two-sided, as its back faces would otherwise be
      // lost.
      oneSided = oneSided && e.renderer->mesh()->oneSided();
      glm::mat4 matrix = rootInverse * e.renderer->transform().localToWorldMatrix();
      Member member;
      member.renderer.Reset(e.renderer);
      member.subMesh = e.subMesh;
      // The range is measured around AppendEntry: if 36 indices are present and 12 are added,
      // firstIndex is 36 and indexCount 12.
      member.firstIndex = static_cast<int>(indices.size());
      AppendEntry(positions, normals, uvs, colors, indices, *e.renderer->mesh(), e.subMesh, matrix);
      member.indexCount = static_cast<int>(indices.size()) - member.firstIndex;
      member.localBounds = e.renderer->mesh()->bounds().Transformed(matrix);
      batch->members.push_back(member);
      // A renderer whose submeshes fall into several batches keeps the id of the first one made.
      if (e.renderer->batchId() == 0) e.renderer->SetBatchId(batch->id);
    }
    // The count has to be read before positions is moved into the mesh.
    bool wide = positions.size() > Mesh::MAX_UINT16_VERTICES;
    batch->mesh->SetPositions(std::move(positions));
    batch->mesh->SetNormals(std::move(normals));
    batch->mesh->SetUvs(std::move(uvs));
    batch->mesh->SetColors(std::move(colors));
    batch->mesh->SetTriangles(std::move(indices));
    batch->mesh->SetIndexFormat(wide ? Mesh::IndexFormat::UInt32 : Mesh::IndexFormat::UInt16);
    batch->mesh->RecalculateBounds();
    batch->mesh->SetOneSided(oneSided);
    batches_.push_back(std::move(batch));
    ++made;
  }
  return made;
}

// A batch stays while its root and at least one member live. Dead members of a kept batch remain
// listed, since their triangles are still in the mesh.
void StaticBatcher::Prune() {
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& b = **it;
    bool anyAlive = false;
    for (const Member& m : b.members)
      anyAlive = anyAlive || m.renderer;
    if (b.root && anyAlive) {
      ++it;
      continue;
    }
    // Survivors must lose the id before the batch is erased, or they would point to a batch that
    // Find no longer knows.
    for (Member& m : b.members)
      if (MeshRenderer* r = m.renderer.get()) r->SetBatchId(0);
    it = batches_.erase(it);
  }
}

void StaticBatcher::Clear() {
  for (auto& b : batches_)
    for (Member& m : b->members)
      if (MeshRenderer* r = m.renderer.get()) r->SetBatchId(0);
  batches_.clear();
}

const StaticBatcher::Batch* StaticBatcher::Find(std::uint64_t id) const {
  for (const auto& b : batches_)
    if (b->id == id) return b.get();
  return nullptr;
}

bool StaticBatcher::DrawsInBatch(const Batch& batch, const Member& member) {
  MeshRenderer* r = member.renderer.get();
  // Materials are compared by pointer, so an equal copy counts as a different one.
  return r && r->isActiveAndEnabled() && r->MaterialFor(member.subMesh) == batch.material.get();
}

}  // namespace zeno
