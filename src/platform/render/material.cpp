/*
 * Answers what a draw asks of a material (queue, blending, tint, texture) from the shader choice,
 * the keyword set and a table of values keyed by property id. Names become ids through
 * ShaderProperty; the two common ids are looked up once and kept.
 */
#include "platform/render/material.h"

#include <atomic>

namespace zeno {
namespace {

std::uint64_t NextMaterialId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

int ColorId() {
  static const int id = ShaderProperty::ToId("_Color");
  return id;
}

int MainTexId() {
  static const int id = ShaderProperty::ToId("_MainTex");
  return id;
}

}  // namespace

Material::Material(Shader shader, std::string name)
    : id_(NextMaterialId()), name_(std::move(name)), shader_(shader) {}

Material::Material(const Material& other)
    : id_(NextMaterialId()),
      name_(other.name_),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      values_(other.values_),
      keywords_(other.keywords_) {}

// Any negative stored queue means "use the shader's". Keywords are not consulted, so a Simple
// material with TRANSPARENCY on still reports 2000 unless a queue was set.
int Material::renderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ == Shader::SimpleTransparent ? QUEUE_TRANSPARENT : QUEUE_GEOMETRY;
}

bool Material::blended() const {
  return shader_ == Shader::SimpleTransparent || IsKeywordEnabled("TRANSPARENCY");
}

Color Material::color() const {
  return values_.GetColor(ColorId(), Color::WHITE);
}
void Material::SetColor(const Color& color) {
  values_.SetColor(ColorId(), color);
}
const std::shared_ptr<Texture>& Material::mainTexture() const {
  return values_.GetTexture(MainTexId());
}
void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
  values_.SetTexture(MainTexId(), std::move(texture));
}

bool Material::HasProperty(std::string_view name) const {
  int id = ShaderProperty::ToId(name);
  return values_.HasFloat(id) || values_.HasVector(id) || values_.HasTexture(id);
}

// Finds first and erases by iterator, so no std::string is built; a keyword that is not on is
// ignored.
void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

}  // namespace zeno
