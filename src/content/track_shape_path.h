#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "registry/track_shape_type.h"

namespace zeno {

// The racing line of a piece shape in the piece's local space: frames whose origin is the bottom
// centre of the pipe (x right, y up, z along the track), from the piece origin to its end point.
// Every frame becomes a path node and a ring of the swept pipe.
class TrackShapePath {
 public:
  struct Frame {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float distance = 0;  // along the path from the first frame
  };

  // The cached path of a shape.
  static const TrackShapePath& For(TrackShapeType shape);

  const std::vector<Frame>& frames() const { return frames_; }
  const Frame& end() const { return frames_.back(); }
  float length() const { return frames_.back().distance; }
  // The frame at a distance along the path (clamped to the path), interpolated between frames.
  Frame At(float distance) const;
  // A point of the pipe surface: `lateral` is the unrolled distance from the bottom centre line
  // (as pawns measure it), `height` is lifted along the surface normal.
  glm::vec3 SurfacePoint(float distance, float lateral, float height = 0) const;
  // The frame of a point on the surface, turned so that its up is the surface normal.
  Frame SurfaceFrame(float distance, float lateral, float height = 0) const;

  // --- building
  TrackShapePath();
  void Straight(float length, float step = 15);
  // Turns right (positive) or left about the local up axis.
  void Turn(float degrees, float radius, float stepDegrees = 6);
  // Noses down (positive) or up about the local right axis.
  void Pitch(float degrees, float radius, float stepDegrees = 3);
  // A full loop upwards, shifting sideways by `sideShift` so the pipe clears itself.
  void Loop(float radius, float sideShift, float stepDegrees = 10);
  // Turns about the world up axis while descending at up to `slopeDegrees` (negative climbs),
  // easing the slope in and out.
  void Helix(float degrees, float radius, float slopeDegrees, float stepDegrees = 6);

 private:
  void Push(const glm::vec3& position, const glm::quat& rotation);
  std::vector<Frame> frames_;
};

// The pipe cross-section of the whole game: flat bottom of half-width 6.8, half-circle sides of
// radius 16, a flat ceiling at 32, described by the unrolled lateral coordinate.
namespace pipe {
inline constexpr float BOTTOM_HALF_WIDTH = 6.8f;
inline constexpr float SIDE_RADIUS = 16;
inline constexpr float HEIGHT = 32;
// From the bottom centre line to the top edge of a side: 6.8 + 16 x pi.
inline constexpr float TOP_EDGE = 57.06548309326172f;
inline constexpr float HALF_PERIMETER = TOP_EDGE + BOTTOM_HALF_WIDTH;
// Point (x, y) of the cross-section at an unrolled lateral coordinate (ceiling beyond TOP_EDGE).
glm::vec3 Point(float lateral);
// The inward surface normal there.
glm::vec3 Normal(float lateral);
// Unrolled lateral coordinate of the side at height fraction t (0 bottom edge, 1 top edge).
inline float SideLateral(float t) {
  return BOTTOM_HALF_WIDTH + t * (TOP_EDGE - BOTTOM_HALF_WIDTH);
}
}  // namespace pipe

}  // namespace zeno
