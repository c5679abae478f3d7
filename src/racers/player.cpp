/*
 * Drives the pawn from pointer and keyboard input and adds flips, tricks, combos, currency
 * streaks, upgrades and the player's finish on top of Pawn. ControlsInput reads the input per
 * frame and leaves it in touchPos, touching and spacePressed_; Controls uses it up in the physics
 * step. OnPhysicsStep fixes the order: base step, controls, flips, flip angle, speed limit.
 * LeaveGround picks a trick, and Land undoes it, ends the combo and may pay a boost. Effects,
 * sounds, HUD, opponents and pickups are reached through services, while upgrades and settings
 * come from Var.
 */
#include "racers/player.h"

#include "config/orvo_game_config.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/time/time.h"
#include "racers/game_camera.h"
#include "racers/inventory_item.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"
#include "racers/race_effects.h"
#include "racers/race_hud.h"
#include "racers/race_opponents.h"
#include "racers/race_pickups.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "session/var_rules.h"
#include "startup/zeno_rally_initializer.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/prop_skin.h"
#include "track/race_track.h"
#include "track/surface.h"
#include "track/track_piece.h"

namespace zeno {

const int Player::GRAB_THROW_TRIGGER = PawnAnimator::StringToHash("GrabThrow");

namespace {

using GameState = GameLogic::GameState;

const OrvoGameConfig& Config() {
  return OrvoGameConfig::Current();
}

// A uniformly drawn direction: a random point inside the unit sphere, normalised.
glm::vec3 RandomDirection(RandomStream& random) {
  // Points outside the unit sphere are thrown away, because normalising the corners of the cube
  // would favour the diagonals. About 52 of 100 draws pass, so 32 misses in a row are next to
  // impossible; the up vector covers that case. Each attempt uses three numbers of the stream, so
  // the count per call varies.
  for (int attempt = 0; attempt < 32; ++attempt) {
    glm::vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    const float lengthSquared = glm::dot(p, p);
    // The lower bound keeps the division away from a length near 0.
    if (lengthSquared > 1e-6f && lengthSquared <= 1) return p / std::sqrt(lengthSquared);
  }
  return math::UP;
}

const Template* FindByName(const ResourceManager::TemplateList& list, const std::string& name) {
  for (const Template* item : list)
    if (item && item->name() == name) return item;
  return nullptr;
}

void ShakeCamera(float duration, float posPower, float rotPower) {
  if (GameCamera* camera = The::camera.get()) camera->Shake(duration, posPower, rotPower);
}

}  // namespace

Player::~Player() = default;

// --- lifecycle

void Player::OnCreated() {
  Pawn::OnCreated();
  The::player = this;
  OfferService<PlayerSettingsTarget>(*this);
}

void Player::OnFirstFrame() {
  Pawn::OnFirstFrame();
  // A fresh pawn has never landed, so its next flip goal would still be 0 and the first jump of a
  // race would pay a flip at once; start it where every landing leaves it.
  ResetFlipping();
  const Var::GameSaveData& save = Var::gameSaveData;
  SetTeamSkin(Var::GetTeamSkinByName(save.teamSkin));
  if (const ResourceManager* resources = The::resources.get()) {
    if (const Template* skin = FindByName(resources->allSkins, save.currentSkinName)) SetSkin(skin);
  }
  SetEmote(save.currentEmoteName);
  RemoveWeapon();
  autoThrottle = Var::settingsSaveData.autoThrottleEnabled;
  steerSensitivity = Var::settingsSaveData.steerSensitivity;
  accelerationSpeed = Config().playerAccelerationSpeed;
  drawDistance = ZenoRallyInitializer::badDevice ? Var::DRAW_DISTANCE_BAD_DEVICE : Var::DRAW_DISTANCE;
}

void Player::OnFrame() {
  ControlsInput();
  Pawn::OnFrame();
}

// --- race flow

void Player::StartGame() {
  raceStartTime = Clock();
  oldTouchPos = touchPos;
  // Set without a press, so the pawn accelerates from the start until a release is seen.
  touching = true;
  StartRacing();
  SetPawnName(Var::gameSaveData.playerName);
}

void Player::StartRacing() {
  Pawn::StartRacing();
  if (const Input* input = engine().Get<Input>()) {
    const float width = static_cast<float>(std::max(1, input->screenWidth()));
    touchPos = glm::vec3(input->pointerPosition() / width, 0);
  }
  // Old and new position are made equal, so the first physics step sees no swipe from where the
  // pointer was before.
  oldTouchPos = touchPos;
}

void Player::ControlsInput() {
  gameplayControls = InGameplay() && !raceFinished;
  const Input* input = engine().Get<Input>();
  if (input == nullptr) return;
  const float width = static_cast<float>(std::max(1, input->screenWidth()));
  // Both axes are divided by the width, so a swipe across half the width gives 0.5 at any
  // resolution; the width is at least 1 to keep the division defined.
  touchPos = glm::vec3(input->pointerPosition() / width, 0);
  if (input->GetMouseButtonDown(0) && !touching) {
    oldTouchPos = touchPos;
    touching = true;
    if (gameplayControls && !accelerating) StartMoving();
  }
  if (input->GetMouseButtonUp(0) && touching) {
    StopAccelerating();
    touching = false;
  }
  // A key press lasts one frame and a frame may have no physics step: keep it for the next step.
  if (input->GetKeyDown(KeyCode::Space)) spacePressed_ = true;
}

void Player::Controls(float dt) {
  if (dead || !gameplayControls) return;
  const bool running = dt > 0 && Time::timeScale() > 0;
  bool relax = false;
  if (touching && running) {
    touchDelta = (touchPos - oldTouchPos) * TOUCH_DELTA_SCALE * dt;
    directionTarget += touchDelta.x * SENSITIVITY * steerSensitivity * dt;
    Accelerate(dt, 1, false);
    // Moved on in the physics step and not per frame, so pointer movement from several frames
    // between two steps adds up into one swipe.
    oldTouchPos = touchPos;
  } else if (!touching && running && autoThrottle) {
    touching = false;
    Accelerate(dt, 1, false);
    relax = true;
  } else {
    touching = false;
    const Input* input = engine().Get<Input>();
    const float x = input ? input->GetAxis("Horizontal") : 0;
    const float y = input ? input->GetAxis("Vertical") : 0;
    if (y > AXIS_DEAD_ZONE)
      Accelerate(dt, 1, false);
    else if (accelerating)
      StopAccelerating();
    if (std::fabs(x) > AXIS_DEAD_ZONE)
      directionTarget += x * SENSITIVITY * dt;
    else
      relax = true;
  }
  // Eases the heading back to 0, straight ahead, by a share of what is left.
  if (relax) directionTarget -= directionTarget * STEER_RELAX * dt;

  if (spacePressed_) {
    spacePressed_ = false;
    // On a side ramp the key lets go of the ground without any added jump power.
    if (sideRampYT > 0.5f)
      LeaveGround(PhysicsMode::Normal);
    else
      Jump(DEBUG_JUMP_POWER, PhysicsMode::Normal);
  }
  directionTarget = math::Clamp(directionTarget, -MAX_TURN_ANGLE, MAX_TURN_ANGLE);
}

void Player::StopAccelerating() {
  accelerating = false;
  // LimitVelocity starts coasting COAST_DELAY after this time. The keyboard branch of Controls
  // calls this just while accelerating, since stamping the time in each step would put coasting
  // off for good.
  timeSinceStoppedAccelerating = Clock();
}

void Player::StartBoost() {
  // Level 1 gives no boost at all, so the trail and sound of BoostForward stay off too.
  if (Var::gameSaveData.startBoostUpgradeLevel == 1) return;
  BoostForward(Var::GetUpgradeValue(UpgradeType::StartBoost));
}

void Player::BoostForward(float boostPower) {
  Pawn::BoostForward(boostPower);
  Service<RaceSoundRequests>().PlaySound("landingBoost", transform().position(), false);
}

// --- the physics step

void Player::OnPhysicsStep() {
  if (isStatic) return;
  const float dt = Time::fixedDeltaTime();
  Pawn::OnPhysicsStep();
  Controls(dt);
  // A speed boost pushes on without throttle input. Accelerate is not forced, so a pawn that is
  // not driving stays unpushed.
  if (speedBoost && !accelerating) Accelerate(dt, 1, false);
  if (velocity.z < 0) {
    // Subtracting a share of a negative speed brings it closer to 0, so rolling backwards dies
    // out.
    velocity.z -= velocity.z * REVERSE_DAMPING * dt;
    if (velocity.y > 0) velocity.y -= velocity.y * REVERSE_DAMPING * dt;
  }
  UpdateCurrencyStreaks(dt);
  RevealHiddenOpponents();

  if (grounded) {
    const bool playing = accelerating && !raceFinished && !dead;
    if (playing != accelerationEffectsPlaying)
      Service<RaceEffects>().ToggleAccelerationEffects(*this, playing);
    accelerationEffectsPlaying = playing;
    GroundedFlipRelax(dt);
  } else {
    if (accelerationEffectsPlaying) Service<RaceEffects>().ToggleAccelerationEffects(*this, false);
    accelerationEffectsPlaying = false;
    AirFlips(dt);
    if (physicsMode == PhysicsMode::HalfPipe) HalfPipeAirSteering(dt);
  }
  // Runs after both branches because the ground and the air code each change the flip angles it
  // shows.
  ApplyFlipAngle();
  // Placed last so that the speed added by Controls and the boost above is limited within the same
  // step.
  LimitVelocity(dt);
  if (InState(static_cast<int>(GameState::Gameplay))) Service<RaceHud>().Refresh();
}

void Player::RevealHiddenOpponents() {
  // There is no lower bound, so an opponent the player has already passed is revealed too.
  for (Pawn* opponent : Service<RaceOpponents>().HiddenOpponents())
    if (opponent && opponent->position.z < position.z + Var::OPPONENT_SPAWN_DISTANCE)
      Service<RaceTrack>().ShowHiddenOpponent(opponent->gameObject());
}

void Player::GroundedFlipRelax(float dt) {
  // LerpAngle takes the shorter way round: a flip at -350 runs on to -360 instead of unwinding a
  // whole turn.
  flipRot = math::LerpAngle(flipRot, 0, 25 * dt);
  flipRotSpeed -= flipRotSpeed * 25 * dt;
  for (int i = 0; i < 3; ++i)
    flipRotVec[i] = math::LerpAngle(flipRotVec[i], 0, 10 * dt);
}

bool Player::FlipsAllowed() const {
  if (trickPreview) return true;
  return driving && !dead && Config().flippingEnabled == 1;
}

int Player::FlipReward() const {
  // A coin bonus of 1.5, a configured reward of 10 and a combo of 3 pay 45 coins. A combo of 0
  // would pay nothing, so AddCombo has to run first.
  const float reward = Var::GetUpgradeValue(UpgradeType::CoinBonus) *
                       static_cast<float>(Config().initialFlipCoinReward) * static_cast<float>(comboAmount);
  return math::RoundToInt(reward);
}

void Player::AirFlips(float dt) {
  // Every vehicle of the content pack may flip; a vehicle that may not would opt out here.
  if (FlipsAllowed()) {
    const bool holding = touching || trickPreview;
    if (holding && !flipping) {
      SetBoolOnRiders(FLIPPING_BOOL, true);
      flipping = true;
    } else if (!holding && flipping) {
      SetBoolOnRiders(FLIPPING_BOOL, false);
      flipping = false;
    }
    // flipRot runs downwards, so a goal is reached by falling below it, and the next goal lies a
    // full turn further: a flip paid at -300 sets -660. Previews turn but are not paid.
    if (flipRot < nextFlipGoal && holding && !trickPreview) {
      AddCombo(1);
      const int reward = FlipReward();
      CollectCoins(reward);
      BonusCounterUpdate(static_cast<float>(reward));
      Service<RaceHud>().CreateCurrencyAddEffect(reward, CurrencyType::Coins);
      flipCount += 1;
      raceFlips += 1;
      nextFlipGoal = flipRot - 360;
      Service<RaceSoundRequests>().PlaySound("carFlip", transform().position(), false);
    }
  }
  if (flipping) {
    const float target = physicsMode == PhysicsMode::Normal ? FLIP_SPEED_NORMAL : FLIP_SPEED_HALF_PIPE;
    flipRotSpeed = math::Lerp(flipRotSpeed, target, 20 * dt);
  } else {
    // Without holding, the angle eases to the nearest full turn while the spin speed dies away.
    flipRot = math::LerpAngle(flipRot, 0, 2 * dt);
    flipRotSpeed -= flipRotSpeed * 7 * dt;
  }
  flipRot -= flipRotSpeed * dt;
}

void Player::HalfPipeAirSteering(float dt) {
  if (touching) {
    // Steering away from the middle of the track is eased back to 0 while the pointer is held;
    // steering inwards is left alone.
    const bool outwards = (position.x < 0 && directionTarget < 0) || (position.x > 0 && directionTarget > 0);
    if (outwards) directionTarget = math::Lerp(directionTarget, 0, 5 * dt);
    return;
  }
  // With nothing held, the heading follows the sideways speed, read as degrees: a velocity.x of 20
  // draws the target towards 20.
  directionTarget =
      math::Lerp(directionTarget, math::Clamp(velocity.x, -MAX_TURN_ANGLE, MAX_TURN_ANGLE), 4 * dt);
}

void Player::ApplyFlipAngle() {
  if (vehicleSkin == nullptr) return;
  const auto set = [this](PawnSkin::FlipAxis axis, float value) {
    switch (axis) {
      case PawnSkin::FlipAxis::X:
        flipRotVec.x = value;
        break;
      case PawnSkin::FlipAxis::Y:
        flipRotVec.y = value;
        break;
      case PawnSkin::FlipAxis::Z:
        flipRotVec.z = value;
        break;
    }
  };
  if (physicsMode == PhysicsMode::Normal) {
    set(vehicleSkin->normalFlipAxis, flipRot);
  } else if (vehicleSkin->sideRampFlipAxis == PawnSkin::FlipAxis::Y) {
    // The sign mirrors the turn, so flips on the two sides of the track go in opposite directions.
    const float s = math::Sign(position.x);
    flipRotVec.y = s * flipRot;
    if (!grounded && vehicleSkin->animator) {
      vehicleSkin->animator->SetBool(PawnSkin::FLIPPING_LEFT_BOOL, s > 0 && flipping);
      vehicleSkin->animator->SetBool(PawnSkin::FLIPPING_RIGHT_BOOL, s < 0);
    }
  } else {
    set(vehicleSkin->sideRampFlipAxis, flipRot);
  }
  if (Transform* pivot = FlipPivot()) pivot->SetLocalRotation(math::Euler(flipRotVec));
}

Transform* Player::FlipPivot() const {
  if (vehicleSkin == nullptr) return nullptr;
  Transform* pivot = vehicleSkin->transform().Find("FlipPivot");
  // A vehicle without a FlipPivot child turns as a whole. ResetTrick hangs a snapped vehicle back
  // under this same node.
  return pivot ? pivot : &vehicleSkin->transform();
}

// --- speed

void Player::LimitVelocity(float dt) {
  Pawn::LimitVelocity(dt);
  // The base skips its damping after the finish, so the slowdown there comes from LimitFinished,
  // and the coasting below must not add to it.
  if (raceFinished) {
    LimitFinished(dt);
    return;
  }
  if (grounded && !accelerating && !movingDownhill && Clock() > timeSinceStoppedAccelerating + COAST_DELAY)
    velocity.z -= velocity.z * COAST_DAMPING * dt;
}

void Player::LimitFinished(float dt) {
  // Takes away about the present speed per second, which leaves roughly 37 percent after one
  // second.
  velocity.z -= velocity.z * dt;
  if (grounded || physicsMode != PhysicsMode::HalfPipe) velocity.x -= velocity.x * 2 * dt;
}

float Player::GetBaseAcceleration() {
  return BASE_ACCELERATION;
}

float Player::GetBaseMaxSpeed() {
  return Config().pawnSpeedBase + Var::GetUpgradeValue(UpgradeType::Speed);
}

void Player::EnableSpeedBoost(Surface* surface, bool enableGroundSpeedBoost) {
  Pawn::EnableSpeedBoost(surface, enableGroundSpeedBoost);
  ShakeCamera(0.8f, 0.1f, 5);
  // Boards get no booster round, and neither does a player whose level is already complete.
  const bool board = vehicleSkin && vehicleSkin->category == PawnSkin::VehicleCategory::Board;
  if (!InState(static_cast<int>(GameState::LevelComplete)) && !board) {
    Service<RaceEffects>().ToggleBoosterRound(*this, true);
    boosterRoundPlaying = true;
  }
  if (surface)
    Service<RaceSoundRequests>().PlaySound(surface->isJumpRamp ? "speedBoostRamp" : "speedBoostCharge",
                                           transform().position(), false);
}

void Player::DisableSpeedBoost() {
  Pawn::DisableSpeedBoost();
  Service<RaceEffects>().ToggleBoosterRound(*this, false);
  boosterRoundPlaying = false;
}

// --- graphics

void Player::UpdateGraphics(float dt) {
  Pawn::UpdateGraphics(dt);
  if (framesDrawn()) UpdateTrailAndSpeedParticles();

  const float baseSpeed = Config().pawnSpeedBase;
  float target = 0;
  // Full at half the base speed: with a base of 60, a speed of 15 gives 0.5 and 30 or more gives
  // 1. The check for a positive base prevents a division by 0.
  if (grounded && baseSpeed > 0) target = math::Clamp01(std::fabs(localVelocity.z) / (0.5f * baseSpeed));
  // In the air the value sinks 15 times faster, so the ground noise fades soon after take-off.
  groundSoundT = math::Lerp(groundSoundT, target, grounded ? dt : 15 * dt);
  RaceSoundRequests& sounds = Service<RaceSoundRequests>();
  sounds.SetEngineSound(*this, groundSoundT, 0.01f + 0.99f * groundSoundT);
  sounds.SetGroundSound(*this, groundSoundT, 0.1f + 0.9f * groundSoundT);

  ToggleSkidding(std::fabs(localVelocity.x) > SKID_LATERAL_SPEED && grounded);
}

void Player::UpdateTrailAndSpeedParticles() {
  if (effects && effects->trailObject && vehicleSkin) {
    if (Transform* trailPoint = vehicleSkin->transform().Find("TrailPosition"))
      effects->trailObject->transform().SetPosition(trailPoint->position());
  }
  RaceEffects& fx = Service<RaceEffects>();
  // The rotation is refreshed on each drawn update above the base speed, while switching off
  // happens once.
  if (velocity.z > baseMaxSpeed) {
    const glm::quat pathRotation = pathSpace ? pathSpace->rotation() : glm::quat(1, 0, 0, 0);
    fx.SetSpeedParticles(*this, true,
                         pathRotation * pathLocalRotation * math::Euler(velocity.y * -0.2f, velocity.x, 0));
    speedParticlesPlaying = true;
  } else if (speedParticlesPlaying) {
    fx.SetSpeedParticles(*this, false, glm::quat(1, 0, 0, 0));
    speedParticlesPlaying = false;
  }
}

// --- ground and air

void Player::LeaveGround(PhysicsMode newPhysicsMode) {
  PlayTrick();
  Pawn::LeaveGround(newPhysicsMode);
  if (effects) effects->ToggleMidAirSound(true);
}

void Player::Land(PhysicsMode newPhysicsMode) {
  // A pawn already on the ground must not collect the landing boost again.
  if (grounded) return;
  ResetTrick();
  if (effects) effects->ToggleMidAirSound(false);
  // Copied before the base landing, so the boost below still knows the flips of this jump if that
  // landing clears them.
  const int landedFlipCount = flipCount;
  Pawn::Land(newPhysicsMode);
  comboModeEnabled = false;
  comboAmount = 0;

  const float horizontalSpeed = glm::length(glm::vec2(velocity.x, velocity.z));
  if (!driving || !touching || horizontalSpeed <= LANDING_BOOST_MIN_SPEED) return;
  if (!(Clock() > timeSinceLandingBoost + LANDING_BOOST_INTERVAL)) return;
  timeSinceLandingBoost = Clock();
  const OrvoGameConfig& config = Config();
  // Landing without a flip is paid too, as LandingBoostPower accepts a count of 0.
  BoostForward(LandingBoostPower(config.landingBoost, config.flipBoostMultiplierIncrease, landedFlipCount));
}

void Player::LandingFeedback(const glm::vec3& point, const glm::quat& rotation, bool /*useAnimation*/) {
  Pawn::LandingFeedback(point, rotation, false);
}

void Player::EnterLiquid(Liquid* liquid) {
  Pawn::EnterLiquid(liquid);
}

void Player::LeaveLiquid() {
  Pawn::LeaveLiquid();
}

// --- tricks

void Player::JumpTrickPreview() {
  Jump(TRICK_PREVIEW_JUMP_POWER, PhysicsMode::Normal);
}

void Player::PlayTrick() {
  std::vector<const Template*> candidates;
  if (const ResourceManager* resources = The::resources.get()) {
    const auto& unlocked = Var::gameSaveData.unlockedTricks;
    for (const Template* trick : resources->allTricks) {
      const InventoryItem* item = InventoryItem::Of(trick);
      if (item == nullptr) continue;
      const Trick* record = &item->trick;
      if (trickPreview) {
        // A preview wants one exact trick for the given posture and ignores whether it is
        // unlocked.
        if (record->SuitsId(trickPreviewPostureId) && record->trickId == trickPreviewId)
          candidates.push_back(trick);
        continue;
      }
      if (vehicleSkin && record->Suits(vehicleSkin->characterPosition) &&
          std::find(unlocked.begin(), unlocked.end(), trick->name()) != unlocked.end())
        candidates.push_back(trick);
    }
  }
  // No trick fits this vehicle's posture: the jump goes on without one.
  if (candidates.empty()) {
    currentTrick = nullptr;
    return;
  }
  // The upper end is exclusive: three candidates give an index from 0 to 2.
  currentTrick = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  if (!charsAttached || charSkins.empty() || charSkins.front() == nullptr) return;
  const Trick& record = InventoryItem::Of(currentTrick)->trick;
  Transform* vehicleTransform = vehicleSkin ? vehicleSkin->transform().Find("VehicleTransform") : nullptr;
  Transform* bone = charSkins.front()->transform().Find("VehicleBone");
  if (record.snapVehicleToBone && vehicleTransform && bone) {
    // Saved before the move, because the local position is overwritten below and ResetTrick needs
    // it to put the vehicle back.
    vehicleTransformPos = vehicleTransform->localPosition();
    vehicleTransform->SetParent(bone, false);
    vehicleTransform->SetLocalRotation(glm::quat(1, 0, 0, 0));
    vehicleTransform->SetLocalPosition(glm::vec3(0));
    vehicleSnapped_ = true;
  }
  SetRidersTrickId(record.trickId);
}

void Player::ResetTrick() {
  if (currentTrick && vehicleSnapped_ && vehicleSkin) {
    Transform* pivot = FlipPivot();
    for (CharSkin* rider : charSkins) {
      Transform* bone = rider ? rider->transform().Find("VehicleBone") : nullptr;
      Transform* vehicleTransform = bone ? bone->Find("VehicleTransform") : nullptr;
      if (vehicleTransform == nullptr || pivot == nullptr) continue;
      vehicleTransform->SetParent(pivot, false);
      vehicleTransform->SetLocalPosition(vehicleTransformPos);
      vehicleTransform->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
  }
  vehicleSnapped_ = false;
  currentTrick = nullptr;
}

void Player::SetRidersTrickId(int trickId) {
  for (CharSkin* rider : charSkins)
    if (rider && rider->animator) rider->animator->SetInteger(TRICK_ID, trickId);
}

void Player::SetEmote(const std::string& emoteName) {
  const ResourceManager* resources = The::resources.get();
  currentEmote = resources ? FindByName(resources->allEmotes, emoteName) : nullptr;
}

// --- combo and currency

void Player::AddCombo(int amount) {
  comboAmount = math::Clamp(comboAmount + amount, 0, std::max(0, Config().maxCombo));
  comboModeEnabled = true;
}

void Player::CollectCoins(int amount) {
  // Flip coins go straight to the totals and not through AddCurrency, so they start no streak.
  coins += static_cast<float>(amount);
  GameLogic::ModifyCoins(amount, false);
}

void Player::BonusCounterUpdate(float addAmount) {
  GameLogic* logic = The::gameLogic.get();
  if (logic == nullptr || !InGameplay() || !OnBonusLevel()) return;
  // The counter appears with the first coins, so this check has to come before the addition.
  if (logic->bonusCoinsCollected <= 0) Service<RaceHud>().ShowBonusCurrency();
  logic->bonusCoinsCollected += addAmount;
  Service<RaceHud>().PlayBonusCurrencyAnimation(logic->bonusCoinsCollected);
}

void Player::AddCurrency(CurrencyType currencyType, float amount) {
  Pawn::AddCurrency(currencyType, amount);
  auto found = currencyStreakDictionary.find(currencyType);
  if (found != currencyStreakDictionary.end()) {
    // Each pickup restarts the timer, so quick pickups merge: three of 5 within the time are paid
    // as one 15.
    found->second.timer = STREAK_TIME;
    found->second.amount += amount;
  } else {
    currencyStreakDictionary.emplace(currencyType, CurrencyStreak(STREAK_TIME, amount, currencyType));
  }
  if (OnBonusLevel()) BonusCounterUpdate(amount);
}

void Player::AddCurrencyAfterTime(CurrencyType currencyType, float amount, float time) {
  StartSequence(AddCurrencyAfterTimeSequence(currencyType, amount, time));
}

Task Player::AddCurrencyAfterTimeSequence(CurrencyType currencyType, float amount, float time) {
  co_await Wait::Seconds(time);
  AddCurrency(currencyType, amount);
}

void Player::UpdateCurrencyStreaks(float dt) {
  for (auto& [type, streak] : currencyStreakDictionary) {
    // A finished streak stays in the map with timer and amount at 0, and the next pickup of that
    // type revives it.
    if (streak.timer <= 0) continue;
    streak.timer -= dt;
    if (streak.timer > 0) continue;
    streak.timer = 0;
    if (streak.amount > 0) {
      // On a bonus level AddCurrency has already passed the amount to the bonus counter, so just
      // the display effect follows.
      if (!OnBonusLevel()) GameLogic::AddCurrency(type, streak.amount, true, false);
      Service<RaceHud>().CreateCurrencyAddEffect(streak.amount, type);
    }
    streak.amount = 0;
  }
}

// --- track, culling, opponents

void Player::SetCurrentTrackPiece(TrackPiece* piece) {
  const TrackPiece* old = currentTrackPiece;
  Pawn::SetCurrentTrackPiece(piece);
  // Compared after the base call, since the base may change the piece; culling runs on a change of
  // piece and not per step.
  if (currentTrackPiece != old) CullTrackpieces();
}

void Player::CullTrackpieces() {
  const float z = position.z;
  for (TrackPiece* piece : Service<RaceTrack>().AllTrackPieces()) {
    // The walk stops here, so pieces after the first one without culling keep their state.
    if (piece == nullptr || !piece->useCulling) break;
    // With a draw distance of 200 and the player at 100, a piece starting at 290 is shown and one
    // at 310 is hidden. The piece the player is on matches neither branch and keeps its state.
    if (piece->startTrackPosition > z)
      piece->SetActive(piece->startTrackPosition - z < drawDistance);
    else if (z > piece->endTrackPosition)
      piece->SetActive(z - piece->endTrackPosition < Var::BACK_DRAW_DISTANCE);
  }
}

Pawn* Player::GetNearestThrowTarget() {
  return Service<RaceOpponents>().NearestThrowTarget(*this);
}

void Player::GrabThrowObject(Pawn& throwObject) {
  Service<RaceOpponents>().GrabThrowObject(*this, throwObject);
}

void Player::OnPawnCollisionStay(Pawn& other) {
  if (!grabThrowing) {
    GrabThrowObject(other);
    return;
  }
  // While a throw is in progress, contact with a pawn that is not grabbed is ignored.
  if (other.beingGrabbed) Pawn::OnPawnCollisionStay(other);
}

void Player::OnPropCollisionStay(Prop& prop, const RaycastHit& hit) {
  if (!prop.pawnBlocker) return;
  const float speed = glm::length(velocity);
  // The interval limits sound and sparks, as a contact can last many steps; breaking the prop
  // below does not wait for it.
  if (speed > 4 && Clock() > timeSinceCollisionWithProp + PROP_SOUND_INTERVAL) {
    RaceEffects& fx = Service<RaceEffects>();
    if (speed > 10)
      fx.PlayEffect("collisionSparks", hit.point, math::Euler(RandomDirection(Random::shared()) * 180.0f));
    if (prop.skin && !prop.skin->impactSound.empty())
      Service<RaceSoundRequests>().PlaySound(prop.skin->impactSound, hit.point, false);
    else
      Service<RaceSoundRequests>().PlaySound("vehicleCollsion", hit.point, true);
    timeSinceCollisionWithProp = Clock();
  }
  if (std::fabs(velocity.z) > PROP_BREAK_SPEED && prop.body && prop.body->isKinematic()) {
    // velocity is measured in path space, so the path rotation turns it to world space before
    // Break gets half of it plus a lift of 5.
    const glm::quat pathRotation = pathSpace ? pathSpace->rotation() : glm::quat(1, 0, 0, 0);
    prop.Break(pathRotation * velocity * 0.5f + glm::vec3(0, 5, 0), this);
  }
}

void Player::OnCollisionEnter(const Collision& collision) {
  if (collision.collider == nullptr || collision.body == nullptr) return;
  if (collision.collider->gameObject().layer() != DEBRIS_LAYER || !(velocity.z > 0.5f)) return;
  collision.body->SetVelocity(collision.body->velocity() + worldSpaceVelocity * 0.7f + glm::vec3(0, 10, 0));
  // Debris flies only where frames are drawn: its spin comes from its own generator, so the race's
  // draws stay those of the same race headless.
  const glm::vec3 axis = RandomDirection(debrisRandom_);
  collision.body->SetAngularVelocity(axis * static_cast<float>(debrisRandom_.Range(10, 20)));
}

void Player::OnTriggerEnter(Collider& other) {
  if (dead) return;
  Pawn::OnTriggerEnter(other);
  Service<RacePickups>().Collect(other.gameObject(), *this);
}

// --- deaths, reward, finish

void Player::Death(glm::vec3 ragdollVelocity, DeathType type, Pawn* killerPawn) {
  // Guards the count: a second hit on a dead player is no new death.
  if (dead) return;
  deaths += 1;
  Pawn::Death(ragdollVelocity, type, killerPawn);
  if (type == DeathType::Explosion) ShakeCamera(0.5f, 0.3f, 15);
  RemoveWeapon();
  comboModeEnabled = false;
  comboAmount = 0;
}

void Player::RespawnReappear() {
  Pawn::RespawnReappear();
  // The pointer may have moved while the player was dead; that must not count as a swipe.
  oldTouchPos = touchPos;
  const Input* input = engine().Get<Input>();
  touching = input != nullptr && input->pointerHeld();
}

void Player::RemoveWeapon() {
  Pawn::RemoveWeapon();
}

void Player::SetSkin(const Template* vehicleTemplate) {
  Pawn::SetSkin(vehicleTemplate);
  // The player rides the rider they equipped; a name the registry lacks keeps the default rider the
  // vehicle was given, which is then not seated a second time.
  const Template* rider = CharSkin::GetCharSkin(Var::gameSaveData.currentCharSkinName);
  const ResourceManager* resources = The::resources.get();
  const Template* seated =
      resources && !resources->allCharSkins.empty() ? resources->allCharSkins.front() : nullptr;
  if (rider && rider != seated) SetCharSkin(rider);
}

void Player::ToggleRewardObject(bool toggle) {
  Pawn::ToggleRewardObject(toggle);
  Service<RaceSoundRequests>().PlaySound(toggle ? "getCrown" : "loseCrown", transform().position(), false);
}

void Player::OnPathNodeEnter(PathNode& node) {
  if (node.nodeType == PathNode::PathNodeType::Finish) {
    CrossFinishline();
    return;
  }
  Pawn::OnPathNodeEnter(node);
}

void Player::CrossFinishline() {
  if (raceFinished) return;
  raceFinishTime = Clock();
  Pawn::CrossFinishline();
  // The pawn's own finish stops racing; make sure of it for a pawn whose race events do less.
  if (!raceFinished) {
    raceFinished = true;
    StopRacing();
  }
  const bool bonus = OnBonusLevel();
  if (bonus) Service<RaceHud>().CreateCurrencyAddEffect(Config().bonusBaseAdReward, CurrencyType::Coins);
  // With driving off, AirFlips no longer reacts to a release, so a player crossing the line in
  // mid-air would otherwise spin on.
  flipping = false;
  if (racePosition == 1)
    victoryParticles =
        Service<RaceEffects>().CreateEffect("confettiLoop", Service<RaceTrack>().FinishCenter());
  if (GameCamera* camera = The::camera.get()) camera->StopSpeedParticles();
  Service<RaceEffects>().ToggleBoosterRound(*this, false);
  boosterRoundPlaying = false;
  StartSequence(FinishThrowWindow());
  // LevelFinished is called once on either path: at the end of BonusFinishLine after the coins are
  // counted up, or right below.
  if (bonus) {
    StartSequence(BonusFinishLine());
    return;
  }
  if (GameLogic* logic = The::gameLogic.get()) logic->LevelFinished();
}

Task Player::FinishThrowWindow() {
  co_await Wait::NextFrame();
  // Cleared one frame late, so code running in the frame of the finish still finds the old value.
  if (GameLogic* logic = The::gameLogic.get()) logic->finishThrowTime = false;
}

Task Player::BonusFinishLine() {
  const OrvoGameConfig& config = Config();
  const double reward = config.bonusBaseAdReward;
  const GameLogic* logic = The::gameLogic.get();
  Service<RaceHud>().PlayBonusCurrencyAnimation((logic ? logic->bonusCoinsCollected : 0) + reward);
  const float coinBonus = Var::GetUpgradeValue(UpgradeType::CoinBonus);
  // A coin bonus of 0 from bad data would make the wait endless; count up at the base rate then.
  const double rate = (coinBonus > 0 ? coinBonus : 1.0) * 150.0;
  // A reward of 300 at a coin bonus of 1 gives a rate of 150 per second and a wait of 2.5 seconds.
  co_await Wait::Seconds(reward / rate + 0.5);
  Service<RaceHud>().HideBonusCurrency(true);
  co_await Wait::Seconds(0.15);
  // Looked up again, since the game logic may have gone away during the waits.
  if (GameLogic* finished = The::gameLogic.get()) finished->LevelFinished();
}

void Player::Win() {
  const InventoryItem* item = InventoryItem::Of(currentEmote);
  const Emote* emote = item ? &item->emote : nullptr;
  for (CharSkin* rider : charSkins) {
    if (rider == nullptr || rider->animator == nullptr) continue;
    // The id goes in before the trigger, so the win animation starts with the right emote; without
    // an emote the trigger still fires.
    if (emote) rider->animator->SetInteger(EMOTE_ID_INTEGER, emote->emoteId);
    rider->animator->SetTrigger(WIN_TRIGGER);
  }
}

// --- helpers

bool Player::InState(int state) const {
  const GameLogic* logic = The::gameLogic.get();
  return logic && static_cast<int>(logic->CurrentGameState()) == state;
}

bool Player::OnBonusLevel() const {
  return Var::gameSaveData.transitionLevelActive;
}

}  // namespace zeno
