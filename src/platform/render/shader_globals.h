#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "platform/render/color.h"
#include "platform/render/shader_values.h"
#include "platform/render/texture.h"

namespace zeno {

// Values every shader sees, set by name or id from anywhere (the sky asset, the curved-world
// setting, the game camera). Unset values read as the defaults below.
//
// Names the built-in shaders read:
//   "_SkyTopColor", "_SkyBottomColor" (colours), "_SkyTexture" (texture, tints the sky),
//   "_UseSkyFading" (1: distant geometry fades into the sky between "_FogStart" and "_FogEnd"),
//   "_WorldCurvature" (the world bends down by curvature x squared distance ahead of the camera),
//   "_LightDirection" (vector the light travels along), "_LightColor", "_AmbientColor".
class ShaderGlobals {
 public:
  static constexpr Color DEFAULT_SKY_TOP{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color DEFAULT_SKY_BOTTOM{0, 0, 0, 1};
  static constexpr float DEFAULT_FOG_START = 200;
  static constexpr float DEFAULT_FOG_END = 300;
  // A sun high behind the camera's left shoulder. Ambient and sun together stay below 1 on a floor
  // facing up, so pale tracks keep their checks and stand apart from a pale sky instead of burning
  // out to white; walls and ceilings in the sun's shade still read at half brightness.
  static constexpr Color DEFAULT_LIGHT_COLOR{0.5f, 0.5f, 0.47f, 1};
  static constexpr Color DEFAULT_AMBIENT_COLOR{0.5f, 0.5f, 0.55f, 1};
  static constexpr glm::vec3 DEFAULT_LIGHT_DIRECTION{0.3f, -0.85f, 0.45f};

  static void SetFloat(std::string_view name, float value) { SetFloat(ShaderProperty::ToId(name), value); }
  static void SetColor(std::string_view name, const Color& value) {
    SetColor(ShaderProperty::ToId(name), value);
  }
  static void SetVector(std::string_view name, const glm::vec4& value) {
    SetVector(ShaderProperty::ToId(name), value);
  }
  static void SetVector(std::string_view name, const glm::vec3& value) {
    SetVector(ShaderProperty::ToId(name), value);
  }
  static void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetTexture(ShaderProperty::ToId(name), std::move(value));
  }
  static void SetFloat(int id, float value) { values().SetFloat(id, value); }
  static void SetColor(int id, const Color& value) { values().SetColor(id, value); }
  static void SetVector(int id, const glm::vec4& value) { values().SetVector(id, value); }
  static void SetVector(int id, const glm::vec3& value) { values().SetVector(id, value); }
  static void SetTexture(int id, std::shared_ptr<Texture> value) {
    values().SetTexture(id, std::move(value));
  }

  static float GetFloat(std::string_view name, float fallback = 0) {
    return values().GetFloat(ShaderProperty::ToId(name), fallback);
  }
  static Color GetColor(std::string_view name, const Color& fallback = Color::CLEAR) {
    return values().GetColor(ShaderProperty::ToId(name), fallback);
  }
  static glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0)) {
    return values().GetVector(ShaderProperty::ToId(name), fallback);
  }
  static const std::shared_ptr<Texture>& GetTexture(std::string_view name) {
    return values().GetTexture(ShaderProperty::ToId(name));
  }

  // Forgets every value (tests; a fresh start).
  static void Reset() { values().Clear(); }
  static ShaderValues& values();
};

}  // namespace zeno
