/*
 * Looks values up by id in the map for their kind. A Get call covers an unset id with a fallback,
 * while a Find call returns an empty optional, so a caller can tell unset from a stored zero.
 */
#include "platform/render/shader_values.h"

namespace zeno {

float ShaderValues::GetFloat(int id, float fallback) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? fallback : it->second;
}

glm::vec4 ShaderValues::GetVector(int id, const glm::vec4& fallback) const {
  auto it = vectors_.find(id);
  return it == vectors_.end() ? fallback : it->second;
}

const std::shared_ptr<Texture>& ShaderValues::GetTexture(int id) const {
  // The function returns a reference, so an unset id needs an empty pointer that outlives the
  // call.
  static const std::shared_ptr<Texture> NONE;
  auto it = textures_.find(id);
  return it == textures_.end() ? NONE : it->second;
}

std::optional<float> ShaderValues::FindFloat(int id) const {
  auto it = floats_.find(id);
  if (it == floats_.end()) return std::nullopt;
  return it->second;
}

std::optional<glm::vec4> ShaderValues::FindVector(int id) const {
  auto it = vectors_.find(id);
  if (it == vectors_.end()) return std::nullopt;
  return it->second;
}

void ShaderValues::Clear() {
  floats_.clear();
  vectors_.clear();
  textures_.clear();
}

}  // namespace zeno
