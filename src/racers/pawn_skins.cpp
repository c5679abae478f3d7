/*
 * Ties the visible parts of a pawn to it: wheels, seats, riders and worn clothing. The Setup
 * methods store the owning pawn and collect what later code needs, such as the skidding wheels and
 * the renderers that take the team colour. Clothing relies on CharSkin::Bone, which turns a limb
 * into a bone of the rider's skeleton, or null when there is none.
 * WearablePawnSkin::UpdateGraphics hangs its pieces on the bones of the pawn's first rider, and
 * ReleaseRiders takes them back under the skin.
 */
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/char_animator.h"
#include "platform/anim/pawn_skeleton.h"
#include "platform/anim/rigged_mesh.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/wearable_pawn_skin.h"
#include "racers/wheel.h"

namespace zeno {

void PawnSkin::Setup(Pawn* newOwner) {
  pawnOwner = newOwner;
  // Emptied first, so that a repeated Setup does not list a wheel twice.
  skiddingWheels.clear();
  for (Wheel* wheel : wheels) {
    if (!wheel) continue;
    wheel->skinOwner = this;
    if (wheel->skidding) skiddingWheels.push_back(wheel);
  }
  for (PawnHolder& seat : charSkinHolders) {
    // The rest pose is noted once per seat: a later Setup may find the seat moved, and that pose
    // must not replace the first.
    if (!seat.transform || seat.restNoted) continue;
    seat.restPosition = seat.transform->localPosition();
    seat.restRotation = seat.transform->localRotation();
    seat.restNoted = true;
  }
  if (newOwner) Pawn::PaintTeamColour(teamColorRenderers, newOwner->teamSkin);
}

void PawnSkin::UpdateWheels(float dt) {
  // Wheels only show: a race without drawn frames leaves them still.
  if (!Service<FrameDrawing>().drawsFrames()) return;
  for (Wheel* wheel : wheels)
    if (wheel) wheel->UpdateGraphics(dt);
}

void CharSkin::Setup(Pawn* newOwner) {
  pawnOwner = newOwner;
  if (!skeleton) return;
  for (MeshRenderer* renderer : skeleton->teamColorRenderers)
    if (std::find(teamColorRenderers.begin(), teamColorRenderers.end(), renderer) == teamColorRenderers.end())
      teamColorRenderers.push_back(renderer);
}

void CharSkin::ForceLod(int lodID) {
  for (CharAnimator* rider : gameObject().GetComponentsInChildren<CharAnimator>(true))
    rider->pinnedDetail = lodID;
  for (RiggedMesh* mesh : gameObject().GetComponentsInChildren<RiggedMesh>(true))
    mesh->pinnedDetail = lodID;
}

Transform* CharSkin::Bone(CharLimbType limb) const {
  if (!skeleton) return nullptr;
  const PawnSkeleton::Bones& b = skeleton->bones;
  switch (limb) {
    case CharLimbType::Head:
      return b.head;
    case CharLimbType::Chest:
      return b.chest;
    case CharLimbType::Belly:
      return b.belly;
    case CharLimbType::ForearmL:
      return b.forearmL;
    case CharLimbType::ArmL:
      return b.armL;
    case CharLimbType::HandL:
      return b.handL;
    case CharLimbType::ForearmR:
      return b.forearmR;
    case CharLimbType::ArmR:
      return b.armR;
    case CharLimbType::HandR:
      return b.handR;
    case CharLimbType::ThighL:
      return b.thighL;
    case CharLimbType::LegL:
      return b.legL;
    case CharLimbType::FootL:
      return b.footL;
    case CharLimbType::ThighR:
      return b.thighR;
    case CharLimbType::LegR:
      return b.legR;
    case CharLimbType::FootR:
      return b.footR;
  }
  // Reached for a limb value without a case above; callers must be ready for null here as for a
  // missing skeleton.
  return nullptr;
}

void WearablePawnSkin::ReleaseRiders() {
  for (ClothingPiece* piece : clothingPieces)
    if (piece) piece->transform().SetParent(&transform(), false);
}

void WearablePawnSkin::UpdateGraphics() {
  if (!pawnOwner || pawnOwner->charSkins.empty() || charSkinHolders.empty()) return;
  const CharSkin* rider = pawnOwner->charSkins.front();
  if (!rider) return;
  for (ClothingPiece* piece : clothingPieces) {
    if (!piece) continue;
    Transform* bone = rider->Bone(piece->targetLimb);
    if (!bone) continue;
    // Reparenting comes first because the three local values below are relative to the bone. Doing
    // it on each call lets the pieces follow a change of first rider.
    piece->transform().SetParent(bone, false);
    piece->transform().SetLocalPosition(glm::vec3(0));
    piece->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    piece->transform().SetLocalScale(glm::vec3(ClothingPiece::WORN_SCALE));
  }
}

}  // namespace zeno
