#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/skeleton_pose.h"

namespace zeno {

// A rider's limbs gone loose: arms, legs and head swing as weights on jointed sticks, thrown about
// by how the body tumbles (its spin flings them out, a sudden stop whips them on, gravity drapes them
// once it lies still), pulled only weakly towards the pose the rider's muscles still try for, and
// kept within what elbows, knees, hips, shoulders and a neck allow. The torso follows the body.
//
// Only a look: it reads where the body is drawn, never the physics, so it costs a few dozen vector
// operations a frame and only for riders that are loose.
class LimpBody {
 public:
  // The most the limbs' frame is taken to accelerate (metres a second squared) and to spin up
  // (radians a second squared): a crash into a wall stops the body within one step, and what the
  // limbs feel of it is capped so they whip rather than snap.
  static constexpr float MAX_ACCELERATION = 150;
  static constexpr float MAX_SPIN_UP = 150;
  // Above this speed (metres a second) the rider still fights, pulling towards the pose it is given;
  // below it the limbs hang slack.
  static constexpr float FIGHTING_SPEED = 4;

  // Starts from `pose` with the skeleton's rest layout (`rest`, each bone's place in its parent,
  // and the hips' height), and the body drawn at `position`, turned by `rotation`.
  void Start(const SkeletonPose& pose, const std::array<glm::vec3, RIDER_BONE_COUNT>& rest, float hipHeight,
             const glm::vec3& position, const glm::quat& rotation);
  void Stop() { running_ = false; }
  bool running() const { return running_; }
  // Moves the limbs on by `dt` seconds with the body now drawn at `position` and `rotation`;
  // `drive` is the pose the muscles pull towards (its torso is kept as it is). Returns the pose.
  SkeletonPose Step(float dt, const glm::vec3& position, const glm::quat& rotation,
                    const SkeletonPose& drive);

 private:
  struct Chain {
    RiderBone parent, upper, lower, end;  // `lower` equals `upper` for a chain of one stick
    float hingeSign;                 // which way the lower joint bends: +1 forwards (elbow), -1 back (knee)
    float coneDegrees;               // how far the upper stick may swing from its rest direction
    float stiffness;                 // how hard the muscles pull towards the drive, per metre
    std::array<glm::vec3, 2> tip{};  // where the sticks end, in the body's space
    std::array<glm::vec3, 2> speed{};
  };
  struct Frame {
    glm::vec3 hips{0};
    glm::quat belly{1, 0, 0, 0}, chest{1, 0, 0, 0};
    glm::vec3 chestAt{0};
  };
  // The ground the limbs rest on, in the body's space: its up, its height along that up, and how
  // firmly it holds (none while the body flies).
  struct Ground {
    glm::vec3 up{0, 1, 0};
    float height = 0;
    float weight = 0;
  };
  Frame TorsoOf(const SkeletonPose& pose) const;
  // Where `chain`'s joint sits and which rotation its sticks' parent has, in the body's space.
  void JointOf(const Chain& chain, const Frame& torso, glm::vec3& joint, glm::quat& parent) const;
  // The tips of the chain's sticks as `pose` turns them.
  std::array<glm::vec3, 2> TipsOf(const Chain& chain, const Frame& torso, const SkeletonPose& pose) const;
  void Slice(float dt, const Frame& torso, const SkeletonPose& drive, const glm::vec3& gravity,
             const glm::vec3& spin, const glm::vec3& spinUp, float fight, const Ground& ground);
  void Solve(Chain& chain, const Frame& torso, SkeletonPose* out) const;
  glm::vec3 Rest(RiderBone bone) const { return rest_[static_cast<size_t>(BoneIndex(bone))]; }

  std::array<Chain, 5> chains_{};
  std::array<glm::vec3, RIDER_BONE_COUNT> rest_{};
  float hipHeight_ = 1;
  glm::vec3 lastHips_{0}, lastVelocity_{0}, lastSpin_{0};
  glm::quat lastRotation_{1, 0, 0, 0};
  bool moved_ = false;
  bool running_ = false;
};

}  // namespace zeno
