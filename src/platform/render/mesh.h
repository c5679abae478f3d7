#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/color.h"
#include "platform/render/gpu_resource.h"

namespace zeno {

// Triangle geometry: per-vertex positions, normals, texture coordinates and colours, and one index
// list per sub-mesh (a renderer draws sub-mesh i with its material i). Shared between renderers
// through std::shared_ptr; every change bumps version() so a backend re-uploads it.
class Mesh {
 public:
  enum class IndexFormat { UInt16, UInt32 };
  static constexpr std::uint32_t MAX_UINT16_VERTICES = 65536;

  explicit Mesh(std::string name = "Mesh");
  // A copy has its own identity and no backend data.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  std::uint64_t id() const { return id_; }
  unsigned version() const { return version_; }
  // Bumped only when the triangles or their index format change: a backend re-uploads the indices
  // of a mesh whose vertices alone move (a posed rider) only then.
  unsigned indicesVersion() const { return indicesVersion_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uvs() const { return uvs_; }
  const std::vector<Color>& colors() const { return colors_; }
  int vertexCount() const { return static_cast<int>(positions_.size()); }
  // Optional attributes are either empty or hold one entry per vertex.
  void SetPositions(std::vector<glm::vec3> positions);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUvs(std::vector<glm::vec2> uvs);
  void SetColors(std::vector<Color> colors);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  // Three indices per triangle. Grows the sub-mesh list when `subMesh` is beyond it.
  void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
  int indexCount() const;

  IndexFormat indexFormat() const { return indexFormat_; }
  void SetIndexFormat(IndexFormat format);
  // The format a backend must use: 16-bit indices cannot address more than 65536 vertices, so such
  // a mesh is drawn with 32-bit indices whatever was asked.
  IndexFormat drawIndexFormat() const;

  // Closed, and every triangle (a, b, c) wound so that cross(b - a, c - a) points out of it, as the
  // primitives and the low-poly shapes are: the faces turned away from the viewer are always
  // hidden behind the others, so an opaque draw may skip them before they cost the rasteriser
  // anything. Append keeps the winding unless its matrix mirrors.
  void SetOneSided(bool oneSided) { oneSided_ = oneSided; }
  bool oneSided() const { return oneSided_; }

  // Dynamic meshes change often; backends keep them in streaming buffers.
  void MarkDynamic() { dynamic_ = true; }
  bool dynamic() const { return dynamic_; }

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  // Smooth normals from the triangles, weighted by triangle area.
  void RecalculateNormals();
  void Clear();
  // Appends another mesh's vertices and each of its sub-meshes' triangles (transformed by `matrix`).
  void Append(const Mesh& other, const glm::mat4& matrix);

  // Empty when the mesh can be drawn, else why not (an index beyond the vertices, a short attribute).
  std::string Validate() const;

  // Backend slot. Mutable: uploading does not change the mesh.
  GpuResource* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

 private:
  void Touch() { ++version_; }
  void TouchIndices() {
    ++indicesVersion_;
    Touch();
  }

  std::uint64_t id_;
  unsigned version_ = 1;
  unsigned indicesVersion_ = 1;
  std::string name_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::vector<std::uint32_t>> subMeshes_{1};
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  bool dynamic_ = false;
  bool oneSided_ = false;
  Bounds bounds_;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace zeno
