#include "platform/anim/limp_body.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/math/mathf.h"

namespace zeno {

namespace {

using B = RiderBone;

constexpr float GRAVITY = 9.81f;
// The limbs move in slices no longer than this, so a slow frame cannot fling them apart.
constexpr float MAX_SLICE = 1.0f / 120;
constexpr float MAX_FRAME = 0.25f;
// How quickly a swing dies down: little while the body flies, more once it lies slack.
constexpr float FLYING_DAMPING = 1.5f;
constexpr float SLACK_DAMPING = 6;
// Slack muscles still hold this much of their pull.
constexpr float SLACK_PULL = 0.12f;
// How far below the torso the ground is taken to be once the body lies still, in metres: limbs
// rest on it rather than sink through.
constexpr float FLOOR_BELOW_TORSO = 0.16f;
// The most a bent elbow or knee folds, in degrees.
constexpr float MAX_BEND = 150;
// How far a limb may swing behind the body (shoulder and hip), as the sine of the angle.
constexpr float ARM_BACK = 0.5f;
constexpr float LEG_BACK = 0.26f;
// How far a thigh may swing out to the side, as the sine of the angle.
constexpr float LEG_SIDE = 0.8f;
constexpr float SPEED_LIMIT = 20;

glm::quat RotationBetween(const glm::vec3& from, const glm::vec3& to) {
  const float d = glm::dot(from, to);
  if (d < -0.9999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 0, 1), from);
    return glm::angleAxis(math::PI, glm::normalize(axis));
  }
  return glm::normalize(glm::quat(1 + d, glm::cross(from, to)));
}

glm::vec3 Direction(const glm::vec3& v, const glm::vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : fallback;
}

glm::vec3 Capped(const glm::vec3& v, float limit) {
  const float length = glm::length(v);
  return length > limit ? v * (limit / length) : v;
}

// Keeps `d` (a unit direction) in front of the plane that leans `back` behind the body: z at least
// -back, the rest of the direction kept.
glm::vec3 NotBehind(glm::vec3 d, float back) {
  if (d.z >= -back) return d;
  const float side = std::sqrt(std::max(0.0f, 1 - back * back));
  const glm::vec2 rest(d.x, d.y);
  const float length = glm::length(rest);
  const glm::vec2 kept = length > 1e-5f ? rest * (side / length) : glm::vec2(0, -side);
  return {kept.x, kept.y, -back};
}

// Keeps `d` within `degrees` of `centre`.
glm::vec3 WithinCone(const glm::vec3& d, const glm::vec3& centre, float degrees) {
  const float limit = std::cos(degrees * math::DEG2RAD);
  const float along = glm::dot(d, centre);
  if (along >= limit) return d;
  const glm::vec3 across = Direction(d - centre * along, glm::vec3(1, 0, 0));
  return centre * limit + across * std::sin(degrees * math::DEG2RAD);
}

}  // namespace

LimpBody::Frame LimpBody::TorsoOf(const SkeletonPose& pose) const {
  Frame f;
  f.hips = Rest(B::Belly) + pose.hips * hipHeight_;
  f.belly = pose[B::Belly];
  f.chestAt = f.hips + f.belly * Rest(B::Chest);
  f.chest = f.belly * pose[B::Chest];
  return f;
}

void LimpBody::JointOf(const Chain& chain, const Frame& torso, glm::vec3& joint, glm::quat& parent) const {
  const bool onChest = chain.parent == B::Chest;
  parent = onChest ? torso.chest : torso.belly;
  joint = (onChest ? torso.chestAt : torso.hips) + parent * Rest(chain.upper);
}

std::array<glm::vec3, 2> LimpBody::TipsOf(const Chain& chain, const Frame& torso,
                                          const SkeletonPose& pose) const {
  glm::vec3 joint;
  glm::quat parent;
  JointOf(chain, torso, joint, parent);
  const bool two = chain.lower != chain.upper;
  const glm::quat upper = parent * pose[chain.upper];
  const glm::vec3 first = joint + upper * Rest(two ? chain.lower : chain.end);
  if (!two) return {first, first};
  return {first, first + upper * pose[chain.lower] * Rest(chain.end)};
}

void LimpBody::Start(const SkeletonPose& pose, const std::array<glm::vec3, RIDER_BONE_COUNT>& rest,
                     float hipHeight, const glm::vec3& position, const glm::quat& rotation) {
  rest_ = rest;
  hipHeight_ = hipHeight;
  chains_ = {{
      {B::Chest, B::ArmL, B::ForearmL, B::HandL, 1, 0, 18, {}, {}},
      {B::Chest, B::ArmR, B::ForearmR, B::HandR, 1, 0, 18, {}, {}},
      {B::Belly, B::ThighL, B::LegL, B::FootL, -1, 0, 25, {}, {}},
      {B::Belly, B::ThighR, B::LegR, B::FootR, -1, 0, 25, {}, {}},
      {B::Chest, B::Head, B::Head, B::HeadCenter, 0, 45, 60, {}, {}},
  }};
  const Frame torso = TorsoOf(pose);
  for (Chain& chain : chains_) {
    chain.tip = TipsOf(chain, torso, pose);
    chain.speed = {};
  }
  lastHips_ = position + rotation * torso.hips;
  lastRotation_ = rotation;
  lastVelocity_ = lastSpin_ = glm::vec3(0);
  moved_ = false;
  running_ = true;
}

SkeletonPose LimpBody::Step(float dt, const glm::vec3& position, const glm::quat& rotation,
                            const SkeletonPose& drive) {
  dt = std::clamp(dt, 0.0f, MAX_FRAME);
  const Frame torso = TorsoOf(drive);
  if (dt > 0) {
    // How the body moved since the last frame: the hips' velocity and acceleration, and the spin.
    const glm::vec3 hips = position + rotation * torso.hips;
    const glm::vec3 velocity = Capped((hips - lastHips_) / dt, 100);
    const glm::vec3 acceleration =
        moved_ ? Capped((velocity - lastVelocity_) / dt, MAX_ACCELERATION) : glm::vec3(0);
    glm::quat turn = rotation * glm::inverse(lastRotation_);
    if (turn.w < 0) turn = -turn;
    const float angle = 2 * std::acos(std::min(1.0f, turn.w));
    const glm::vec3 axis = Direction(glm::vec3(turn.x, turn.y, turn.z), glm::vec3(0));
    const glm::vec3 spin = Capped(glm::inverse(rotation) * (axis * (angle / dt)), SPEED_LIMIT);
    const glm::vec3 spinUp = moved_ ? Capped((spin - lastSpin_) / dt, MAX_SPIN_UP) : glm::vec3(0);
    // What the limbs feel in the body's own frame: gravity less the body's own acceleration.
    const glm::vec3 felt = glm::inverse(rotation) * (glm::vec3(0, -GRAVITY, 0) - acceleration);
    const float fight = math::Clamp01(glm::length(velocity) / FIGHTING_SPEED);
    // Once the body lies still the limbs come to rest on the ground beneath its torso, not through it.
    Ground ground{glm::inverse(rotation) * glm::vec3(0, 1, 0), 0, 1 - fight};
    ground.height =
        std::min(glm::dot(torso.hips, ground.up), glm::dot(torso.chestAt, ground.up)) - FLOOR_BELOW_TORSO;
    const int slices = std::max(1, static_cast<int>(std::ceil(dt / MAX_SLICE)));
    for (int i = 0; i < slices; ++i)
      Slice(dt / static_cast<float>(slices), torso, drive, felt, spin, spinUp, fight, ground);
    lastHips_ = hips;
    lastVelocity_ = velocity;
    lastSpin_ = spin;
    lastRotation_ = rotation;
    moved_ = true;
  }
  SkeletonPose pose = drive;
  for (Chain& chain : chains_)
    Solve(chain, torso, &pose);
  return pose;
}

void LimpBody::Slice(float dt, const Frame& torso, const SkeletonPose& drive, const glm::vec3& gravity,
                     const glm::vec3& spin, const glm::vec3& spinUp, float fight, const Ground& ground) {
  const float pull = math::Lerp(SLACK_PULL, 1, fight);
  const float keep = std::exp(-math::Lerp(SLACK_DAMPING, FLYING_DAMPING, fight) * dt);
  for (Chain& chain : chains_) {
    const std::array<glm::vec3, 2> target = TipsOf(chain, torso, drive);
    const std::array<glm::vec3, 2> before = chain.tip;
    const int sticks = chain.lower != chain.upper ? 2 : 1;
    for (int i = 0; i < sticks; ++i) {
      glm::vec3& p = chain.tip[static_cast<size_t>(i)];
      glm::vec3& v = chain.speed[static_cast<size_t>(i)];
      const glm::vec3 r = p - torso.hips;
      // In the spinning body's frame: the felt gravity, the Coriolis and centrifugal pushes, the lag
      // behind a change of spin, and the muscles' pull.
      const glm::vec3 a = gravity - 2.0f * glm::cross(spin, v) - glm::cross(spin, glm::cross(spin, r)) -
                          glm::cross(spinUp, r) +
                          chain.stiffness * pull * (target[static_cast<size_t>(i)] - p);
      v = Capped((v + a * dt) * keep, SPEED_LIMIT);
      p += v * dt;
      const float below = ground.height - glm::dot(p, ground.up);
      if (below > 0) p += ground.up * (below * ground.weight);
    }
    Solve(chain, torso, nullptr);
    for (int i = 0; i < sticks; ++i)
      chain.speed[static_cast<size_t>(i)] =
          Capped((chain.tip[static_cast<size_t>(i)] - before[static_cast<size_t>(i)]) / dt, SPEED_LIMIT);
  }
}

void LimpBody::Solve(Chain& chain, const Frame& torso, SkeletonPose* out) const {
  glm::vec3 joint;
  glm::quat parent;
  JointOf(chain, torso, joint, parent);
  const bool two = chain.lower != chain.upper;
  const glm::vec3 firstRest = Rest(two ? chain.lower : chain.end);
  const float firstLength = glm::length(firstRest);
  const glm::vec3 firstHang = Direction(firstRest, glm::vec3(0, -1, 0));
  // The upper stick, in its parent's space, within what the shoulder, hip or neck allows.
  glm::vec3 d = glm::inverse(parent) * Direction(chain.tip[0] - joint, parent * firstHang);
  if (chain.coneDegrees > 0) {
    d = WithinCone(d, firstHang, chain.coneDegrees);
  } else if (chain.parent == B::Chest) {
    d = NotBehind(d, ARM_BACK);
  } else {
    d.x = math::Clamp(d.x, -LEG_SIDE, LEG_SIDE);
    d = NotBehind(Direction(d, firstHang), LEG_BACK);
  }
  const glm::quat upper = RotationBetween(firstHang, d);
  chain.tip[0] = joint + parent * d * firstLength;
  if (out) (*out)[chain.upper] = upper;
  if (!two) {
    chain.tip[1] = chain.tip[0];
    return;
  }
  // The lower stick bends one way only, about the elbow's or knee's own axis.
  const glm::quat turned = parent * upper;
  const glm::vec3 secondRest = Rest(chain.end);
  const glm::vec3 secondHang = Direction(secondRest, glm::vec3(0, -1, 0));
  glm::vec3 e = glm::inverse(turned) * Direction(chain.tip[1] - chain.tip[0], turned * secondHang);
  e.x = 0;
  if (e.z * chain.hingeSign < 0) e.z = 0;
  e = WithinCone(Direction(e, secondHang), secondHang, MAX_BEND);
  chain.tip[1] = chain.tip[0] + turned * e * glm::length(secondRest);
  if (out) (*out)[chain.lower] = RotationBetween(secondHang, e);
}

}  // namespace zeno
