#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/anim/skeleton_pose.h"
#include "platform/scene/component.h"

namespace zeno {

class Animator;
class MeshRenderer;
class Transform;

// A rider's sixteen bones, the animator that poses them and the parts drawn in the team colour.
// The bones are objects under the rider, so clothing and labels can hang on them; the hips
// (`belly`) carry the chest and the thighs, the chest the head and the arms.
class PawnSkeleton : public Component {
 public:
  // Where the bones sit in the rest pose, in metres. The rider's object is at the soles of its feet.
  struct Proportions {
    float hipHeight = 0.92f;
    float spine = 0.42f;  // hips to the chest joint
    float neck = 0.3f;    // chest joint to the base of the head
    float headRadius = 0.25f;
    float shoulderWidth = 0.44f;
    float hipWidth = 0.22f;
    float upperArm = 0.32f;
    float forearm = 0.28f;
    float thigh = 0.45f;
    float shin = 0.42f;
  };

  class Bones {
   public:
    Transform* head = nullptr;
    Transform* headCenter = nullptr;
    Transform* chest = nullptr;
    Transform* belly = nullptr;
    Transform* armL = nullptr;
    Transform* armR = nullptr;
    Transform* forearmL = nullptr;
    Transform* forearmR = nullptr;
    Transform* handL = nullptr;
    Transform* handR = nullptr;
    Transform* thighL = nullptr;
    Transform* thighR = nullptr;
    Transform* legL = nullptr;
    Transform* legR = nullptr;
    Transform* footL = nullptr;
    Transform* footR = nullptr;

    Transform* Get(RiderBone bone) const;
    Transform*& Slot(RiderBone bone);
  };

  static const char* BoneName(RiderBone bone);

  Bones bones;
  Animator* animator = nullptr;
  std::vector<MeshRenderer*> teamColorRenderers;
  glm::vec3 infoPointOffset{0, 1, 0};

  // Makes the sixteen bone objects under this object in the rest pose of `body`.
  void Build(const Proportions& body);
  const Proportions& proportions() const { return body_; }
  // Where a bone sits in its parent's space in the rest pose.
  glm::vec3 RestPosition(RiderBone bone) const { return rest_[static_cast<size_t>(BoneIndex(bone))]; }
  // Turns every bone to the pose and shifts the hips.
  void Apply(const SkeletonPose& pose);

 private:
  Proportions body_;
  std::array<glm::vec3, RIDER_BONE_COUNT> rest_{};
};

}  // namespace zeno
