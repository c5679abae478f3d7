// The pawn's speed model and steering: acceleration, the speed limit and its raised terms, boosts,
// liquids, skidding, starting and stopping, and the per-step steering and attitude update.
#include <algorithm>
#include <cmath>

#include "config/orvo_game_config.h"
#include "platform/math/rotation.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "startup/zeno_rally_initializer.h"
#include "track/liquid.h"
#include "track/surface.h"

namespace zeno {

const int PawnSkin::FLIPPING_LEFT_BOOL = PawnAnimator::StringToHash("FlippingLeft");
const int PawnSkin::FLIPPING_RIGHT_BOOL = PawnAnimator::StringToHash("FlippingRight");
const int PawnSkin::MOVING_BOOL = PawnAnimator::StringToHash("Moving");
const int PawnSkin::JUMP_TRIGGER = PawnAnimator::StringToHash("Jump");
const int PawnSkin::GROUNDED_BOOL = PawnAnimator::StringToHash("Grounded");

namespace {
void ShowTrail(PawnEffects* effects) {
  if (!effects) return;
  if (effects->trailObject && !effects->trailObject->activeSelf()) effects->trailObject->SetActive(true);
  effects->TrailFadeIn(0.5f);
}
}  // namespace

float Pawn::GetBaseAcceleration() {
  return BASE_ACCELERATION;
}

float Pawn::GetBaseMaxSpeed() {
  return OrvoGameConfig::Current().pawnSpeedBase;
}

// On a slope or a ground boost the full configured downhill allowance counts; elsewhere just what
// is left of addedDownhillMaxSpeed, which LimitVelocity wears down, so the limit sinks gradually
// after a slope. With a base of 50, a configured 20, 8 left and no temporary boost, the limit is
// 70 on the slope and 58 off it.
float Pawn::GetMaxSpeed() {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float downhill =
      movingDownhill || groundSpeedBoost ? config.pawnSpeedDownhillMax : addedDownhillMaxSpeed;
  return baseMaxSpeed + downhill + addedTempMaxSpeed;
}

float Pawn::GetAbsoluteMaxSpeed() {
  return baseMaxSpeed + OrvoGameConfig::Current().pawnSpeedDownhillMax + addedTempMaxSpeed;
}

void Pawn::Accelerate(float dt, float multiplier, bool force) {
  if (!driving && !force) return;
  const float a = GetBaseAcceleration() * multiplier;
  const float radians = direction * math::DEG2RAD;
  const glm::vec3 A = a * glm::vec3(std::sin(radians), 0, std::cos(radians));
  // The forward share of the push shrinks with the heading: at 60 degrees A.z is half of a. Racing
  // on the ground ignores this and adds the full a forwards, so steering there costs no forward
  // push.
  float d = A.z * accelerationSpeed;
  if ((movingDownhill || groundSpeedBoost) && velocity.z > baseMaxSpeed) {
    velocity.z -= 90 * dt;
    d *= 0.1f;
  }
  if (grounded && !raceFinished)
    velocity += glm::vec3(5 * A.x, 0, a) * dt;
  else if (grounded)
    velocity += glm::vec3(A.x, 0, d) * dt;
  else if (physicsMode == PhysicsMode::HalfPipe)
    velocity += glm::vec3(0, 0, a) * dt;
  else
    velocity += glm::vec3(3 * A.x, 0, d) * dt;
  // Throttle in the air does not count as accelerating.
  accelerating = grounded;
}

void Pawn::StopAccelerating() {
  accelerating = false;
}

void Pawn::LimitVelocity(float dt) {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float m = GetMaxSpeed();
  velocity.z = math::Clamp(velocity.z, -m, m);
  const bool raisedGround = (movingDownhill || groundSpeedBoost) && grounded && velocity.z > baseMaxSpeed;
  // Below the limit the allowance shrinks to the speed really held above the base, so lost speed
  // cannot be regained through the old allowance: base 50, allowance 20, speed 60 leaves 10. On
  // raised ground the same line stores the gain to carry off the slope. A speed under the base
  // gives a negative value, which the clamp below turns into 0.
  if ((velocity.z < m && addedDownhillMaxSpeed > 0) || raisedGround)
    addedDownhillMaxSpeed = velocity.z - baseMaxSpeed;
  if (addedDownhillMaxSpeed > 0 && config.downhillMaxSpeedDegradation > 0)
    addedDownhillMaxSpeed -= config.downhillMaxSpeedDegradation * dt;
  // Falls by 2 per second, so a raise of 10 is gone after 5 seconds.
  if (addedTempMaxSpeed > 0) addedTempMaxSpeed = std::max(0.0f, addedTempMaxSpeed - 2 * dt);
  addedDownhillMaxSpeed =
      math::Clamp(addedDownhillMaxSpeed, 0.0f, std::max(0.0f, config.pawnSpeedDownhillMax));
  if (raceFinished) return;
  if (cheapMode) {
    velocity.x = 0;
    velocity.y = 0;
    return;
  }
  if (grounded) {
    velocity.x -= velocity.x * (accelerating ? 6.0f : 2.0f) * dt;
    if (inLiquid) velocity.z -= velocity.z * 2 * dt;
    return;
  }
  // Flight in another mode, such as the half pipe, keeps its sideways and vertical speed. In
  // normal flight the drag slows rising but not falling.
  if (physicsMode != PhysicsMode::Normal) return;
  velocity.x -= velocity.x * 3 * dt;
  if (velocity.y > 0) velocity.y -= velocity.y * 3 * dt;
}

void Pawn::BoostForward(float boostPower) {
  // The cap bounds the raised limit, not the push: velocity.z takes the full power and
  // LimitVelocity trims what exceeds the limit. With a cap of 15, 10 already added and a power of
  // 8, the limit term becomes 15 while the speed gains 8.
  addedTempMaxSpeed = std::min(addedTempMaxSpeed + boostPower, OrvoGameConfig::Current().pawnSpeedTempBoost);
  velocity.z += boostPower;
  if (!effects) return;
  ShowTrail(effects);
  effects->TrailFadeOutWithDelay(0.75f, 0.5f);
}

// One flip pays exactly the base, and further flips add a share each. With base 10 and increase
// 0.5, three flips give 20, one gives 10 and none gives 5. The floor at 0 keeps a large increase
// from turning a flipless landing into a brake.
float Pawn::LandingBoostPower(float base, float increase, int landedFlipCount) {
  const float factor = increase * static_cast<float>(landedFlipCount - 1) + 1;
  return base * std::max(0.0f, factor);
}

void Pawn::StartMoving() {
  // A slow or standing pawn gets a kick: 0 becomes 20 and -10 becomes 10, while a speed of 20 or
  // more in either direction is left alone.
  if (std::fabs(velocity.z) < 20) velocity.z += 20;
  // The half-second gap keeps quick taps of the throttle from firing the riders' start trigger
  // again and again.
  if (Clock() > timeSinceGfxStartedMoving + 0.5f && !grabThrowing) {
    FireOnRiders(START_MOVING_TRIGGER);
    timeSinceGfxStartedMoving = Clock();
  }
  if (vehicleSkin && vehicleSkin->animator) vehicleSkin->animator->SetBool(PawnSkin::MOVING_BOOL, true);
  if (effects) effects->PlayEngineSound();
}

void Pawn::StartRacing() {
  if (!InGameplay()) return;
  driving = true;
  StartMoving();
}

void Pawn::StartRacing(float delay) {
  if (!InGameplay()) return;
  // Run by the game-logic object, as every start of the race is; the sequence holds the pawn weakly.
  Component& runner = *The::gameLogic.get();
  runner.StartSequence(StartRacingSequence(Ref<Pawn>(this), delay));
}

Task Pawn::StartRacingSequence(Ref<Pawn> pawn, float delay) {
  co_await Wait::Seconds(delay);
  // The pawn may be gone after the wait, hence the lookup here; StartRacing then checks again that
  // gameplay is still on.
  if (Pawn* p = pawn.get()) p->StartRacing();
}

void Pawn::StopRacing() {
  driving = false;
  if (vehicleSkin && vehicleSkin->animator) vehicleSkin->animator->SetBool(PawnSkin::MOVING_BOOL, false);
}

void Pawn::ToggleSpeedBoost(bool toggle, bool enableGroundSpeedBoost, Surface* surface) {
  // Asking for the state already held does nothing, so a second booster during a boost changes
  // neither groundSpeedBoost nor the toggle time.
  if (speedBoost && !toggle) {
    DisableSpeedBoost();
    timeSinceSpeedBoostToggled = Clock();
  }
  if (!speedBoost && toggle) {
    EnableSpeedBoost(surface, enableGroundSpeedBoost);
    timeSinceSpeedBoostToggled = Clock();
  }
}

void Pawn::EnableSpeedBoost(Surface* /*surface*/, bool enableGroundSpeedBoost) {
  speedBoost = true;
  groundSpeedBoost = enableGroundSpeedBoost;
  ShowTrail(effects);
}

void Pawn::DisableSpeedBoost() {
  speedBoost = false;
  groundSpeedBoost = false;
  if (effects && effects->trailObject && effects->trailObject->activeInHierarchy())
    effects->TrailFadeOutWithDelay(1, 0.5f);
}

void Pawn::EnterLiquid(Liquid* liquid) {
  // A second liquid entered before the first is left is ignored, so the first stays in
  // liquidSurface.
  if (inLiquid) return;
  liquidSurface.Reset(liquid);
  inLiquid = true;
  if (!effects) return;
  effects->PlayCollisionSound(grounded ? "enterWater" : "enterWaterHard", transform().position());
  effects->PlayGroundTexture("driveWaterLoop");
  if (!effects->waterParticlesPlaying && !ZenoRallyInitializer::badDevice)
    effects->waterParticlesPlaying = true;
}

void Pawn::LeaveLiquid() {
  if (!inLiquid) return;
  inLiquid = false;
  liquidSurface.Reset();
  if (!effects) return;
  effects->PlayCollisionSound("leaveWater", transform().position());
  effects->StopGroundTexture();
  effects->waterParticlesPlaying = false;
}

void Pawn::ToggleSkidding(bool toggle) {
  if (toggle == skidding) return;
  skidding = toggle;
  if (effects) effects->skidEffectPlaying = toggle && !ZenoRallyInitializer::badDevice;
  if (InGameplay() && effects) effects->ToggleSkiddingSound(toggle);
}

void Pawn::SnapDirection(float newDir) {
  direction = newDir;
  directionTarget = newDir;
}

void Pawn::UpdateAttitude(float dt) {
  direction = math::LerpAngle(direction, directionTarget, (grounded ? 12.0f : 7.0f) * dt);
  // Measured after the easing, so it is the angle still to turn and falls to 0 as the heading
  // catches up.
  turnAmount = math::DeltaAngle(direction, directionTarget);
  if (!grounded) {
    pitch = math::LerpAngle(pitch, 0, dt);
    lean = 0;
    return;
  }
  pitch = math::LerpAngle(pitch, 90 * localGroundNormal.z, 15 * dt);
  const float planarSpeed = glm::length(glm::vec2(localVelocity.x, localVelocity.z));
  // The lean grows with both turn and speed and takes the opposite sign of the turn: 20 degrees
  // left to turn at speed 50 aims for -10, and the clamp stops at 30 either way.
  lean = math::Lerp(lean, math::Clamp(turnAmount * planarSpeed * -0.01f, -30.0f, 30.0f), 10 * dt);
}

void Pawn::UpdateGraphics(float dt) {
  // Eased before the early return, so its value does not depend on whether frames are drawn.
  animationTurnAmount = math::Lerp(animationTurnAmount, turnAmount * 0.08f, 10 * dt);
  // Everything below only shows the pawn: the wheels, the trail, the info point the crown and the
  // label ride on, and the animation values of the vehicle and its riders.
  if (!framesDrawn_) return;
  if (vehicleSkin) vehicleSkin->UpdateWheels(dt);
  if (effects && effects->trailObject && effects->trailObject->activeSelf()) {
    if (vehicleSkin && vehicleSkin->trailPosition)
      effects->trailObject->transform().SetPosition(vehicleSkin->trailPosition->position());
    effects->ApplyTrail();
  }
  if (infoPoint) {
    const CharSkin* firstRider = charSkins.empty() ? nullptr : charSkins.front();
    if (vehicleSkin && vehicleSkin->headInfoPoint && firstRider && firstRider->headCenter) {
      const glm::quat headRotation = firstRider->headCenter->rotation();
      infoPoint->SetPositionAndRotation(
          firstRider->headCenter->position() + headRotation * firstRider->infoPointOffset, headRotation);
    } else {
      const glm::vec3 offset = vehicleSkin ? vehicleSkin->infoPointOffset : glm::vec3(0, 1.5f, 0);
      infoPoint->SetPositionAndRotation(transform().position() + offset, glm::quat(1, 0, 0, 0));
    }
  }
  // The vehicle's body rocks, leans and tucks on what the step left.
  if (vehicleSkin && vehicleSkin->animator) {
    vehicleSkin->animator->SetBool(PawnSkin::GROUNDED_BOOL, grounded);
    vehicleSkin->animator->SetFloat(TURN_AMOUNT_FLOAT, animationTurnAmount);
    vehicleSkin->animator->SetFloat(SPEEDZ_FLOAT, localVelocity.z * 0.1f);
  }
  for (CharSkin* rider : charSkins) {
    if (!rider || !rider->animator) continue;
    rider->animator->SetFloat(TURN_AMOUNT_FLOAT, animationTurnAmount);
    rider->animator->SetFloat(SPEEDZ_FLOAT, localVelocity.z * 0.1f);
  }
}

}  // namespace zeno
