#pragma once

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/math/mathf.h"
#include "registry/track_piece_segment_type.h"
#include "track/track_piece_content.h"

namespace zeno {

// The pipe's cross-section in the pawn's unrolled lateral coordinate: a flat bottom of half-width
// 6.8, half-circle sides of radius 16 centred at (+-6.8, 16), a ceiling at 32. Pure functions, so
// the geometry can be checked on its own.
class PawnGeometry {
 public:
  using SegmentLayout = TrackPieceContent::SegmentLayout;

  static constexpr float FLAT_HALF_WIDTH = 6.8f;
  static constexpr float SIDE_RADIUS = 16;
  // Along the unrolled coordinate from the flat floor's edge over the side to the ceiling's middle.
  static constexpr float START_TO_TOP = 57.06548309326172f;

  struct SidePoint {
    glm::vec2 point{0};
    // Degrees: 180 at the bottom edge, 90 at the widest point, 0 at the top edge.
    float angle = 0;
    // 0 at the bottom edge, 0.5 at mid-height, 1 at the top edge.
    float t = 0;
  };

  // +1 for v >= 0, else -1.
  static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
  // Height of the pipe surface below a plain lateral offset; beyond the widest point (22.8) it stays
  // at the height there, 16, instead of taking the root of a negative number.
  static float HeightAt(float x);
  // The cross-section point of an unrolled lateral coordinate on the side (abs(x) > 6.8), on the side
  // given by the sign of x.
  static SidePoint SideAt(float x);
  // Only SideAt's t: how far up the side x lies, 0 at the flat floor's edge, 1 at the ceiling.
  // Defined here with SegmentAt: the autopilot asks both for every candidate line at every sample.
  static float SideT(float x) {
    return math::Clamp01((std::fabs(x) - FLAT_HALF_WIDTH) / (START_TO_TOP - FLAT_HALF_WIDTH));
  }
  // The strip under an unrolled lateral coordinate x, with t as SideAt gives it.
  static TrackPieceSegmentType SegmentAt(const SegmentLayout& floor, const SegmentLayout& roof, float x,
                                         float t) {
    const bool right = Sign(x) > 0;
    if (std::fabs(x) <= FLAT_HALF_WIDTH) return floor[2];
    if (t < 0.25f) return right ? floor[3] : floor[1];
    if (t <= 0.5f) return right ? floor[4] : floor[0];
    if (t <= 0.75f) return right ? roof[4] : roof[0];
    if (t < 1) return right ? roof[3] : roof[1];
    return roof[2];
  }
  // Spherical interpolation that keeps going past both ends (t outside [0, 1]).
  static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
  // Normalised linear interpolation along the shorter way, factor clamped to [0, 1].
  static glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
};

}  // namespace zeno
