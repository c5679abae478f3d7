#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>

#include "platform/render/gpu_resource.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace zeno::gl {

// Shared with every GL object a renderer made: cleared when the renderer (and its context) goes,
// so objects freed later do not delete names in some other context.
struct ContextToken {
  std::uint64_t serial = 0;
  bool alive = true;
};

// A mesh's vertex array, interleaved vertex buffer and index buffer (sub-meshes back to back).
class GlMesh final : public GpuResource {
 public:
  explicit GlMesh(std::shared_ptr<ContextToken> token);
  ~GlMesh() override;
  // Uploads the mesh; false (the mesh is not drawn) when it is malformed.
  bool Upload(const Mesh& mesh);

  GLuint vao = 0;
  GLenum indexType = GL_UNSIGNED_SHORT;
  bool valid = false;

 private:
  std::shared_ptr<ContextToken> token_;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  size_t vboBytes_ = 0;
  size_t iboBytes_ = 0;
  // The mesh's indices last uploaded (Mesh::indicesVersion); 0 before the first upload.
  unsigned indicesVersion_ = 0;
};

class GlTexture final : public GpuResource {
 public:
  explicit GlTexture(std::shared_ptr<ContextToken> token);
  ~GlTexture() override;
  void Upload(const Texture& texture);

  GLuint name = 0;

 private:
  std::shared_ptr<ContextToken> token_;
};

// The backend objects of a mesh or texture, made or refreshed on demand. Null when the mesh
// cannot be drawn (its problem is logged once per version).
GlMesh* Prepare(const Mesh& mesh, const std::shared_ptr<ContextToken>& token);
GlTexture* Prepare(const Texture& texture, const std::shared_ptr<ContextToken>& token);

}  // namespace zeno::gl
