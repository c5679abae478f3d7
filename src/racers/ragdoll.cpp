#include "racers/ragdoll.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "racers/race_effects.h"
#include "racers/thrown_rider.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "track/prop.h"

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
  if (auto* flight = rider.gameObject().GetComponent<ThrownRider>()) flight->Stop();
  if (Collider* collider = PawnRagdoll::ColliderOf(rider)) collider->SetEnabled(false);
  if (RigidBody* body = PawnRagdoll::BodyOf(rider)) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
}

// A tumbling axis that draws nothing from the race's generator, so a drawn race and a headless one
// draw alike: it turns with the frame and the rider's place in the vehicle.
glm::vec3 TumbleAxis(int index) {
  const float k = static_cast<float>(Time::frameCount() % 1000) + 7.0f * static_cast<float>(index);
  return glm::normalize(glm::vec3(std::sin(k * 1.7f), 0.4f * std::cos(k * 2.3f), std::sin(k * 0.9f + 1)) +
                        glm::vec3(0.001f, 0, 0));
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
  int index = 0;
  for (CharSkin* rider : pawn.charSkins) {
    if (!rider) continue;
    ++index;
    RigidBody* body = BodyOf(*rider);
    if (!body) {
      Fling(*rider, v, std::min(spin, MAX_SPIN) * TumbleAxis(index));
      continue;
    }
    body->SetVelocity(v);
    body->SetAngularVelocity(spin * PawnRaceEvents::RandomUnitDirection());
    body->SetMaxAngularVelocity(MAX_SPIN);
  }
}

void PawnRagdoll::Fling(CharSkin& rider, const glm::vec3& v, const glm::vec3& spin) {
  if (BodyOf(rider) || !Renderer::DrawsFramesIn(rider.engine())) return;
  auto* flight = rider.gameObject().GetComponent<ThrownRider>();
  if (!flight) flight = &rider.gameObject().AddComponent<ThrownRider>();
  const GameLogic* logic = The::gameLogic.get();
  flight->Launch(v, spin, logic ? logic->groundLayers : PhysicsLayers::ALL);
}

void PawnRagdoll::Hold(CharSkin& rider) {
  Seat(rider);
}

void PawnRagdoll::Touch(CharSkin& rider, const Collision& contact) {
  const RigidBody* body = BodyOf(rider);
  if (body == nullptr || body->isKinematic() || contact.collider == nullptr) return;
  const glm::vec3 back = -body->velocity();
  Pawn* owner = rider.pawnOwner;
  const Pawn* player = The::player.get();
  Pawn* hit = contact.collider->FindComponent<Pawn>();
  if (hit && hit != owner && hit != player) hit->Death(back, Pawn::DeathType::Explosion, owner);
  if (contact.body == nullptr) return;
  if (Prop* prop = contact.body->gameObject().GetComponent<Prop>()) prop->Break(back * 0.5f, owner);
}

void CharSkin::OnCollisionEnter(const Collision& collision) {
  PawnRagdoll::Touch(*this, collision);
}

}  // namespace zeno
