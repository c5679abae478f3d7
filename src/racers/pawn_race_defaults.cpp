// The pawn's base race events: attacks, death and respawn, the finish run-out, the leader's crown,
// currency carried in the race, looks (vehicle and riders), name and place. The subclasses build on
// these; the ragdoll of the riders and the death effects belong to the presentation.
#include <cmath>

#include "core/game_logic.h"
#include "core/orvo_game_config.h"
#include "core/resource_manager.h"
#include "core/the.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"
#include "track/path_node.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_finish.h"

namespace zeno {

namespace {

struct DeathKick {
  float kick = 0;
  int spinMin = 0;
  int spinMax = 0;  // inclusive
};

DeathKick KickOf(Pawn::DeathType type) {
  switch (type) {
    case Pawn::DeathType::Explosion:
      return {14, 8, 14};
    case Pawn::DeathType::BruhGrab:
      return {25, 10, 14};
    case Pawn::DeathType::Fallout:
      return {0, 3, 4};
    case Pawn::DeathType::None:
    case Pawn::DeathType::WallSplat:
      return {};
  }
  return {};
}

Component* SequenceRunnerFor(Pawn& pawn) {
  GameLogic* logic = The::gameLogic.get();
  return logic ? static_cast<Component*>(logic) : static_cast<Component*>(&pawn);
}

}  // namespace

void Pawn::Attack(float attackDirection) {
  if (timeSinceAttack > 0 && Clock() <= timeSinceAttack + 0.5f) return;
  FireOnRiders(attackDirection < 0 ? ATTACK_LEFT_TRIGGER : ATTACK_RIGHT_TRIGGER);
  timeSinceAttack = Clock();
}

// --- death and respawn

void Pawn::Death(glm::vec3 ragdollVelocity, DeathType type, Pawn* /*killerPawn*/) {
  if (dead || cheapMode) return;
  ResetFlipping();
  beingGrabbed = false;
  ToggleSkidding(false);
  ToggleRigidbodyPhysics(true);
  deathType = type;
  const DeathKick kick = KickOf(type);
  const float spin = static_cast<float>(Random::Range(kick.spinMin, kick.spinMax + 1));
  const glm::vec3 v = worldSpaceVelocity + glm::vec3(0, kick.kick, 0) + ragdollVelocity;
  if (body) {
    body->SetVelocity(v);
    body->SetAngularVelocity(spin * RandomUnitDirection());
    body->SetMaxAngularVelocity(15);
  }
  SetBoolOnRiders(FLIPPING_BOOL, false);
  SetBoolOnRiders(FLAILING_BOOL, true);
  ToggleRewardObject(false);
  velocity = glm::vec3(0);
  Respawn();
}

void Pawn::Respawn() {
  if (dead) return;
  dead = true;
  if (IsPlayerPawn()) ReportBrokenChunk();
  SequenceRunnerFor(*this)->StartSequence(RespawnSequence(Ref<Pawn>(this)));
}

Task Pawn::RespawnSequence(Ref<Pawn> pawn) {
  if (!pawn) co_return;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float respawnTime = pawn->IsPlayerPawn() ? config.playerRespawnTime : config.opponentRespawnTime;
  pawn->velocity = glm::vec3(0);
  co_await Wait::Seconds(respawnTime);
  if (!pawn) co_return;
  pawn->SwitchPhysicsMode(PhysicsMode::HalfPipe);
  const glm::vec3 start = pawn->position;
  const glm::vec3 end{Random::Range(-5.0f, 5.0f), 0, std::max(0.0f, start.z - 100)};
  // Ease-out: fast first, settling at the end.
  const math::Curve easeOut({{0, 0, 2, 2}, {1, 1, 0, 0}});
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    if (!pawn) co_return;
    t = std::min(1.0f, t + 2 * Time::deltaTime());
    pawn->position = math::LerpUnclamped(start, end, easeOut.Evaluate(t));
  }
  co_await Wait::Seconds(0.1);
  if (Pawn* p = pawn.get()) p->RespawnReappear();
}

void Pawn::RespawnReappear() {
  dead = false;
  direction = 0;
  directionTarget = 0;
  ToggleRigidbodyPhysics(false);
  RefreshCharSkinAnimators();
  if (effects) effects->engineAudioPlaying = true;
  grounded = false;
  velocity = glm::vec3(0);
  StopAccelerating();
}

// --- finish

void Pawn::CrossFinishline() {
  if (raceFinished) return;
  raceFinished = true;
  RemoveWeapon();
  StopRacing();
  ToggleSpeedBoost(false, false, nullptr);
  StartSequence(CrossFinishlineSequence(Ref<Pawn>(this)));
}

Task Pawn::CrossFinishlineSequence(Ref<Pawn> pawn) {
  while (pawn && pawn->cheapMode) {
    pawn->velocity = glm::vec3(0);
    co_await Wait::NextFrame();
  }
  if (!pawn) co_return;
  if (!pawn->charSkins.empty() && pawn->charSkins.front()->animator)
    pawn->charSkins.front()->animator->SetTrigger(RESET_TRIGGER);
  pawn->velocity = {pawn->velocity.x, -5, pawn->velocity.z};
  float center = pawn->position.z + 20;
  if (PathNode* finish = pawn->finishNode_) {
    center = finish->position + 20;
    if (auto* piece = dynamic_cast<FinishTrackPiece*>(finish->owner); piece && piece->centerNode)
      center = piece->centerNode->position;
  }
  const glm::vec3 stop = pawn->IsPlayerPawn()
                             ? glm::vec3(0, 0, center)
                             : glm::vec3(Random::Range(-8.0f, 8.0f), 0, center + Random::Range(6.0f, 30.0f));
  bool endReached = false;
  for (;;) {
    Pawn* p = pawn.get();
    if (!p) co_return;
    const float dt = Time::fixedDeltaTime();
    const glm::vec2 toStop{stop.x - p->position.x, stop.z - p->position.z};
    const float d = glm::length(toStop);
    if (d > 2) {
      p->directionTarget = 90 - std::atan2(toStop.y, toStop.x) * math::RAD2DEG;
      p->Accelerate(dt, 1.5f * math::Clamp01((d - 2) / 3), true);
      if (p->pathLocalPosition.y < 16) {
        p->velocity.x -= p->velocity.x * dt;
        p->velocity.z -= p->velocity.z * dt;
      }
    } else {
      p->accelerating = false;
      p->directionTarget = math::LerpAngle(p->directionTarget, 180, 5 * dt);
      if (!endReached) {
        p->position = math::Lerp(p->position, stop, 2 * dt);
        if (glm::length(glm::vec2(p->velocity.x, p->velocity.z)) < 1) {
          endReached = true;
          p->SetFinishAnimations();
          if (!p->IsPlayerPawn() && !p->cheapMode) {
            p->isStatic = true;
            co_return;
          }
        }
      }
    }
    co_await Wait::PhysicsSteps(1);
  }
}

void Pawn::SetFinishAnimations() {
  if (!raceFinished) return;
  if (racePosition == 1)
    Win();
  else
    Lose();
}

void Pawn::Win() {
  for (CharSkin* rider : charSkins) {
    if (!rider || !rider->animator) continue;
    rider->animator->SetInteger(EMOTE_ID_INTEGER, Random::Range(0, 7));
    rider->animator->SetTrigger(WIN_TRIGGER);
  }
}

void Pawn::Lose() {
  for (CharSkin* rider : charSkins) {
    if (!rider || !rider->animator) continue;
    rider->animator->SetInteger(EMOTE_ID_INTEGER, Random::Range(0, 3));
    rider->animator->SetTrigger(LOSE_TRIGGER);
  }
}

// --- crown, currency, name, place, weapon

void Pawn::GenerateRewardObject() {
  if (rewardObject) engine().Destroy(*rewardObject);
  rewardObject = nullptr;
  ResourceManager* resources = The::resources.get();
  const Template* crown = resources ? resources->templates.crownPawnReward : nullptr;
  if (!crown || !crown->valid()) return;
  GameObject& made = crown->Instantiate(infoPoint ? infoPoint : &transform());
  made.transform().SetLocalPosition(glm::vec3(0));
  made.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  made.transform().SetLocalScale(glm::vec3(1));
  made.SetActive(false);
  rewardObject = &made;
}

void Pawn::ToggleRewardObject(bool toggle) {
  if (!rewardObject) GenerateRewardObject();
  if (!rewardObject) return;
  Component* runner = SequenceRunnerFor(*this);
  if (rewardHiding_ != 0) runner->StopSequence(rewardHiding_);
  rewardHiding_ = 0;
  auto* animator = rewardObject->GetComponent<PawnAnimator>();
  if (toggle) {
    rewardObject->SetActive(true);
    if (animator) animator->SetTrigger(ENABLE_TRIGGER);
    return;
  }
  if (animator) animator->SetTrigger(DISABLE_TRIGGER);
  if (rewardObject->activeSelf())
    rewardHiding_ = runner->StartSequence(RewardDisableSequence(Ref<GameObject>(rewardObject)));
}

Task Pawn::RewardDisableSequence(Ref<GameObject> reward) {
  co_await Wait::Seconds(0.25);
  if (GameObject* object = reward.get()) object->SetActive(false);
}

void Pawn::AddCurrency(CurrencyType currencyType, float amount) {
  switch (currencyType) {
    case CurrencyType::Coins:
      coins += amount;
      return;
    case CurrencyType::Gems:
      gems += amount;
      return;
  }
  log::Error("Pawn::AddCurrency: currencyType {} out of range", static_cast<int>(currencyType));
}

void Pawn::SetRacePosition(int newPos, bool /*force*/) {
  racePosition = newPos;
}

void Pawn::SetPawnName(const std::string& newName) {
  pawnName = newName;
}

void Pawn::RemoveWeapon() {
  powerUpActive = false;
}

// --- looks

void Pawn::DestroyCharSkins() {
  for (CharSkin* rider : charSkins)
    if (rider) engine().Destroy(rider->gameObject());
  charSkins.clear();
}

void Pawn::SetSkin(const Template* vehicleTemplate) {
  if (vehicleSkin) engine().Destroy(vehicleSkin->gameObject());
  vehicleSkin = nullptr;
  DestroyCharSkins();
  if (!vehicleTemplate || !vehicleTemplate->valid()) return;
  Transform* holder = graphicsHolder ? graphicsHolder : &transform();
  GameObject& made = vehicleTemplate->Instantiate(holder->position(), holder->rotation(), holder);
  vehicleSkin = made.GetComponent<PawnSkin>();
  if (!vehicleSkin) {
    log::Error("Pawn::SetSkin: template \"{}\" has no vehicle", vehicleTemplate->name());
    return;
  }
  vehicleSkin->Setup(this);
  ResourceManager* resources = The::resources.get();
  if (resources && !resources->allCharSkins.empty()) SetCharSkin(resources->allCharSkins.front());
}

void Pawn::SetCharSkin(const Template* charTemplate) {
  if (!vehicleSkin || vehicleSkin->charSkinHolders.empty() || !charTemplate || !charTemplate->valid()) return;
  DestroyCharSkins();
  charsAttached = true;
  for (size_t i = 0; i < vehicleSkin->charSkinHolders.size(); ++i) {
    Transform* seat = vehicleSkin->charSkinHolders[i].transform;
    if (!seat) continue;
    GameObject& made = charTemplate->Instantiate(seat->position(), seat->rotation(), seat);
    auto* rider = made.GetComponent<CharSkin>();
    if (!rider) rider = &made.AddComponent<CharSkin>();
    rider->parentHolder = static_cast<int>(i);
    rider->originalScale = seat->localScale();
    rider->Setup(this);
    charSkins.push_back(rider);
  }
  RefreshCharSkinAnimators();
  vehicleSkin->UpdateGraphics();
}

void Pawn::RefreshCharSkinAnimators() {
  for (CharSkin* rider : charSkins) {
    if (!rider || !rider->animator) continue;
    PawnAnimator& animator = *rider->animator;
    if (vehicleSkin) {
      animator.SetInteger(POSTURE_ID, static_cast<int>(vehicleSkin->characterPosition));
      const int seat = rider->parentHolder;
      if (seat >= 0 && seat < static_cast<int>(vehicleSkin->charSkinHolders.size()))
        animator.SetFloat(CYCLE_OFFSET_FLOAT,
                          vehicleSkin->charSkinHolders[static_cast<size_t>(seat)].animationOffset);
    }
    animator.SetBool(FLIPPING_BOOL, false);
    animator.SetBool(FLAILING_BOOL, false);
  }
  SetFinishAnimations();
}

}  // namespace zeno
