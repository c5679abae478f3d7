/*
 * Turns the props that stop pawns into stretches of track distance per lateral line, so asking
 * whether a line is blocked becomes a short scan of a table. Build places each such prop in the
 * path frame at its nearest path node, and Footprint flattens the colliders at each sampled pose
 * into cross-section outlines, testing every grid line's probe point against them. Stretches that
 * start in the air past a ramp's lip are dropped. The rest are sorted by start, with a running
 * maximum of their ends beside them. Blocked and FirstReaching depend on both orders and see only
 * what the last Build left.
 */
#include "racers/autopilot_blockers.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/pawn_geometry.h"
#include "track/jump_ramp.h"
#include "track/obstacle_motion.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/track.h"

namespace zeno {

namespace {

// Positive when b lies to the left of the line from o to a, zero when the three are in line. Hull
// and HullDistance both rely on this sign.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of a few points, counter-clockwise (monotone chain).
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(2 * points.size());
  size_t k = 0;
  for (const glm::vec2& p : points) {
    // Popping on zero too removes repeated and collinear points: a box seen square on projects its
    // eight corners in pairs, and four remain.
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
      --k;
    hull[k++] = p;
  }
  // The last point already ends the lower chain, so the way back starts one before it; `lower`
  // keeps the pops from eating into that finished chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
      --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point again, so the final entry is a repeat.
  hull.resize(k - 1);
  return hull;
}

float SegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // The clamp measures to an end point when p lies past the segment, and an edge of no length
  // counts as the point a instead of dividing by zero.
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + t * ab);
}

// Zero inside the polygon, else the distance to its nearest edge.
float HullDistance(const std::vector<glm::vec2>& hull, const glm::vec2& p) {
  if (hull.empty()) return std::numeric_limits<float>::max();
  if (hull.size() == 1) return glm::distance(p, hull[0]);
  // One or two points enclose nothing, so a flat outline can only give a distance.
  bool inside = hull.size() >= 3;
  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < hull.size(); ++i) {
    const glm::vec2& a = hull[i];
    const glm::vec2& b = hull[(i + 1) % hull.size()];
    // The hull runs counter-clockwise, so a point to the right of even one edge is outside.
    if (Cross(a, b, p) < 0) inside = false;
    nearest = std::min(nearest, SegmentDistance(p, a, b));
  }
  return inside ? 0 : nearest;
}

// One cycle of the prop's motion, or zero when it stands still.
float MotionPeriod(const ObstacleMotion& motion) {
  const float speed = std::fabs(motion.speed);
  if (speed <= 0) return 0;
  // Rotation speed counts degrees and other motion counts whole cycles: a rotation at 90 has a
  // period of 4, a slide at 0.5 a period of 2.
  return motion.type == ObstacleMotion::MotionType::Rotate ? 360.0f / speed : 1.0f / speed;
}

// The prop's world placement at each sampled pose of its motion (its placement now when it has none).
std::vector<glm::mat4> Poses(const Prop& prop) {
  const Transform& placed = prop.transform();
  const ObstacleMotion* motion = prop.gameObject().GetComponent<ObstacleMotion>();
  const float period = motion ? MotionPeriod(*motion) : 0;
  if (period <= 0) return {placed.localToWorldMatrix()};
  // The sampled position and rotation are relative to the parent, so its matrix is applied last; a
  // prop without a parent is already in world space.
  const glm::mat4 parent = placed.parent() ? placed.parent()->localToWorldMatrix() : glm::mat4(1);
  std::vector<glm::mat4> poses;
  poses.reserve(AutopilotBlockers::POSES_PER_CYCLE);
  for (int i = 0; i < AutopilotBlockers::POSES_PER_CYCLE; ++i) {
    glm::vec3 position;
    glm::quat rotation;
    // The samples stop one short of the full period, since that pose would repeat the first.
    motion->Pose(period * static_cast<float>(i) / AutopilotBlockers::POSES_PER_CYCLE, position, rotation);
    poses.push_back(parent * glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) *
                    glm::scale(glm::mat4(1), placed.localScale()));
  }
  return poses;
}

// The shape of one pose in the path frame: its outline across the pipe and its reach along it.
struct Silhouette {
  std::vector<glm::vec2> outline;
  // How far the shape extends around its outline: zero for a box, while a sphere's outline is just
  // its centre.
  float radius = 0;
  float zMin = 0;
  float zMax = 0;
};

// The shapes of one pose in the path frame, one for each collider of the prop (a turning cross has
// an arm in each).
std::vector<Silhouette> SilhouettesOf(const Prop& prop, const glm::mat4& pathFromProp) {
  std::vector<Silhouette> shapes;
  for (const BoxCollider* box : prop.gameObject().GetComponents<BoxCollider>()) {
    Silhouette s;
    const glm::vec3 half = box->size() * 0.5f;
    std::vector<glm::vec2> corners;
    s.zMin = std::numeric_limits<float>::max();
    s.zMax = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the side on each axis, so i = 5 is the corner (1, -1, 1).
      const glm::vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
      const glm::vec3 p = glm::vec3(pathFromProp * glm::vec4(box->center() + sign * half, 1));
      corners.emplace_back(p.x, p.y);
      s.zMin = std::min(s.zMin, p.z);
      s.zMax = std::max(s.zMax, p.z);
    }
    s.outline = Hull(std::move(corners));
    shapes.push_back(std::move(s));
  }
  // A sphere counts only on a prop that has no box.
  if (!shapes.empty()) return shapes;
  if (const auto* sphere = prop.gameObject().GetComponent<SphereCollider>()) {
    Silhouette s;
    const glm::vec3 c = glm::vec3(pathFromProp * glm::vec4(sphere->center(), 1));
    const glm::vec3 scale = prop.transform().lossyScale();
    // Only the centre goes through the matrix, so the radius is scaled here, by the largest axis.
    s.radius = sphere->radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    s.outline = {glm::vec2(c.x, c.y)};
    s.zMin = c.z - s.radius;
    s.zMax = c.z + s.radius;
    shapes.push_back(std::move(s));
  }
  return shapes;
}

bool StopsPawns(const Prop& prop) {
  return prop.pawnBlocker || (prop.body != nullptr && prop.body->isKinematic());
}

// Answers with a node's own distance, not a point between nodes; callers add the remaining offset
// along the path from the local z. A track without nodes gives 0.
float NearestDistance(const Track& track, const glm::vec3& world) {
  float best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (const PathNode* node : track.pathNodes) {
    const float d = glm::distance(node->transform().position(), world);
    if (d < bestDistance) {
      bestDistance = d;
      best = node->position;
    }
  }
  return best;
}

}  // namespace

float AutopilotBlockers::Unrolled(const glm::vec2& point) {
  const float sign = point.x >= 0 ? 1.0f : -1.0f;
  const float beyond = std::fabs(point.x) - Pawn::SIDE_RAMP_START;
  if (beyond <= 0 && point.y < Pawn::SIDE_RAMP_RADIUS) return point.x;
  // The angle around the side ramp's centre, measured from straight down: zero where the flat
  // floor ends, a quarter turn level with the centre. Times the radius, it is the arc length
  // climbed.
  const float theta = std::atan2(std::max(0.0f, beyond), Pawn::SIDE_RAMP_RADIUS - point.y);
  return sign * (Pawn::SIDE_RAMP_START + Pawn::SIDE_RAMP_RADIUS * theta);
}

glm::vec2 AutopilotBlockers::ProbePoint(float line) {
  if (std::fabs(line) <= Pawn::SIDE_RAMP_START) return {line, PROBE_HEIGHT};
  const glm::vec2 surface = PawnGeometry::SideAt(line).point;
  const glm::vec2 centre(PawnGeometry::Sign(line) * Pawn::SIDE_RAMP_START, Pawn::SIDE_RAMP_RADIUS);
  const glm::vec2 towardsCentre = centre - surface;
  const float length = glm::length(towardsCentre);
  // On the side ramp the probe height is measured square to the surface, which is towards the
  // ramp's centre.
  return length > 0 ? surface + towardsCentre * (PROBE_HEIGHT / length) : surface;
}

std::vector<std::optional<AutopilotBlockers::Span>> AutopilotBlockers::Footprint(
    const Prop& prop, const glm::mat4& frame, float distance, const std::vector<float>& lines) {
  std::vector<std::optional<Span>> footprint(lines.size());
  const glm::mat4 pathFromWorld = glm::inverse(frame);
  for (const glm::mat4& pose : Poses(prop)) {
    const std::vector<Silhouette> shapes = SilhouettesOf(prop, pathFromWorld * pose);
    // Without a collider there is no footprint at all, and Build's loop over the lines then finds
    // nothing to keep.
    if (shapes.empty()) return {};
    for (const Silhouette& shape : shapes) {
      for (size_t i = 0; i < lines.size(); ++i) {
        if (HullDistance(shape.outline, ProbePoint(lines[i])) - shape.radius > REACH) continue;
        // The shape's z is relative to the frame at `distance`. At distance 100, a shape from -1
        // to 1 is reached from 96 to 104.
        const Span reached{distance + shape.zMin - REACH, distance + shape.zMax + REACH};
        std::optional<Span>& span = footprint[i];
        // All poses and colliders merge into one stretch per line, gaps included. Time is not
        // kept, so a line touched during part of the cycle counts as blocked throughout.
        span = span ? Span{std::min(span->from, reached.from), std::max(span->to, reached.to)} : reached;
      }
    }
  }
  return footprint;
}

namespace {

// Built once and shared. Entry i is the line i - 32, 65 in all, and Blocked computes its index
// from the same constants, so the two must change together.
const std::vector<float>& GridLines() {
  static const std::vector<float> lines = [] {
    std::vector<float> grid;
    const int steps = static_cast<int>(AutopilotBlockers::MAX_LATERAL / AutopilotBlockers::LATERAL_STEP);
    for (int i = -steps; i <= steps; ++i)
      grid.push_back(static_cast<float>(i) * AutopilotBlockers::LATERAL_STEP);
    return grid;
  }();
  return lines;
}

}  // namespace

std::optional<AutopilotBlockers::Lip> AutopilotBlockers::LipOf(const Track& track, const Prop& prop) {
  const auto* ramp = dynamic_cast<const JumpRamp*>(&prop);
  const auto* deck = ramp ? prop.gameObject().GetComponentInChildren<BoxCollider>(true) : nullptr;
  if (ramp == nullptr || ramp->jumpPoint == nullptr || deck == nullptr) return std::nullopt;
  const glm::vec3 lip = ramp->jumpPoint->position();
  const float distance = NearestDistance(track, lip);
  const Track::PointOnTrack at = track.GetPointAtPosition(distance);
  // In the path frame x and y are the cross-section and z is the offset along the track from the
  // node.
  const glm::vec3 local = glm::inverse(at.rotation) * (lip - at.position);
  const float middle = Unrolled({local.x, local.y});
  const float half = 0.5f * deck->size().x * std::fabs(deck->transform().lossyScale().x);
  return Lip{distance + local.z, middle - half, middle + half};
}

void AutopilotBlockers::Build(const Track& track) {
  blockers_.clear();
  // The lips are gathered first because a blocker may come before its ramp in the list of props.
  std::vector<Lip> lips;
  for (const Prop* prop : track.props)
    if (prop != nullptr)
      if (const std::optional<Lip> lip = LipOf(track, *prop)) lips.push_back(*lip);
  const auto flownOver = [&lips](float lateral, const Span& span) {
    return std::any_of(lips.begin(), lips.end(), [&](const Lip& lip) {
      // The stretch already starts REACH early, hence the slack: a lip at 200 clears stretches
      // starting from 194 to 260. Only the start is tested, so such a stretch is dropped whole.
      return lip.from <= lateral && lateral <= lip.to && lip.distance <= span.from + 2 * REACH &&
             span.from - lip.distance <= AIR_DISTANCE;
    });
  };
  for (const Prop* prop : track.props) {
    if (prop == nullptr || !StopsPawns(*prop)) continue;
    const float distance = NearestDistance(track, prop->transform().position());
    const Track::PointOnTrack at = track.GetPointAtPosition(distance);
    const glm::mat4 frame = glm::translate(glm::mat4(1), at.position) * glm::mat4_cast(at.rotation);
    Blocker blocker;
    blocker.lines = Footprint(*prop, frame, distance, GridLines());
    bool any = false;
    for (size_t i = 0; i < blocker.lines.size(); ++i) {
      std::optional<Span>& span = blocker.lines[i];
      if (span && flownOver(GridLines()[i], *span)) span.reset();
      if (!span) continue;
      // The extent covers only the lines still blocked after the flown-over ones are removed.
      blocker.extent =
          any ? Span{std::min(blocker.extent.from, span->from), std::max(blocker.extent.to, span->to)}
              : *span;
      any = true;
    }
    if (any) blockers_.push_back(std::move(blocker));
  }
  std::sort(blockers_.begin(), blockers_.end(),
            [](const Blocker& a, const Blocker& b) { return a.extent.from < b.extent.from; });
  reach_.clear();
  reach_.reserve(blockers_.size());
  // Ends are not in order when starts are, so the running maximum gives FirstReaching a sorted
  // list to search: ends 50, 40, 70 become 50, 50, 70.
  for (const Blocker& blocker : blockers_)
    reach_.push_back(reach_.empty() ? blocker.extent.to : std::max(reach_.back(), blocker.extent.to));
}

size_t AutopilotBlockers::FirstReaching(float from) const {
  // With reaches 50, 50, 70, a `from` of 60 gives 2; past 70 it gives the count, and Blocked then
  // has nothing to scan.
  return static_cast<size_t>(std::lower_bound(reach_.begin(), reach_.end(), from) - reach_.begin());
}

bool AutopilotBlockers::Blocked(float lateral, float from, float to, size_t first) const {
  const float clamped = std::clamp(lateral, -MAX_LATERAL, MAX_LATERAL);
  const auto index = static_cast<size_t>(std::lround((clamped + MAX_LATERAL) / LATERAL_STEP));
  // Every blocker before `first` ends short of `from`, so skipping them changes nothing; and since
  // the list is by start, once one starts past `to` all later ones do.
  for (size_t i = first; i < blockers_.size(); ++i) {
    const Blocker& blocker = blockers_[i];
    if (blocker.extent.from > to) break;
    // A blocker after `first` can still end short of `from`, because the running maximum may come
    // from an earlier one.
    if (blocker.extent.to < from || index >= blocker.lines.size() || !blocker.lines[index]) continue;
    const Span& span = *blocker.lines[index];
    if (span.to >= from && span.from <= to) return true;
  }
  return false;
}

}  // namespace zeno
