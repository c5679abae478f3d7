#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/color.h"
#include "platform/render/shader_values.h"
#include "platform/render/texture.h"

namespace zeno {

// How a surface is drawn: a shader choice plus named values ("_Color", "_MainTex", ...), keywords
// and a render queue. Renderers share materials through std::shared_ptr, so changing one changes
// every renderer that uses it; copy it (std::make_shared<Material>(*other)) for a private one.
//
// Values the built-in shaders read: "_Color" (tint, default white), "_MainTex" (texture, default
// none), "_Visibility" (multiplies alpha, default 1), "_Grayscale" (0..1 desaturation while the
// keyword "GRAYSCALE" is on). The keyword "TRANSPARENCY" blends a `Simple` material like a
// transparent one.
class Material {
 public:
  enum class Shader {
    Simple,             // lit, vertex colour x "_Color" x "_MainTex", fogged, curved world
    SimpleTransparent,  // the same, alpha-blended, drawn after opaque geometry back to front
    WhiteFlash,         // flat "_Color" (white by default), unlit: hit flashes
  };
  static constexpr int QUEUE_BACKGROUND = 1000;
  static constexpr int QUEUE_GEOMETRY = 2000;
  static constexpr int QUEUE_TRANSPARENT = 3000;
  static constexpr int QUEUE_OVERLAY = 4000;
  // Queues above this are sorted back to front like transparent ones.
  static constexpr int QUEUE_LAST_OPAQUE = 2500;

  explicit Material(Shader shader = Shader::Simple, std::string name = "Material");
  // A copy has its own identity, so it batches and changes apart from the original.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Shader shader() const { return shader_; }
  void SetShader(Shader shader) { shader_ = shader; }

  // The queue set with SetRenderQueue, else the shader's own (transparent 3000, others 2000).
  int renderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  // Back to the shader's queue.
  void ResetRenderQueue() { renderQueue_ = -1; }
  // Blended with what is behind it (the transparent shader or the "TRANSPARENCY" keyword).
  bool blended() const;

  Color color() const;
  void SetColor(const Color& color);
  const std::shared_ptr<Texture>& mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);

  void SetFloat(std::string_view name, float value) { values_.SetFloat(ShaderProperty::ToId(name), value); }
  void SetFloat(int id, float value) { values_.SetFloat(id, value); }
  float GetFloat(std::string_view name, float fallback = 0) const {
    return values_.GetFloat(ShaderProperty::ToId(name), fallback);
  }
  float GetFloat(int id, float fallback = 0) const { return values_.GetFloat(id, fallback); }
  void SetColor(std::string_view name, const Color& value) {
    values_.SetColor(ShaderProperty::ToId(name), value);
  }
  void SetColor(int id, const Color& value) { values_.SetColor(id, value); }
  Color GetColor(std::string_view name, const Color& fallback = Color::WHITE) const {
    return values_.GetColor(ShaderProperty::ToId(name), fallback);
  }
  Color GetColor(int id, const Color& fallback = Color::WHITE) const {
    return values_.GetColor(id, fallback);
  }
  void SetVector(std::string_view name, const glm::vec4& value) {
    values_.SetVector(ShaderProperty::ToId(name), value);
  }
  glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0)) const {
    return values_.GetVector(ShaderProperty::ToId(name), fallback);
  }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    values_.SetTexture(ShaderProperty::ToId(name), std::move(value));
  }
  const std::shared_ptr<Texture>& GetTexture(std::string_view name) const {
    return values_.GetTexture(ShaderProperty::ToId(name));
  }
  // True once a float, colour, vector or texture of that name was set on this material.
  bool HasProperty(std::string_view name) const;
  const ShaderValues& values() const { return values_; }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

 private:
  std::uint64_t id_;
  std::string name_;
  Shader shader_;
  int renderQueue_ = -1;
  ShaderValues values_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace zeno
