/*
 * Makes one scene object per rider bone beneath the component's own object, then turns those
 * objects to a given pose. A fixed table supplies each bone's name, parent and creation order, and
 * the body's measurements supply its offset from that parent. Build has to come first, because it
 * fills both the bone slots and the stored rest offsets that Apply works from.
 */
#include "platform/anim/pawn_skeleton.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {

namespace {

struct BoneLayout {
  RiderBone bone;
  const char* name;
  RiderBone parent;  // a bone is its own parent at the root
};

// Parents come before their children.
constexpr BoneLayout LAYOUT[RIDER_BONE_COUNT] = {
    {RiderBone::Belly, "belly", RiderBone::Belly},
    {RiderBone::Chest, "chest", RiderBone::Belly},
    {RiderBone::Head, "head", RiderBone::Chest},
    {RiderBone::HeadCenter, "headCenter", RiderBone::Head},
    {RiderBone::ArmL, "armL", RiderBone::Chest},
    {RiderBone::ArmR, "armR", RiderBone::Chest},
    {RiderBone::ForearmL, "forearmL", RiderBone::ArmL},
    {RiderBone::ForearmR, "forearmR", RiderBone::ArmR},
    {RiderBone::HandL, "handL", RiderBone::ForearmL},
    {RiderBone::HandR, "handR", RiderBone::ForearmR},
    {RiderBone::ThighL, "thighL", RiderBone::Belly},
    {RiderBone::ThighR, "thighR", RiderBone::Belly},
    {RiderBone::LegL, "legL", RiderBone::ThighL},
    {RiderBone::LegR, "legR", RiderBone::ThighR},
    {RiderBone::FootL, "footL", RiderBone::LegL},
    {RiderBone::FootR, "footR", RiderBone::LegR},
};

// Offsets are in the parent bone's space, with y up and the left side at negative x. With the
// default proportions the foot joints end up 0.92 - 0.45 - 0.42 = 0.05 above the object's origin.
glm::vec3 RestOf(RiderBone bone, const PawnSkeleton::Proportions& b) {
  const float shoulder = b.shoulderWidth / 2, hip = b.hipWidth / 2;
  switch (bone) {
    case RiderBone::Belly:
      return {0, b.hipHeight, 0};
    case RiderBone::Chest:
      return {0, b.spine, 0};
    case RiderBone::Head:
      return {0, b.neck, 0};
    case RiderBone::HeadCenter:
      return {0, b.headRadius, 0};
    case RiderBone::ArmL:
      return {-shoulder, b.neck * 0.75f, 0};
    case RiderBone::ArmR:
      return {shoulder, b.neck * 0.75f, 0};
    case RiderBone::ForearmL:
    case RiderBone::ForearmR:
      return {0, -b.upperArm, 0};
    case RiderBone::HandL:
    case RiderBone::HandR:
      return {0, -b.forearm, 0};
    case RiderBone::ThighL:
      return {-hip, 0, 0};
    case RiderBone::ThighR:
      return {hip, 0, 0};
    case RiderBone::LegL:
    case RiderBone::LegR:
      return {0, -b.thigh, 0};
    case RiderBone::FootL:
    case RiderBone::FootR:
      return {0, -b.shin, 0};
  }
  // Reached only by a value outside the listed bones, which then sits right on its parent.
  return glm::vec3(0);
}

}  // namespace

// Borrows Slot's switch so the mapping exists once; the cast is harmless because Slot only picks a
// member and writes nothing.
Transform* PawnSkeleton::Bones::Get(RiderBone bone) const {
  return const_cast<Bones*>(this)->Slot(bone);
}

// Hands back a reference to the pointer itself, so that Build can assign through it.
Transform*& PawnSkeleton::Bones::Slot(RiderBone bone) {
  switch (bone) {
    case RiderBone::Head:
      return head;
    case RiderBone::HeadCenter:
      return headCenter;
    case RiderBone::Chest:
      return chest;
    case RiderBone::Belly:
      return belly;
    case RiderBone::ArmL:
      return armL;
    case RiderBone::ArmR:
      return armR;
    case RiderBone::ForearmL:
      return forearmL;
    case RiderBone::ForearmR:
      return forearmR;
    case RiderBone::HandL:
      return handL;
    case RiderBone::HandR:
      return handR;
    case RiderBone::ThighL:
      return thighL;
    case RiderBone::ThighR:
      return thighR;
    case RiderBone::LegL:
      return legL;
    case RiderBone::LegR:
      return legR;
    case RiderBone::FootL:
      return footL;
    case RiderBone::FootR:
      return footR;
  }
  return belly;
}

const char* PawnSkeleton::BoneName(RiderBone bone) {
  for (const BoneLayout& layout : LAYOUT)
    if (layout.bone == bone) return layout.name;
  return "";
}

void PawnSkeleton::Build(const Proportions& body) {
  body_ = body;
  for (const BoneLayout& layout : LAYOUT) {
    // The root entry names itself as parent and hangs from this object. The others look up a slot
    // filled earlier in this same loop, so moving a child above its parent in the table would give
    // it a null parent.
    Transform* parent = layout.parent == layout.bone ? &transform() : bones.Get(layout.parent);
    GameObject& made = engine().CreateObject(layout.name, parent);
    const glm::vec3 rest = RestOf(layout.bone, body);
    rest_[static_cast<size_t>(BoneIndex(layout.bone))] = rest;
    made.transform().SetLocalPosition(rest);
    bones.Slot(layout.bone) = &made.transform();
  }
}

void PawnSkeleton::Apply(const SkeletonPose& pose) {
  // Relies on the bone values running from 0 without gaps, in the order of the pose's rotations.
  for (int i = 0; i < RIDER_BONE_COUNT; ++i) {
    Transform* bone = bones.Get(static_cast<RiderBone>(i));
    if (bone) bone->SetLocalRotation(pose.rotations[static_cast<size_t>(i)]);
  }
  // The pose's hip shift is a fraction of hip height: -0.2 on a 0.92 body lowers the hips by
  // 0.184. Starting from the rest position each time keeps shifts from adding up.
  if (bones.belly)
    bones.belly->SetLocalPosition(RestPosition(RiderBone::Belly) + pose.hips * body_.hipHeight);
}

}  // namespace zeno
