/*
 * Stores the vertex attributes and per-sub-mesh index lists, and derives bounds, normals and
 * merged geometry from them. Vertex setters raise only the mesh version, while changes to
 * triangles or index format raise the index version as well, so a backend can tell which data to
 * upload again. Setters do not check that the attributes agree in length; Validate does that once
 * the mesh is filled.
 */
#include "platform/render/mesh.h"

#include <fmt/format.h>

#include <atomic>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace zeno {
namespace {

// Ids start at 1, which leaves 0 free to mean "no mesh" in MeshRenderer::bounds. The atomic keeps
// them unique when meshes are made on several threads.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

const std::vector<std::uint32_t> NO_INDICES;

}  // namespace

Mesh::Mesh(std::string name) : id_(NextMeshId()), name_(std::move(name)) {}

Mesh::Mesh(const Mesh& other)
    : id_(NextMeshId()),
      name_(other.name_),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      indexFormat_(other.indexFormat_),
      dynamic_(other.dynamic_),
      oneSided_(other.oneSided_),
      bounds_(other.bounds_) {}

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
  positions_ = std::move(positions);
  Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
  uvs_ = std::move(uvs);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Touch();
}

// There is at least one sub-mesh, so counts of zero or less become 1. Shrinking drops the index
// lists past the new end.
void Mesh::SetSubMeshCount(int count) {
  subMeshes_.resize(static_cast<size_t>(count < 1 ? 1 : count));
  TouchIndices();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (subMesh < 0) return;
  if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  TouchIndices();
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size()) return NO_INDICES;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

int Mesh::indexCount() const {
  size_t count = 0;
  for (const auto& s : subMeshes_)
    count += s.size();
  return static_cast<int>(count);
}

void Mesh::SetIndexFormat(IndexFormat format) {
  indexFormat_ = format;
  TouchIndices();
}

// With exactly 65536 vertices the highest index is 65535, which still fits 16 bits; one more
// vertex forces 32-bit indices.
Mesh::IndexFormat Mesh::drawIndexFormat() const {
  if (positions_.size() > MAX_UINT16_VERTICES) return IndexFormat::UInt32;
  return indexFormat_;
}

// Does not raise the version, which MeshRenderer::bounds uses to decide whether its cached box is
// current. After SetPositions, call this before a renderer asks for its bounds.
void Mesh::RecalculateBounds() {
  if (positions_.empty()) {
    bounds_ = Bounds();
    return;
  }
  glm::vec3 lo = positions_[0];
  glm::vec3 hi = positions_[0];
  for (const glm::vec3& p : positions_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(positions_.size(), glm::vec3(0));
  for (const auto& indices : subMeshes_)
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // Triangles that name a missing vertex are skipped, as they would read and write past the
      // arrays.
      if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
      // The cross product is left unnormalised because its length is twice the triangle's area,
      // which gives the weighting: legs of 2 and 3 at a right angle add a vector of length 6.
      glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (glm::vec3& n : normals) {
    float length = glm::length(n);
    // Vertices without a usable triangle have a zero sum; they get an upward normal instead of a
    // division by zero.
    n = length > 0 ? n / length : glm::vec3(0, 1, 0);
  }
  normals_ = std::move(normals);
  Touch();
}

// Keeps one empty sub-mesh, as a new mesh has. The name, index format and the dynamic and
// one-sided flags survive.
void Mesh::Clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  subMeshes_.assign(1, {});
  bounds_ = Bounds();
  TouchIndices();
}

void Mesh::Append(const Mesh& other, const glm::mat4& matrix) {
  // Taken before any vertex is added: it is both the padding length for existing attributes and
  // the offset for the new indices.
  const size_t base = positions_.size();
  const size_t added = other.positions_.size();
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
  // (1,1,0) into (0.5,1,0) before normalising. The matrix must be invertible.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  // Attributes present on either side must stay one per vertex after the append.
  auto pad = [&](auto& mine, const auto& theirs, auto fill) {
    // An attribute neither mesh has stays empty. If 4 uncoloured vertices receive 3 coloured ones,
    // the result is 4 white entries followed by the 3 colours.
    if (mine.empty() && theirs.empty()) return;
    mine.resize(base, fill);
    if (theirs.size() == added)
      mine.insert(mine.end(), theirs.begin(), theirs.end());
    else
      mine.resize(base + added, fill);
  };
  for (const glm::vec3& p : other.positions_)
    positions_.push_back(glm::vec3(matrix * glm::vec4(p, 1)));
  std::vector<glm::vec3> theirNormals;
  theirNormals.reserve(other.normals_.size());
  for (const glm::vec3& n : other.normals_) {
    glm::vec3 t = normalMatrix * n;
    float length = glm::length(t);
    theirNormals.push_back(length > 0 ? t / length : glm::vec3(0, 1, 0));
  }
  pad(normals_, theirNormals, glm::vec3(0, 1, 0));
  pad(uvs_, other.uvs_, glm::vec2(0));
  pad(colors_, other.colors_, Color::WHITE);
  if (subMeshes_.size() < other.subMeshes_.size()) subMeshes_.resize(other.subMeshes_.size());
  // Indices are shifted past the vertices already here: with a base of 4, index 2 becomes 6.
  for (size_t s = 0; s < other.subMeshes_.size(); ++s)
    for (std::uint32_t index : other.subMeshes_[s])
      subMeshes_[s].push_back(static_cast<std::uint32_t>(base + index));
  RecalculateBounds();
  TouchIndices();
}

// Reports the first problem found. A mesh with no vertices and no indices passes.
std::string Mesh::Validate() const {
  const size_t n = positions_.size();
  if (!normals_.empty() && normals_.size() != n)
    return fmt::format("mesh \"{}\" has {} normals for {} vertices", name_, normals_.size(), n);
  if (!uvs_.empty() && uvs_.size() != n)
    return fmt::format("mesh \"{}\" has {} uvs for {} vertices", name_, uvs_.size(), n);
  if (!colors_.empty() && colors_.size() != n)
    return fmt::format("mesh \"{}\" has {} colours for {} vertices", name_, colors_.size(), n);
  for (size_t s = 0; s < subMeshes_.size(); ++s) {
    if (subMeshes_[s].size() % 3 != 0)
      return fmt::format("mesh \"{}\" sub-mesh {} has {} indices, not whole triangles", name_, s,
                         subMeshes_[s].size());
    for (std::uint32_t index : subMeshes_[s])
      if (index >= n) return fmt::format("mesh \"{}\" sub-mesh {} uses vertex {} of {}", name_, s, index, n);
  }
  return {};
}

}  // namespace zeno
