/*
 * Checks the functions that place a pawn on the pipe's cross-section: a flat floor reaching 6.8 to
 * each side, then a half circle of radius 16 up to the ceiling edge at height 32. Two lateral
 * measures occur and must not be mixed: HeightAt takes the horizontal offset, SideAt the distance
 * unrolled along the surface. The widest point is therefore 22.8 for the first and about 31.93 for
 * the second.
 */
#include "racers/pawn_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/rotation.h"

namespace zeno {
namespace {

using Segment = TrackPieceSegmentType;
// The unrolled distance to the top edge: 6.8 of floor plus the half circle's length, 16 x pi.
constexpr float TOP = 57.06548309326172f;
constexpr float MID = 6.8f + (TOP - 6.8f) / 2;

// At x = 14.8 the pawn is 8 past the floor's edge, so the height is 16 - sqrt(16² - 8²), about
// 2.14.
TEST(PawnGeometryTest, HeightFollowsTheLowerQuarterOfTheSide) {
  struct Case {
    float x, height;
  };
  const Case cases[] = {{0, 0},
                        {6.8f, 0},
                        {-6.8f, 0},
                        {14.8f, 16 - std::sqrt(256.0f - 64.0f)},
                        {-22.8f, 16},
                        // Past the widest point one step's lateral movement can carry a free-flying pawn: the
                        // height stays at the widest point's instead of going undefined.
                        {25, 16},
                        {-40, 16}};
  for (const Case& c : cases)
    EXPECT_NEAR(PawnGeometry::HeightAt(c.x), c.height, 0.01f) << "x = " << c.x;
}

// The left side mirrors only point.x; angle and t are the same as on the right. Beyond the top
// edge the result stays at t = 1.
TEST(PawnGeometryTest, SidePointRunsFromTheBottomEdgeOverTheWidestPointToTheTopEdge) {
  struct Case {
    float x;
    glm::vec2 point;
    float angle, t;
  };
  const Case cases[] = {
      {6.8f, {6.8f, 0}, 180, 0},      {MID, {22.8f, 16}, 90, 0.5f}, {TOP, {6.8f, 32}, 0, 1},
      {-MID, {-22.8f, 16}, 90, 0.5f}, {-6.8f, {-6.8f, 0}, 180, 0},  {TOP + 5, {6.8f, 32}, 0, 1},
  };
  for (const Case& c : cases) {
    const PawnGeometry::SidePoint side = PawnGeometry::SideAt(c.x);
    EXPECT_NEAR(side.point.x, c.point.x, 1e-3f) << "x = " << c.x;
    EXPECT_NEAR(side.point.y, c.point.y, 1e-3f) << "x = " << c.x;
    EXPECT_NEAR(side.angle, c.angle, 1e-3f) << "x = " << c.x;
    EXPECT_NEAR(side.t, c.t, 1e-5f) << "x = " << c.x;
  }
}

// In these cases t picks floor or roof and how far out the strip lies, and the sign of x picks the
// side. At t = 0 and t = 1 both signs meet in the middle strip, 2.
TEST(PawnGeometryTest, SegmentLookupReadsTheStripUnderThePawn) {
  struct Case {
    float x, t;
    bool roof;
    int index;
  };
  const Case cases[] = {
      {0, 0, false, 2},    {-0.0f, 0, false, 2},  {6.8f, 0, false, 2},   {-6.8f, 0, false, 2},
      {8, 0.1f, false, 3}, {-8, 0.1f, false, 1},  {20, 0.25f, false, 4}, {-20, 0.5f, false, 0},
      {30, 0.6f, true, 4}, {-30, 0.75f, true, 0}, {40, 0.9f, true, 3},   {-40, 0.99f, true, 1},
      {60, 1, true, 2},    {-60, 1, true, 2},
  };
  for (const Case& c : cases) {
    // Only the expected strip is a hole; then every strip but the expected one is.
    PawnGeometry::SegmentLayout floor = TrackPieceContent::AllLanes(Segment::Normal);
    PawnGeometry::SegmentLayout roof = TrackPieceContent::AllLanes(Segment::Normal);
    (c.roof ? roof : floor)[c.index] = Segment::Hole;
    EXPECT_EQ(PawnGeometry::SegmentAt(floor, roof, c.x, c.t), Segment::Hole)
        << "x = " << c.x << " t = " << c.t;
    floor = TrackPieceContent::AllLanes(Segment::Hole);
    roof = TrackPieceContent::AllLanes(Segment::Hole);
    (c.roof ? roof : floor)[c.index] = Segment::SpeedLane;
    // A speed lane among holes shows that the strip's own type is returned, not merely whether it
    // is a hole.
    EXPECT_EQ(PawnGeometry::SegmentAt(floor, roof, c.x, c.t), Segment::SpeedLane)
        << "x = " << c.x << " t = " << c.t;
  }
}

TEST(PawnGeometryTest, UnclampedSlerpKeepsTurningPastTheEnds) {
  const glm::quat a = math::Euler(0, 0, 0);
  const glm::quat b = math::Euler(0, 40, 0);
  struct Case {
    float t, yaw;
  };
  const Case cases[] = {{0, 0}, {0.5f, 20}, {1, 40}, {1.5f, 60}, {-0.5f, -20}};
  for (const Case& c : cases) {
    const glm::vec3 forward = PawnGeometry::SlerpUnclamped(a, b, c.t) * glm::vec3(0, 0, 1);
    // Comparing the yaw of the turned forward vector avoids comparing quaternions, where q and -q
    // are the same rotation. At t = 1.5 the 40 degree turn must reach 60.
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.29578f, c.yaw, 1e-2f) << "t = " << c.t;
  }
}

}  // namespace
}  // namespace zeno
