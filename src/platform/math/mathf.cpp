/*
 * Interpolates, wraps and rounds numbers and evaluates keyed curves, with fixed answers for
 * degenerate input such as equal bounds or a zero length. Angle blending rests on DeltaAngle,
 * which in turn rests on Repeat. A Curve sorts its keys once, so that Evaluate can search them and
 * blend two neighbours with Hermite.
 */
#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zeno::math {
namespace {

// Float to int without the undefined behaviour of an out-of-range cast: NaN gives 0, the rest
// saturates at the ends of int.
int ToIntSaturated(float value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  // The largest int has no exact float and converts to 2147483648, so the test must be >= to keep
  // that value away from the cast.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// Relative tolerance of Approximately, with a floor of a few of the smallest floats so that two
// values at or next to zero still compare equal.
constexpr float APPROXIMATELY_RELATIVE = 1e-6f;

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
  float span = to.time - from.time;
  if (span <= 0) return to.value;
  float s = (time - from.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so they are scaled by the span to match s, which runs
  // from 0 to 1. With flat tangents, s = 0.5 weighs both values by 0.5.
  return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float LerpAngle(float a, float b, float t) {
  // Takes the shorter way round and does not wrap the result: halfway from 350 to 10 is 360.
  return a + DeltaAngle(a, b) * Clamp01(t);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  glm::vec3 toTarget = target - current;
  float distance = glm::length(toTarget);
  // The zero test matters when maxDelta is negative, where the first test fails and the division
  // below would be by 0.
  if (distance <= maxDelta || distance == 0) return target;
  return current + toTarget / distance * maxDelta;
}

float Sign(float value) {
  return value >= 0 ? 1.0f : -1.0f;
}

float Repeat(float t, float length) {
  if (!(length > 0)) return 0;
  // Flooring makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330.
  float wrapped = t - std::floor(t / length) * length;
  // A tiny negative t rounds up to exactly `length`; the result stays in [0, length).
  if (wrapped >= length || wrapped < 0) return 0;
  return wrapped;
}

// Folds a sawtooth of twice the length into a triangle: with length 3, t = 4 gives 3 - |4 - 3| =
// 2.
float PingPong(float t, float length) {
  float wrapped = Repeat(t, length * 2);
  return length - std::fabs(wrapped - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // The result lies in (-180, 180]: 10 to 350 wraps to 340 and becomes -20, while exactly half a
  // turn stays +180.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
  float tolerance = std::max(APPROXIMATELY_RELATIVE * std::max(std::fabs(a), std::fabs(b)), EPSILON * 8);
  return std::fabs(b - a) < tolerance;
}

int RoundToInt(float value) {
  // Halves go to the even neighbour, independent of the floating-point environment.
  float floor = std::floor(value);
  float fraction = value - floor;
  if (fraction > 0.5f) return ToIntSaturated(floor + 1);
  if (fraction < 0.5f) return ToIntSaturated(floor);
  // 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. NaN fails both tests above, ends up here and
  // becomes 0 in ToIntSaturated.
  return ToIntSaturated(std::fmod(floor, 2.0f) == 0 ? floor : floor + 1);
}

int FloorToInt(float value) {
  return ToIntSaturated(std::floor(value));
}

int CeilToInt(float value) {
  return ToIntSaturated(std::ceil(value));
}

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Curve({{t0, v0, 0, 0}});
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope, so one key holding v0 remains and v1 is
  // dropped.
  if (t0 == t1) return Curve({{t0, v0, 0, 0}});
  float slope = (v1 - v0) / (t1 - t0);
  return Curve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns above ensure a key on each side of time. Where inner keys share a time, the
  // search passes them all, so the last one gives the value there.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& key) { return t < key.time; });
  return Hermite(*(next - 1), *next, time);
}

}  // namespace zeno::math
