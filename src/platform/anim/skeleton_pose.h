#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zeno {

// The sixteen bones of a rider, in the order every pose table lists them.
enum class RiderBone {
  Head,
  HeadCenter,
  Chest,
  Belly,
  ArmL,
  ArmR,
  ForearmL,
  ForearmR,
  HandL,
  HandR,
  ThighL,
  ThighR,
  LegL,
  LegR,
  FootL,
  FootR,
};
inline constexpr int RIDER_BONE_COUNT = 16;
inline constexpr int BoneIndex(RiderBone bone) {
  return static_cast<int>(bone);
}

// A pose as Euler angles in degrees per bone (the game's z-x-y order), relative to the rest pose
// (standing straight, arms and legs hanging), and the hips' shift in hip heights. Limbs hang
// along -y, so a negative x angle lifts an arm or a leg forward and a positive one swings it back;
// a positive z angle swings a limb towards +x (the right side).
struct PoseAngles {
  std::array<glm::vec3, RIDER_BONE_COUNT> angles{};
  glm::vec3 hips{0};

  glm::vec3& operator[](RiderBone bone) { return angles[static_cast<size_t>(BoneIndex(bone))]; }
  const glm::vec3& operator[](RiderBone bone) const { return angles[static_cast<size_t>(BoneIndex(bone))]; }
};

// A pose as rotations, ready to blend and to apply.
class SkeletonPose {
 public:
  std::array<glm::quat, RIDER_BONE_COUNT> rotations;
  glm::vec3 hips{0};

  SkeletonPose();
  static SkeletonPose Of(const PoseAngles& angles);
  // `a` towards `b` by t in [0, 1], each bone along the shorter arc.
  static SkeletonPose Blend(const SkeletonPose& a, const SkeletonPose& b, float t);

  glm::quat& operator[](RiderBone bone) { return rotations[static_cast<size_t>(BoneIndex(bone))]; }
  const glm::quat& operator[](RiderBone bone) const {
    return rotations[static_cast<size_t>(BoneIndex(bone))];
  }
};

}  // namespace zeno
