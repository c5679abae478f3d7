/*
 * Turns meshes and textures into OpenGL objects and keeps them up to date. A Prepare call takes
 * the object attached to the asset, replaces it when it is absent or belongs to another context,
 * and uploads only when the version numbers differ. Each object holds its context's token: the
 * serial tells whose object it is, and the alive flag decides whether its destructor may delete GL
 * names. The context must be current for the calls that reach GL.
 */
#include "platform/backends/gl/gl_resources.h"

#include <cstring>
#include <vector>

#include "platform/log/log.h"

namespace zeno::gl {
namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];
};
// 12 + 12 + 8 + 4 bytes with no padding; the vertex array's stride and offsets rest on this
// layout.
static_assert(sizeof(PackedVertex) == 36);

// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Clamping comes first, since casting
// an out-of-range float is undefined.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

// Re-specifies a buffer when it must grow, else overwrites it in place.
void Fill(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes, bool dynamic) {
  glBindBuffer(target, buffer);
  // Static data gets new storage every time, even when it would fit. A dynamic buffer of 3600
  // bytes given 1800 overwrites its first half and keeps its capacity at 3600.
  if (bytes > capacity || !dynamic) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    capacity = bytes;
  } else if (bytes > 0) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
}

}  // namespace

// The base is initialised before token_, so the serial is read before the token is moved from.
GlMesh::GlMesh(std::shared_ptr<ContextToken> token) : GpuResource(token->serial), token_(std::move(token)) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, so the array must already be bound. The GL_ARRAY_BUFFER
  // binding is not recorded; each glVertexAttribPointer call captures it instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  if (!token_->alive) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

bool GlMesh::Upload(const Mesh& mesh) {
  // Recorded before validation, so a malformed mesh is not checked and logged again until it
  // changes.
  version = mesh.version();
  if (std::string why = mesh.Validate(); !why.empty()) {
    log::Error("Mesh not drawn: {}", why);
    valid = false;
    return false;
  }
  const size_t n = mesh.positions().size();
  // A dynamic mesh (a posed rider) is uploaded every frame: its packing buffer is kept between them.
  static std::vector<PackedVertex> streamed;
  std::vector<PackedVertex> once;
  std::vector<PackedVertex>& vertices = mesh.dynamic() ? streamed : once;
  // The kept buffer may still hold another mesh's vertices; the loop below writes every field, so
  // none of them leak through.
  vertices.resize(n);
  // A stream whose length differs from the positions is ignored as a whole, and its default is
  // used: normal up, uv zero or white.
  const bool hasNormals = mesh.normals().size() == n;
  const bool hasUvs = mesh.uvs().size() == n;
  const bool hasColors = mesh.colors().size() == n;
  for (size_t i = 0; i < n; ++i) {
    PackedVertex& v = vertices[i];
    std::memcpy(v.position, &mesh.positions()[i], sizeof(v.position));
    glm::vec3 normal = hasNormals ? mesh.normals()[i] : glm::vec3(0, 1, 0);
    std::memcpy(v.normal, &normal, sizeof(v.normal));
    glm::vec2 uv = hasUvs ? mesh.uvs()[i] : glm::vec2(0);
    std::memcpy(v.uv, &uv, sizeof(v.uv));
    Color c = hasColors ? mesh.colors()[i] : Color::WHITE;
    v.color[0] = Byte(c.r);
    v.color[1] = Byte(c.g);
    v.color[2] = Byte(c.b);
    v.color[3] = Byte(c.a);
  }
  glBindVertexArray(0);
  Fill(GL_ARRAY_BUFFER, vbo_, vboBytes_, vertices.data(), vertices.size() * sizeof(PackedVertex),
       mesh.dynamic());

  const bool wide = mesh.drawIndexFormat() == Mesh::IndexFormat::UInt32;
  const GLenum type = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  // A posed mesh whose triangles stay the same stops here. The index type is compared too, because
  // a change of width needs a new buffer even for equal indices. Setting valid again clears an
  // earlier failure.
  if (mesh.indicesVersion() == indicesVersion_ && type == indexType) {
    valid = true;
    return true;
  }
  indicesVersion_ = mesh.indicesVersion();
  indexType = type;
  std::vector<std::uint32_t> wideIndices;
  std::vector<std::uint16_t> narrowIndices;
  for (int s = 0; s < mesh.subMeshCount(); ++s)
    for (std::uint32_t index : mesh.triangles(s)) {
      if (wide)
        wideIndices.push_back(index);
      else
        narrowIndices.push_back(static_cast<std::uint16_t>(index));
    }
  // Binding an index buffer alters whichever vertex array is bound, so this mesh's own must be.
  glBindVertexArray(vao);
  if (wide)
    Fill(GL_ELEMENT_ARRAY_BUFFER, ibo_, iboBytes_, wideIndices.data(), wideIndices.size() * 4,
         mesh.dynamic());
  else
    Fill(GL_ELEMENT_ARRAY_BUFFER, ibo_, iboBytes_, narrowIndices.data(), narrowIndices.size() * 2,
         mesh.dynamic());
  glBindVertexArray(0);
  valid = true;
  return true;
}

GlTexture::GlTexture(std::shared_ptr<ContextToken> token)
    : GpuResource(token->serial), token_(std::move(token)) {
  glGenTextures(1, &name);
}

GlTexture::~GlTexture() {
  if (token_->alive) glDeleteTextures(1, &name);
}

void GlTexture::Upload(const Texture& texture) {
  version = texture.version();
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows are tightly packed. With the default alignment of 4, GL would step 8 bytes per row
  // through an Alpha8 texture 5 pixels wide.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = texture.format() == Texture::Format::Alpha8;
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0,
               alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
  GLint filter = texture.filter() == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = texture.wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Only level 0 exists, and the default minifying filter expects mipmaps, which would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GlMesh* Prepare(const Mesh& mesh, const std::shared_ptr<ContextToken>& token) {
  auto* gpu = dynamic_cast<GlMesh*>(mesh.gpu());
  // The cast also gives null for an object of another type, which is then replaced.
  if (!gpu || gpu->owner != token->serial) {
    mesh.SetGpu(std::make_unique<GlMesh>(token));
    gpu = static_cast<GlMesh*>(mesh.gpu());
    gpu->version = 0;
  }
  if (gpu->version != mesh.version()) gpu->Upload(mesh);
  // A malformed mesh keeps its object with a matching version, so later calls return null without
  // another upload.
  return gpu->valid ? gpu : nullptr;
}

GlTexture* Prepare(const Texture& texture, const std::shared_ptr<ContextToken>& token) {
  auto* gpu = dynamic_cast<GlTexture*>(texture.gpu());
  if (!gpu || gpu->owner != token->serial) {
    texture.SetGpu(std::make_unique<GlTexture>(token));
    gpu = static_cast<GlTexture*>(texture.gpu());
    gpu->version = 0;
  }
  if (gpu->version != texture.version()) gpu->Upload(texture);
  return gpu;
}

}  // namespace zeno::gl
