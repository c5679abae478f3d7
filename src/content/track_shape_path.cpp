/*
 * Builds the centre line of each track shape as a chain of frames and answers where points of the
 * pipe around it lie. Make writes a shape as a sequence of straights, bends, loops and helices;
 * each builder continues from the last frame, so their order decides the result. For keeps the
 * finished paths. At interpolates between frames, and the surface queries add the cross-section
 * from the pipe functions to the frame it returns.
 */
#include "content/track_shape_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/math/mathf.h"

namespace zeno {

namespace pipe {

// Walks the cross-section in three ranges: flat floor, half-circle side, flat ceiling. On the side
// the angle falls from pi to 0 as t rises from 0 to 1, so the height goes from 0 to 32. Halfway
// up, at lateral 31.93, the angle is 90 degrees and the point is (22.8, 16).
glm::vec3 Point(float lateral) {
  float s = lateral >= 0 ? 1.f : -1.f;
  float a = std::abs(lateral);
  if (a <= BOTTOM_HALF_WIDTH) return {lateral, 0, 0};
  // The ceiling runs back towards the centre: lateral 60 gives x of about 3.87. Past
  // HALF_PERIMETER x changes sign, which lets a single strip span the whole ceiling.
  if (a >= TOP_EDGE) return {s * (BOTTOM_HALF_WIDTH - (a - TOP_EDGE)), HEIGHT, 0};
  float t = (a - BOTTOM_HALF_WIDTH) / (TOP_EDGE - BOTTOM_HALF_WIDTH);
  float angle = (1 - t) * math::PI;
  return {s * (std::sin(angle) * SIDE_RADIUS + BOTTOM_HALF_WIDTH),
          std::cos(angle) * SIDE_RADIUS + SIDE_RADIUS, 0};
}

glm::vec3 Normal(float lateral) {
  float s = lateral >= 0 ? 1.f : -1.f;
  float a = std::abs(lateral);
  if (a <= BOTTOM_HALF_WIDTH) return {0, 1, 0};
  if (a >= TOP_EDGE) return {0, -1, 0};
  float t = (a - BOTTOM_HALF_WIDTH) / (TOP_EDGE - BOTTOM_HALF_WIDTH);
  float angle = (1 - t) * math::PI;
  // Points at the centre of the side's circle. At the ends of the side it equals the floor's (0,
  // 1) and the ceiling's (0, -1), so the normal doesn't jump at the seams.
  return {-s * std::sin(angle), -std::cos(angle), 0};
}

}  // namespace pipe

namespace {

constexpr glm::vec3 UP{0, 1, 0};
constexpr glm::vec3 RIGHT{1, 0, 0};

// A positive pitch is paired with an equal negative one, so slopes end with the heading they began
// with; uphill shapes start with the negative one. A value without a case would keep just the
// starting frame and have length 0.
TrackShapePath Make(TrackShapeType shape) {
  TrackShapePath p;
  switch (shape) {
    case TrackShapeType::Start:
      p.Straight(100, 10);
      break;
    case TrackShapeType::Finish:
      p.Straight(150, 10);
      break;
    case TrackShapeType::Flat:
      p.Straight(120);
      break;
    case TrackShapeType::Pipe:
      p.Straight(120);
      break;
    case TrackShapeType::WidePipe:
      p.Straight(150);
      break;
    case TrackShapeType::DownhillS:
      p.Pitch(10, 150);
      p.Straight(100);
      p.Pitch(-10, 150);
      break;
    case TrackShapeType::DownhillM:
      p.Pitch(18, 150);
      p.Straight(110);
      p.Pitch(-18, 150);
      break;
    case TrackShapeType::DownhillL:
      p.Pitch(26, 150);
      p.Straight(160);
      p.Pitch(-26, 150);
      break;
    case TrackShapeType::Turn:
      p.Straight(20, 10);
      p.Turn(90, 90);
      p.Straight(20, 10);
      break;
    case TrackShapeType::DeathLoop:
      p.Straight(40, 10);
      p.Loop(45, 50);
      p.Straight(40, 10);
      break;
    case TrackShapeType::Spiral:
      p.Straight(20, 10);
      p.Helix(360, 58, 7);
      p.Straight(20, 10);
      break;
    case TrackShapeType::DownhillStart:
      p.Straight(60, 10);
      p.Pitch(12, 150);
      p.Straight(60);
      p.Pitch(-12, 150);
      break;
    case TrackShapeType::DownhillFinish:
      p.Pitch(10, 150);
      p.Straight(40);
      p.Pitch(-10, 150);
      p.Straight(150, 10);
      break;
    case TrackShapeType::DownhillTurn90:
      p.Straight(15, 15);
      p.Helix(90, 90, 12);
      p.Straight(15, 15);
      break;
    case TrackShapeType::DownhillTurn270:
      p.Straight(15, 15);
      p.Helix(270, 62, 12);
      p.Straight(15, 15);
      break;
    case TrackShapeType::DownhillSpiral:
      p.Straight(15, 15);
      p.Helix(540, 58, 14);
      p.Straight(15, 15);
      break;
    case TrackShapeType::UphillStraight:
      p.Pitch(-12, 150);
      p.Straight(90);
      p.Pitch(12, 150);
      break;
    case TrackShapeType::UphillTurn:
      p.Straight(15, 15);
      p.Helix(90, 90, -10);
      p.Straight(15, 15);
      break;
  }
  return p;
}

}  // namespace

const TrackShapePath& TrackShapePath::For(TrackShapeType shape) {
  // Built together on the first call. The enum's values serve as indices, so a new shape needs a
  // case in Make as well as a larger array, loop bound and clamp.
  static const std::array<TrackShapePath, 18> paths = [] {
    std::array<TrackShapePath, 18> all;
    for (int i = 0; i < 18; ++i)
      all[static_cast<size_t>(i)] = Make(static_cast<TrackShapeType>(i));
    return all;
  }();
  int index = std::clamp(static_cast<int>(shape), 0, 17);
  return paths[static_cast<size_t>(index)];
}

// Starts with one frame at the origin, so the builders and end() can rely on frames_.back()
// existing.
TrackShapePath::TrackShapePath() {
  frames_.push_back(Frame{});
}

void TrackShapePath::Push(const glm::vec3& position, const glm::quat& rotation) {
  // Distance adds up the straight chords between frames, so a bend measures slightly less than its
  // true arc.
  float distance = frames_.back().distance + glm::distance(frames_.back().position, position);
  frames_.push_back(Frame{position, glm::normalize(rotation), distance});
}

void TrackShapePath::Straight(float length, float step) {
  // Rounded up so that no step is longer than asked: a length of 100 at step 15 gives 7 steps of
  // about 14.29. Positions are measured from the start frame, so step errors don't add up.
  int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
  Frame start = frames_.back();
  glm::vec3 forward = start.rotation * glm::vec3(0, 0, 1);
  for (int i = 1; i <= steps; ++i)
    Push(start.position + forward * (length * i / steps), start.rotation);
}

void TrackShapePath::Turn(float degrees, float radius, float stepDegrees) {
  int steps = std::max(1, static_cast<int>(std::ceil(std::abs(degrees) / stepDegrees)));
  float d = glm::radians(degrees / steps);
  float sign = degrees >= 0 ? 1.f : -1.f;
  for (int i = 0; i < steps; ++i) {
    Frame f = frames_.back();
    // The next point on the circle, seen from the current frame. With radius 90 and 6 degree steps
    // it is about 0.49 sideways and 9.41 forward. The sign picks the side, while the absolute
    // angle keeps the motion forward in left turns too.
    glm::vec3 local(sign * radius * (1 - std::cos(d)), 0, radius * std::sin(std::abs(d)));
    Push(f.position + f.rotation * local, f.rotation * glm::angleAxis(d, UP));
  }
}

void TrackShapePath::Pitch(float degrees, float radius, float stepDegrees) {
  int steps = std::max(1, static_cast<int>(std::ceil(std::abs(degrees) / stepDegrees)));
  float d = glm::radians(degrees / steps);
  float sign = degrees >= 0 ? 1.f : -1.f;
  for (int i = 0; i < steps; ++i) {
    Frame f = frames_.back();
    glm::vec3 local(0, -sign * radius * (1 - std::cos(d)), radius * std::sin(std::abs(d)));
    Push(f.position + f.rotation * local, f.rotation * glm::angleAxis(d, RIGHT));
  }
}

void TrackShapePath::Loop(float radius, float sideShift, float stepDegrees) {
  int steps = std::max(1, static_cast<int>(std::ceil(360 / stepDegrees)));
  // Negative, because a positive turn about the right axis noses down.
  float d = glm::radians(-360.f / steps);
  glm::quat entry = frames_.back().rotation;
  for (int i = 0; i < steps; ++i) {
    Frame f = frames_.back();
    // Turning about the right axis leaves that axis unchanged, so the small sideways shares add up
    // to exactly the full shift while the circle itself closes.
    glm::vec3 local(sideShift / steps, radius * (1 - std::cos(d)), radius * std::sin(std::abs(d)));
    Push(f.position + f.rotation * local, f.rotation * glm::angleAxis(d, RIGHT));
  }
  // A whole turn about the right axis: leave exactly as entered, without rounding drift.
  frames_.back().rotation = entry;
}

void TrackShapePath::Helix(float degrees, float radius, float slopeDegrees, float stepDegrees) {
  int steps = std::max(2, static_cast<int>(std::ceil(std::abs(degrees) / stepDegrees)));
  float d = glm::radians(degrees / steps);
  float sign = degrees >= 0 ? 1.f : -1.f;
  Frame start = frames_.back();
  // Heading and position are carried apart from the pushed frames, whose rotation also holds the
  // slope. Continuing from those frames would pile the slope up step after step.
  glm::quat heading = start.rotation;
  glm::vec3 position = start.position;
  // About a sixth of the steps eases in and another sixth eases out. For 90 degrees in 15 steps
  // this is 2: the first step has half the slope, the second the full one, the last but one half
  // again and the last none, so the helix leaves level.
  int ease = std::max(1, steps / 6);
  for (int i = 0; i < steps; ++i) {
    float rampIn = static_cast<float>(i + 1) / ease;
    float rampOut = static_cast<float>(steps - i - 1) / ease;
    float slope = glm::radians(slopeDegrees) * math::SmoothStep(0, 1, std::min({rampIn, rampOut, 1.f}));
    glm::vec3 local(sign * radius * (1 - std::cos(d)), 0, radius * std::sin(std::abs(d)));
    glm::vec3 flat = heading * local;
    position += flat + glm::vec3(0, -glm::length(flat) * std::tan(slope), 0);
    heading = heading * glm::angleAxis(d, UP);
    Push(position, heading * glm::angleAxis(slope, RIGHT));
  }
}

TrackShapePath::Frame TrackShapePath::At(float distance) const {
  if (distance <= 0 || frames_.size() < 2) return frames_.front();
  if (distance >= length()) return frames_.back();
  // Distance is strictly between 0 and the length here, so the search finds neither the first
  // frame nor the end, and the frame before it exists. With frames at 0, 15 and 30, distance 20
  // blends a third of the way from 15 to 30.
  auto it = std::lower_bound(frames_.begin(), frames_.end(), distance,
                             [](const Frame& f, float d) { return f.distance < d; });
  const Frame& b = *it;
  const Frame& a = *(it - 1);
  float span = b.distance - a.distance;
  float t = span > 0 ? (distance - a.distance) / span : 0;
  return Frame{math::LerpUnclamped(a.position, b.position, t), math::Slerp(a.rotation, b.rotation, t),
               distance};
}

// The normal points into the pipe, so a positive height moves down from the ceiling and inwards
// from a wall.
glm::vec3 TrackShapePath::SurfacePoint(float distance, float lateral, float height) const {
  Frame f = At(distance);
  return f.position + f.rotation * (pipe::Point(lateral) + pipe::Normal(lateral) * height);
}

// On the right wall at mid height the normal is (-1, 0), which gives a roll of 90 degrees; on the
// ceiling the frame hangs upside down. The forward axis stays that of the path.
TrackShapePath::Frame TrackShapePath::SurfaceFrame(float distance, float lateral, float height) const {
  Frame f = At(distance);
  glm::vec3 normal = pipe::Normal(lateral);
  // Roll about the forward axis so that local up becomes the surface normal.
  float roll = std::atan2(-normal.x, normal.y);
  return Frame{f.position + f.rotation * (pipe::Point(lateral) + normal * height),
               f.rotation * glm::angleAxis(roll, glm::vec3(0, 0, 1)), distance};
}

}  // namespace zeno
