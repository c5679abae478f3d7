/*
 * Stores values in three maps by kind, where a later set for the same id replaces the earlier one.
 * Colours have no map of their own: they are converted and share the vector map, so a colour and a
 * vector set under one id overwrite each other. The kinds are otherwise separate, and one id may
 * hold a float, a vector and a texture at once.
 */
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/color.h"
#include "platform/render/shader_property.h"
#include "platform/render/texture.h"

namespace zeno {

// Named values a shader reads: floats, colours, vectors and textures, keyed by ShaderProperty id.
// Used by materials (per material) and ShaderGlobals (for every draw).
class ShaderValues {
 public:
  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetColor(int id, const Color& value) { vectors_[id] = value.ToVec4(); }
  void SetVector(int id, const glm::vec4& value) { vectors_[id] = value; }
  // The fourth component is filled with 0.
  void SetVector(int id, const glm::vec3& value) { vectors_[id] = glm::vec4(value, 0); }
  // A null texture still makes an entry, so HasTexture then answers true.
  void SetTexture(int id, std::shared_ptr<Texture> value) { textures_[id] = std::move(value); }

  float GetFloat(int id, float fallback = 0) const;
  Color GetColor(int id, const Color& fallback = Color::CLEAR) const {
    return Color(GetVector(id, fallback.ToVec4()));
  }
  glm::vec4 GetVector(int id, const glm::vec4& fallback = glm::vec4(0)) const;
  const std::shared_ptr<Texture>& GetTexture(int id) const;
  std::optional<float> FindFloat(int id) const;
  std::optional<glm::vec4> FindVector(int id) const;

  bool HasFloat(int id) const { return floats_.count(id) > 0; }
  bool HasVector(int id) const { return vectors_.count(id) > 0; }
  bool HasTexture(int id) const { return textures_.count(id) > 0; }
  void Clear();

 private:
  std::map<int, float> floats_;
  std::map<int, glm::vec4> vectors_;
  std::map<int, std::shared_ptr<Texture>> textures_;
};

}  // namespace zeno
