/*
 * A colour value type whose arithmetic treats alpha like the other components and clamps nothing
 * but the factor of Lerp.
 */
#pragma once

#include <glm/vec4.hpp>

namespace zeno {

// A linear RGBA colour with components in 0..1 (values above 1 are allowed for emissive tints).
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  // Zero, so a default colour is fully transparent and equals CLEAR, not BLACK.
  float a = 0;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

  constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Components from 0..255 bytes, as designers write them.
  static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
    // Dividing by 255 maps 255 to exactly 1 and 51 to 0.2; values outside 0..255 are not clamped.
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }
  // Interpolation with the factor clamped to 0..1.
  static Color Lerp(const Color& from, const Color& to, float t);

  // Compares the floats exactly, so colours that differ by rounding are unequal.
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too; follow with WithAlpha to brighten a colour without changing its opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

  // Only declared here because Color is still incomplete inside its own body; the values follow
  // below the struct.
  static const Color WHITE;
  static const Color BLACK;
  static const Color GREY;
  static const Color RED;
  static const Color GREEN;
  static const Color BLUE;
  static const Color YELLOW;
  static const Color CYAN;
  static const Color MAGENTA;
  static const Color CLEAR;
};

inline constexpr Color Color::WHITE{1, 1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0, 1};
inline constexpr Color Color::GREY{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::RED{1, 0, 0, 1};
inline constexpr Color Color::GREEN{0, 1, 0, 1};
inline constexpr Color Color::BLUE{0, 0, 1, 1};
inline constexpr Color Color::YELLOW{1, 0.92f, 0.016f, 1};
inline constexpr Color Color::CYAN{0, 1, 1, 1};
inline constexpr Color Color::MAGENTA{1, 0, 1, 1};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};

inline Color Color::Lerp(const Color& from, const Color& to, float t) {
  // Keeps the result between the two ends: from 0.2 to 0.6, a factor of 0.25 gives 0.3, and a
  // factor of 3 gives 0.6.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace zeno
