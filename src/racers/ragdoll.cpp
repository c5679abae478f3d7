#include "racers/ragdoll.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_skin.h"
#include "racers/race_effects.h"

namespace zeno {

const int PawnRagdoll::LIMP_BOOL = PawnAnimator::StringToHash("Limp");

namespace {

Transform* SeatOf(const Pawn& pawn, const CharSkin& rider) {
  if (!pawn.vehicleSkin) return nullptr;
  const auto& seats = pawn.vehicleSkin->charSkinHolders;
  if (rider.parentHolder < 0 || rider.parentHolder >= static_cast<int>(seats.size())) return nullptr;
  return seats[static_cast<size_t>(rider.parentHolder)].transform;
}

void Seat(CharSkin& rider) {
  if (Collider* collider = PawnRagdoll::ColliderOf(rider)) collider->SetEnabled(false);
  if (RigidBody* body = PawnRagdoll::BodyOf(rider)) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
}

}  // namespace

RigidBody* PawnRagdoll::BodyOf(const CharSkin& rider) {
  return rider.gameObject().GetComponent<RigidBody>();
}

Collider* PawnRagdoll::ColliderOf(const CharSkin& rider) {
  return rider.gameObject().GetComponent<Collider>();
}

void PawnRagdoll::DetatchCharSkins(Pawn& pawn) {
  if (pawn.charSkins.empty()) return;
  pawn.charsAttached = false;
  for (CharSkin* rider : pawn.charSkins) {
    if (!rider) continue;
    if (Collider* collider = ColliderOf(*rider)) collider->SetEnabled(true);
    if (RigidBody* body = BodyOf(*rider)) {
      body->SetKinematic(false);
      body->SetUseGravity(true);
    }
    rider->transform().SetParent(nullptr, true);
    rider->transform().SetLocalScale(rider->originalScale);
    SetLimp(*rider, true);
  }
}

void PawnRagdoll::AttachCharSkins(Pawn& pawn) {
  if (pawn.charSkins.empty()) return;
  if (!pawn.charsAttached) {
    pawn.charsAttached = true;
    for (CharSkin* rider : pawn.charSkins) {
      if (!rider) continue;
      const RigidBody* body = BodyOf(*rider);
      const glm::vec3 at = body ? body->worldCenterOfMass() : rider->transform().position();
      pawn.Service<RaceEffects>().PlayEffect("pawnExplosion", at, glm::quat(1, 0, 0, 0));
    }
  }
  for (CharSkin* rider : pawn.charSkins) {
    if (!rider) continue;
    Seat(*rider);
    if (Transform* seat = SeatOf(pawn, *rider)) {
      rider->transform().SetParent(seat, false);
      rider->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      rider->transform().SetLocalPosition(glm::vec3(0));
      rider->transform().SetLocalScale(glm::vec3(1));
    }
    if (rider->animator) rider->animator->SetBool(Pawn::FLAILING_BOOL, false);
    SetLimp(*rider, false);
  }
}

void PawnRagdoll::SetLimp(CharSkin& rider, bool limp) {
  if (rider.animator) rider.animator->SetBool(LIMP_BOOL, limp);
}

void PawnRagdoll::Throw(Pawn& pawn, const glm::vec3& v, float spin) {
  for (CharSkin* rider : pawn.charSkins) {
    if (!rider) continue;
    RigidBody* body = BodyOf(*rider);
    if (!body) continue;
    body->SetVelocity(v);
    body->SetAngularVelocity(spin * PawnRaceEvents::RandomUnitDirection());
    body->SetMaxAngularVelocity(MAX_SPIN);
  }
}

void PawnRagdoll::Hold(CharSkin& rider) {
  Seat(rider);
}

}  // namespace zeno
