#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

// Scalar and vector helpers with the game's conventions fixed once: angles in degrees, Lerp clamps
// its factor unless it says Unclamped, InverseLerp of equal bounds is 0, Sign(0) is +1.
namespace zeno::math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
inline constexpr float EPSILON = 1.401298e-45f;

// The smallest helpers are defined here: they sit in the innermost loops of the steering and the
// pawns' physics, where a call costs more than the sum.
inline float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value);
float LerpAngle(float a, float b, float t);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float Sign(float value);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// A curve through keys (time, value, in and out tangents), evaluated as cubic Hermite segments and
// held flat outside the first and last key.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  // The ease-in-out curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);
  static Curve Linear(float t0, float v0, float t1, float v1);
  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace zeno::math
