#include "racers/boss.h"

#include <algorithm>

#include "config/orvo_game_config.h"
#include "platform/math/mathf.h"
#include "platform/random/random.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "track/prop.h"

namespace zeno {
namespace {

constexpr int BOSS_WAITING_EMOTE = 9;

float EaseInOut(float t) {
  t = math::Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

float Boss::EndOffsetFor(float minOffset, float maxOffset, int tier, int tierGoal) {
  // A share of the way to the goal, in floating point; no goal means no extra band.
  const float share =
      tierGoal > 0 ? math::Clamp01(static_cast<float>(tier) / static_cast<float>(tierGoal)) : 0.0f;
  return minOffset + (maxOffset - minOffset) * share;
}

float Boss::BandPoint(float playerZ, float playerProgress, float bandEnd) {
  const float share = bandEnd > 0 ? math::Clamp01(playerProgress / bandEnd) : 1.0f;
  return playerZ + BAND_LEAD * (1 - share);
}

void Boss::OnCreated() {
  Opponent::OnCreated();
  The::boss = this;
  SetEndOffset();
}

void Boss::SetEndOffset() {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  endOffset = EndOffsetFor(config.bossMinBandOffset, config.bossMaxBandOffset, Var::gameSaveData.bossTier,
                           config.bossOffsetTierGoal);
}

void Boss::OnFirstFrame() {
  Opponent::OnFirstFrame();
  accelerationSpeed *= TierPace(Var::gameSaveData.bossTier);
  if (!charSkins.empty() && charSkins.front() && charSkins.front()->animator) {
    charSkins.front()->animator->SetInteger(EMOTE_ID_INTEGER, BOSS_WAITING_EMOTE);
    charSkins.front()->animator->SetTrigger(WIN_TRIGGER);
  }
}

void Boss::OnPhysicsStep() {
  Opponent::OnPhysicsStep();
  // Turned towards the camera while the menu shows the start grid.
  if (PawnRaceEvents::InState(static_cast<int>(GameLogic::GameState::MainMenu))) directionTarget = 155;
}

float Boss::GetBaseAcceleration() {
  // The grounded forward push reads the base acceleration, not accelerationSpeed: the tier's pace
  // goes in here too, so a higher tier really is faster on the ground.
  return Opponent::GetBaseAcceleration() * TierPace(Var::gameSaveData.bossTier);
}

void Boss::StartRacing() {
  Opponent::StartRacing();
  if (!charSkins.empty() && charSkins.front() && charSkins.front()->animator)
    charSkins.front()->animator->SetTrigger(RESET_TRIGGER);
  hitRecovery_ = StartSequence(GotoBandingSequence());
}

Task Boss::GotoBandingSequence() {
  canUseBanding = false;
  float t = 0;
  float s = position.z;
  // Stepped with the simulation, so the glide is the same at every frame rate.
  while (t < 1 && !killedByPlayer) {
    const float dt = Time::fixedDeltaTime();
    t += GLIDE_SPEED * dt;
    s += velocity.z * dt;
    position.z = s + (targetBandPositionZ - s) * EaseInOut(t);
    co_await Wait::PhysicsSteps(1);
  }
  canUseBanding = !killedByPlayer;
  hitRecovery_ = 0;
}

Task Boss::HitObstacleSequence() {
  // Thrown back by a blocker: the same glide back to the band point as at the start.
  return GotoBandingSequence();
}

void Boss::DriverAI(float dt) {
  if (!cheapMode) AvoidObstacles();
  if (Band()) Accelerate(dt, 1, false);
}

bool Boss::Band() {
  Player* player = The::player.get();
  if (!player) return true;
  if (player->raceProgress >= endOffset) {
    // The band is over: the boss is its own band point, for blockers and props alike.
    targetBandPositionZ = position.z;
    return true;
  }
  const float b = BandPoint(player->position.z, player->raceProgress, endOffset);
  targetBandPositionZ = b;
  if (!canUseBanding || killedByPlayer) return true;
  if (b > position.z) {
    position.z = b;
    velocity.z = player->velocity.z;
    addedDownhillMaxSpeed = std::max(addedDownhillMaxSpeed, player->addedDownhillMaxSpeed);
    addedTempMaxSpeed = std::max(addedTempMaxSpeed, player->addedTempMaxSpeed);
    return true;
  }
  if (position.z - b > COAST_AHEAD) {
    StopAccelerating();
    return false;
  }
  return true;
}

void Boss::OnPropCollisionStay(Prop& prop, const RaycastHit& /*hit*/) {
  if (prop.breakable && position.z < targetBandPositionZ + 1) {
    const glm::quat path = pathSpace ? pathSpace->rotation() : glm::quat(1, 0, 0, 0);
    prop.Break(path * velocity * 0.5f + glm::vec3(0, 5, 0), this);
  }
  if (!prop.pawnBlocker) return;
  velocity.z = -10;
  if (killedByPlayer || hitRecovery_ != 0) return;
  hitRecovery_ = StartSequence(HitObstacleSequence());
}

void Boss::Death(glm::vec3 ragdollVelocity, DeathType kind, Pawn* killerPawn) {
  Opponent::Death(ragdollVelocity, kind, killerPawn);
  if (hitRecovery_ != 0) StopSequence(hitRecovery_);
  hitRecovery_ = 0;
  if (killedByPlayer) canUseBanding = false;
}

void Boss::SetSkinGraphics() {
  ResourceManager* resources = The::resources.get();
  if (!resources) return;
  if (!resources->teamSkins.empty()) SetTeamSkin(resources->teamSkins.front());
  if (const Template* vehicle = PawnSkin::GetRandomBossPawnSkin()) SetSkin(vehicle);
  if (const Template* rider = CharSkin::GetRandomBossCharSkin()) SetCharSkin(rider);
}

void Boss::SetZDamping(bool /*setWithLerp*/) {
  zDamping = BOSS_DRAG;
}

}  // namespace zeno
