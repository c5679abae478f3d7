/*
 * Moves riders between two states: carried, with body and collider off, and loose, as a rigid body
 * of their own. DetatchCharSkins and Fling go through Loosen, AttachCharSkins and Hold through
 * Seat. Throw only sets velocities, so the riders have to be detached before it. While a rider is
 * loose, its collisions arrive through CharSkin::OnCollisionEnter in Touch, which can kill other
 * pawns and break props.
 */
#include "racers/ragdoll.h"

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "racers/race_effects.h"
#include "racers/thrown_rider.h"
#include "registry/the.h"
#include "track/prop.h"

namespace zeno {

const int PawnRagdoll::LIMP_BOOL = PawnAnimator::StringToHash("Limp");

namespace {

Transform* SeatOf(const Pawn& pawn, const CharSkin& rider) {
  // Null means the rider has no seat: no vehicle skin, or a holder index outside the list.
  // AttachCharSkins then leaves its parent and placement alone.
  if (!pawn.vehicleSkin) return nullptr;
  const auto& seats = pawn.vehicleSkin->charSkinHolders;
  if (rider.parentHolder < 0 || rider.parentHolder >= static_cast<int>(seats.size())) return nullptr;
  return seats[static_cast<size_t>(rider.parentHolder)].transform;
}

// Collider and body off: a rider in its seat or in someone's hands is carried, not simulated.
void Seat(CharSkin& rider) {
  if (auto* flight = rider.gameObject().GetComponent<ThrownRider>()) flight->Stop();
  // One that fell off the track was hidden where it fell.
  if (!rider.gameObject().activeSelf()) rider.gameObject().SetActive(true);
  if (Collider* collider = PawnRagdoll::ColliderOf(rider)) collider->SetEnabled(false);
  if (RigidBody* body = PawnRagdoll::BodyOf(rider)) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetEnabled(false);
  }
}

// The rider where its seat puts it while the vehicle stands still: drawn frames rock the seat, and
// a body must leave from the same place whether frames are drawn or not.
void PutInRestingSeat(const Pawn& pawn, CharSkin& rider) {
  const Transform* seat = SeatOf(pawn, rider);
  const Transform* base = seat ? seat->parent() : nullptr;
  // Only a rider still parented to its seat is moved; one already loose or held elsewhere stays
  // where it is.
  if (base == nullptr || rider.transform().parent() != seat) return;
  const PawnSkin::PawnHolder& holder =
      pawn.vehicleSkin->charSkinHolders[static_cast<size_t>(rider.parentHolder)];
  if (!holder.restNoted) return;
  // Computed from the seat's parent, so the rocking of the seat itself does not enter. With an
  // unrotated, unscaled parent at (0, 1, 10) and a rest position of (0, 0.5, 0), the rider goes to
  // (0, 1.5, 10).
  rider.transform().SetPositionAndRotation(base->TransformPoint(holder.restPosition),
                                           base->rotation() * holder.restRotation);
}

// Out of its seat with its world placement and seated scale kept, and into the physics world as a
// body of its own. The body joins before the collider, so the collider is the body's own shape.
RigidBody* Loosen(CharSkin& rider) {
  rider.transform().SetParent(nullptr, true);
  rider.transform().SetLocalScale(rider.originalScale);
  RigidBody* body = PawnRagdoll::BodyOf(rider);
  if (body) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetEnabled(true);
  }
  if (Collider* collider = PawnRagdoll::ColliderOf(rider)) collider->SetEnabled(true);
  PawnRagdoll::SetLimp(rider, true);
  // The rider is already unparented and limp here; null tells the caller that there is no body to
  // give a velocity.
  if (body == nullptr) return nullptr;
  auto* flight = rider.gameObject().GetComponent<ThrownRider>();
  if (!flight) flight = &rider.gameObject().AddComponent<ThrownRider>();
  flight->Launch(*body);
  return body;
}

}  // namespace

RigidBody* PawnRagdoll::BodyOf(const CharSkin& rider) {
  return rider.gameObject().GetComponent<RigidBody>();
}

Collider* PawnRagdoll::ColliderOf(const CharSkin& rider) {
  return rider.gameObject().GetComponent<Collider>();
}

// Sets the rider up in the carried state: body, collider and ThrownRider all start disabled until
// Loosen turns them on.
void PawnRagdoll::AddBody(GameObject& rider, float height) {
  rider.SetLayer(RIDER_LAYER);
  auto& body = rider.AddComponent<RigidBody>();
  body.SetMass(BODY_MASS);
  body.SetAngularDrag(BODY_SPIN_DRAG);
  body.SetKinematic(true);
  body.SetUseGravity(false);
  body.SetEnabled(false);
  // The box is at least as tall as it is wide. It stands on the rider's origin, so a height of
  // 1.6, if above that minimum, puts its middle at 0.8.
  height = std::max(height, BODY_WIDTH);
  // Its middle, also while it is out of the world (where a re-seated rider bursts).
  body.SetCenterOfMass({0, height / 2, 0});
  auto& shape =
      rider.AddComponent<BoxCollider>(glm::vec3(BODY_WIDTH, height, BODY_DEPTH), glm::vec3(0, height / 2, 0));
  shape.SetBounciness(BODY_BOUNCE);
  shape.SetFriction(BODY_FRICTION);
  shape.SetEnabled(false);
  rider.AddComponent<ThrownRider>().SetEnabled(false);
}

void PawnRagdoll::DetatchCharSkins(Pawn& pawn) {
  if (pawn.charSkins.empty()) return;
  // This flag makes the next AttachCharSkins play its burst effects.
  pawn.charsAttached = false;
  for (CharSkin* rider : pawn.charSkins) {
    if (!rider) continue;
    // Has to come before Loosen, which cuts the link to the seat that this step depends on.
    PutInRestingSeat(pawn, *rider);
    Loosen(*rider);
  }
}

void PawnRagdoll::AttachCharSkins(Pawn& pawn) {
  if (pawn.charSkins.empty()) return;
  // Riders that were never detached are seated again without a burst.
  if (!pawn.charsAttached) {
    pawn.charsAttached = true;
    // A loop of its own, run before any rider is seated, so each burst appears where the rider was
    // lying and not at its seat.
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
      // The local placement is cleared after parenting, so the rider takes on exactly the seat's
      // position, rotation and scale.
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
    RigidBody* body = rider ? BodyOf(*rider) : nullptr;
    if (!body) continue;
    body->SetVelocity(v);
    body->SetMaxAngularVelocity(MAX_SPIN);
    // All riders share one velocity, but each spins about its own random axis. The axis has length
    // 1, so `spin` is the requested angular speed.
    body->SetAngularVelocity(spin * PawnRaceEvents::RandomUnitDirection());
  }
}

void PawnRagdoll::Fling(CharSkin& rider, const glm::vec3& velocity, const glm::vec3& spin) {
  // Starts from wherever the rider is now, with no return to the resting seat, and leaves
  // charsAttached unchanged.
  RigidBody* body = Loosen(rider);
  if (!body) return;
  body->SetVelocity(velocity);
  body->SetMaxAngularVelocity(MAX_SPIN);
  body->SetAngularVelocity(spin);
}

void PawnRagdoll::Hold(CharSkin& rider) {
  // Only switches the physics off; whoever holds the rider has to parent and place it.
  Seat(rider);
}

void PawnRagdoll::Touch(CharSkin& rider, const Collision& contact) {
  const RigidBody* body = BodyOf(rider);
  // A carried rider has a kinematic body, so its contacts hurt and break nothing.
  if (body == nullptr || body->isKinematic() || contact.collider == nullptr) return;
  // Points against the rider's flight: moving at (0, 0, 20), it passes (0, 0, -20) to a pawn and
  // half of that, (0, 0, -10), to a prop.
  const glm::vec3 back = -body->velocity();
  Pawn* owner = rider.pawnOwner;
  const Pawn* player = The::player.get();
  Pawn* hit = contact.collider->FindComponent<Pawn>();
  // The rider's own pawn and the player are spared. The owner is passed along as the one behind
  // the hit.
  if (hit && hit != owner && hit != player) hit->Death(back, Pawn::DeathType::Explosion, owner);
  // A pawn is found through the collider alone, but a prop is looked up on the object of the body
  // that was hit.
  if (contact.body == nullptr) return;
  if (Prop* prop = contact.body->gameObject().GetComponent<Prop>()) prop->Break(back * 0.5f, owner);
}

void CharSkin::OnCollisionEnter(const Collision& collision) {
  PawnRagdoll::Touch(*this, collision);
}

}  // namespace zeno
