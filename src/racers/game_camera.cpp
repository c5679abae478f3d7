/*
 * Places the scene camera once per physics step: UpdateCamera derives a target position and
 * rotation from the player and the game state, eases the live framing towards the current
 * orientation, then writes the pose to the transform. GameStateChanged only repoints
 * currentOrientation; the easing of later steps carries the view over. Shakes and game transitions
 * run as sequences on drawn frames and leave their offsets in shared members for the next pose to
 * pick up. Within a step the order is fixed, target, blend, pose, since each reads what the one
 * before wrote.
 */
#include "racers/game_camera.h"

#include <cmath>

#include "config/orvo_game_config.h"
#include "platform/math/rotation.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/shader_globals.h"
#include "platform/render/shader_property.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "racers/shop_camera_view.h"
#include "registry/the.h"
#include "track/background_props.h"
#include "track/race_track.h"

namespace zeno {

const int GameCamera::CAMERA_ROLL_ID = ShaderProperty::ToId("_CameraRoll");
// Carries the y Euler angle, as the property name says and the constant's name does not.
const int GameCamera::CAMERA_PITCH_ID = ShaderProperty::ToId("_CameraYaw");
const int GameCamera::CAMERA_FORWARD_ID = ShaderProperty::ToId("_CameraForward");
const int GameCamera::CAMERA_UP_ID = ShaderProperty::ToId("_CameraUp");

namespace {

// ShakeSequence lowers its amplitude by a fixed 0.1 per segment, so another count needs another
// step there.
constexpr int SHAKE_SEGMENTS = 10;

// Normalised linear interpolation the short way round, factor clamped.
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
  t = math::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping the sign when the dot product is
  // negative picks the shorter arc.
  const glm::quat target = glm::dot(a, b) < 0 ? -b : b;
  const glm::quat blended = a * (1 - t) + target * t;
  const float length = glm::length(blended);
  return length > 0 ? blended / length : b;
}

glm::vec3 RandomInsideUnitSphere(RandomStream& random) {
  // Draws points in the enclosing cube until one falls inside the sphere, which about 52% do. The
  // cap bounds the loop; after 32 misses the centre is returned, meaning no offset.
  for (int attempt = 0; attempt < 32; ++attempt) {
    glm::vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1) return p;
  }
  return glm::vec3(0);
}

}  // namespace

GameCamera::~GameCamera() = default;

// Every state up to LetterChallenge gets the common framing first, then five are replaced. A state
// numbered beyond that would have no entry here, and GameStateChanged would insert an all-zero
// framing for it.
GameCamera::CameraOrientations GameCamera::DefaultOrientations() {
  CameraOrientations orientations;
  for (int state = 0; state <= static_cast<int>(GameState::LetterChallenge); ++state)
    orientations[static_cast<GameState>(state)] = CameraOrientation({0, 2, 0}, {12, 0, 0}, 14, DEFAULT_FOV);
  orientations[GameState::MainMenu] = CameraOrientation({0, 1.5f, 0}, {10, 0, 0}, 11, 70);
  orientations[GameState::Gameplay] = CameraOrientation({0, 2, -1}, {0, 0, 0}, 12, DEFAULT_FOV);
  orientations[GameState::GameOver] = CameraOrientation({0, 2, -1}, {0, 0, 0}, 12, DEFAULT_FOV);
  // The yaw of 180 turns the camera round: the distance is taken backwards along its view, so it
  // ends up ahead of the target, looking back.
  orientations[GameState::LevelComplete] = CameraOrientation({0, 1, 0}, {8, 180, 0}, 9, 65);
  orientations[GameState::Shop] = CameraOrientation({0, 0.5f, 0}, {5, 160, 0}, 7, 60);
  return orientations;
}

// With a base limit of 30 and an absolute limit of 50, a forward speed of 40 gives 0.5; anything
// at or below 30 gives 0.
float GameCamera::SpeedFactor(Pawn& pawn) {
  const float span = pawn.GetAbsoluteMaxSpeed() - pawn.baseMaxSpeed;
  // Without any room above the base limit (no downhill bonus configured, no boost) there is no
  // speed to show rather than 0/0.
  if (!(span > 0)) return 0;
  return math::Clamp01((pawn.velocity.z - pawn.baseMaxSpeed) / span);
}

// --- lifecycle

void GameCamera::OnCreated() {
  camera = gameObject().GetComponent<Camera>();
  // It follows the player in physics steps and is drawn, like the player, between them.
  transform().SetInterpolated(true);
  framesDrawn_ = Service<FrameDrawing>().drawsFrames();
  The::camera = this;
  OfferService<GameCameraView>(*this);
}

// Adopts the current framing outright, so the first steps don't ease out from a distance of 0.
void GameCamera::OnFirstFrame() {
  distanceMultiplier = 1;
  if (currentOrientation) {
    fieldOfView = currentOrientation->fieldOfView;
    if (camera) camera->SetFieldOfView(fieldOfView);
    distance = currentOrientation->distance;
    offset = currentOrientation->offset;
    rotation = math::Euler(currentOrientation->rotation);
  }
  speedParticles.playing = true;
}

void GameCamera::OnPhysicsStep() {
  UpdateCamera(Time::fixedDeltaTime());
}

GameCamera::GameState GameCamera::State() const {
  const GameLogic* logic = The::gameLogic.get();
  return logic ? logic->CurrentGameState() : GameState::None;
}

glm::vec3 GameCamera::CameraPosition() const {
  return transform().position();
}

void GameCamera::SnapTargetPosition(const glm::vec3& pos) {
  targetPosition = pos;
  transform().ResetInterpolation();
}

// --- state

void GameCamera::GameStateChanged(GameState newState) {
  if (newState == GameState::LevelComplete && Service<RaceTrack>().IsBonusTrack()) {
    currentOrientation = &bonusLevelFinishOrientation;
    return;
  }
  if (newState == GameState::Shop) {
    if (const CameraOrientation* tab = Service<ShopCameraView>().TabOrientation()) {
      // A copy: the tab's pose lives with the shop, which may go before the camera does.
      shopTabOrientation = *tab;
      currentOrientation = &shopTabOrientation;
      return;
    }
  }
  // Map entries keep their address when others are added, so the pointer stays good as long as the
  // entry isn't erased or the map replaced.
  currentOrientation = &cameraOrientations[newState];
}

// --- the follow

void GameCamera::UpdateCamera(float dt) {
  // The share of the remaining gap closed per step: a step of 0.02 s gives 0.1, a tenth.
  const float l = 5 * dt;
  const GameState state = State();
  // FollowPlayer clears this in the steps where it drives yOffset itself; otherwise yOffset decays
  // to 0 below.
  resetYOffset = true;
  Pawn* player = The::player.get();
  float s = 0;
  if (player) {
    s = SpeedFactor(*player);
    FollowPlayer(*player, dt, state);
  } else if (currentOrientation) {
    targetRotation = math::Euler(currentOrientation->rotation);
  }
  if (framesDrawn_) UpdateSpeedLines(s);
  if (resetYOffset) yOffset = math::Lerp(yOffset, 0, l);
  // FollowPlayer rebuilds targetPosition from the path each step, so with a player this addition
  // doesn't pile up.
  targetPosition.y += yOffset;
  BlendTowardsOrientation(l);
  const float clock = Time::time();
  ambientOffset.y = 0.1f * std::sin(clock);
  ambientOffset.x = 0.05f * std::cos(0.25f * clock);
  RefreshCameraPosition();
  if (framesDrawn_ && state == GameState::Gameplay) RefreshSpeedParticlePosition();
}

void GameCamera::FollowPlayer(Pawn& p, float dt, GameState state) {
  const float l = 5 * dt;
  glm::vec3 aheadPoint;
  glm::quat aheadRotation;
  // Only the rotation is used: looking 20 units ahead lets the view start turning before the
  // player reaches the bend.
  Service<RaceTrack>().GetPointAtPosition(p.position.z + 20, aheadPoint, aheadRotation);

  const bool shop = state == GameState::Shop;
  float h = 0;
  if (p.vehicleSkin && !p.vehicleSkin->charSkinHolders.empty() && p.vehicleSkin->charSkinHolders[0].transform)
    h = p.vehicleSkin->charSkinHolders[0].transform->localPosition().y;
  charHeightOffset = math::Lerp(charHeightOffset, shop ? h + 1 : 0.25f * h, 4 * dt);
  charHeightOffset = math::Lerp(charHeightOffset, 0.25f * h, 4 * dt);

  // Sideways movement is tracked faster than height: at a step of 0.02 s, x closes half its gap
  // and y a fifth, which softens jumps.
  playerPosition.x = math::Lerp(playerPosition.x, p.pathLocalPosition.x, 25 * dt);
  playerPosition.y = shop ? 0 : math::Lerp(playerPosition.y, p.pathLocalPosition.y, 10 * dt);

  const glm::vec3 pathPosition = p.pathSpace ? p.pathSpace->position() : glm::vec3(0);
  const glm::quat playerPathRotation = p.pathSpace ? p.pathSpace->rotation() : glm::quat(1, 0, 0, 0);
  // The target takes 0.9 of the sideways offset, so a player 10 off the centre line leaves it 1
  // short of them.
  targetPosition = pathPosition + playerPathRotation * glm::vec3(0.9f * playerPosition.x,
                                                                 playerPosition.y + charHeightOffset + 4, 0);
  if (currentOrientation) targetRotation = math::Euler(currentOrientation->rotation);
  pathRotation = Nlerp(pathRotation, aheadRotation, l);

  if (state == GameState::Gameplay || state == GameState::GameOver) {
    const bool normal = p.physicsMode == Pawn::PhysicsMode::Normal;
    const bool onFloorObject =
        normal && ((p.grounded && p.floorObjectFound) || (!p.grounded && p.fallenFromFloorObject));
    const glm::vec3 u = p.pathLocalRotation * math::UP;
    float k = u.y;
    if (!onFloorObject) {
      // Away from floor objects the tilt comes from height on the side ramp instead of the
      // player's up vector: 1 at the bottom, 0 at half the diameter, -1 at the full diameter. A
      // quarter of the way up gives 0.5.
      k = 1 - 2 * math::Clamp01(p.pathLocalPosition.y / Pawn::SIDE_RAMP_DIAMETER);
      // Only the upper half of the ramp lowers the target, by up to 5 units at the top. The flag
      // then keeps UpdateCamera from pulling yOffset back to 0 in the same step.
      yOffset = math::Lerp(yOffset, k > 0 ? 0 : 5 * k, 15 * dt);
      resetYOffset = false;
    }
    if (currentOrientation) {
      // Half the speed range gives 105 degrees. This only sets the goal; BlendTowardsOrientation
      // eases the lens towards it.
      currentOrientation->fieldOfView = DEFAULT_FOV + (BOOST_FOV - DEFAULT_FOV) * SpeedFactor(p);
      // Turned with the player, so on a ramp wall the camera leans out along the player's own up
      // direction.
      currentOrientation->offset = p.transform().rotation() * glm::vec3(0, 2, -1);
    }
    // Replaces the framing's rotation set above: up to 20 degrees of pitch, reversed where k is
    // negative, and at most 2 degrees of roll.
    targetRotation = math::Euler(20 * k, 0, -2 * u.x);
    return;
  }
  // At the finish the target moves to the first rider's own transform: x and z directly, y only
  // part of the way from the path height.
  if (state == GameState::LevelComplete && !p.charSkins.empty() && p.charSkins[0]) {
    const glm::vec3 r = p.charSkins[0]->transform().position();
    targetPosition.x = r.x;
    targetPosition.z = r.z;
    targetPosition.y = math::Lerp(targetPosition.y, r.y, 15 * dt);
  }
}

void GameCamera::UpdateSpeedLines(float s) {
  if (!speedParticles.playing) return;
  // At s = 0.5 the lines are already fully white, with size 0.55, lifetime 0.15 and emission 67.5;
  // at 0 a few remain, in the clear colour.
  speedParticles.startSizeMultiplier = 0.1f + 0.9f * s;
  speedParticles.startColor = Color::Lerp(trailClearColor, Color::WHITE, math::Clamp01(2 * s));
  speedParticles.trailLifetime = 0.3f * s;
  speedParticles.emissionRate = 5 + 125 * s;
}

void GameCamera::BlendTowardsOrientation(float l) {
  if (currentOrientation == nullptr) return;
  fieldOfView = math::Lerp(fieldOfView, currentOrientation->fieldOfView, l);
  if (camera) camera->SetFieldOfView(fieldOfView);
  distance = math::Lerp(distance, currentOrientation->distance * distanceMultiplier, l);
  offset = math::Lerp(offset, currentOrientation->offset, l);
  // The shake's roll passes through this easing and arrives softened, while shakeOffset is added
  // to the pose undamped.
  rotation = Nlerp(rotation, targetRotation * math::Euler(shakeRot), l);
}

void GameCamera::RefreshCameraPosition() {
  const glm::quat q = pathRotation * rotation;
  // The offsets are added in world axes; only the sway and the distance turn with the view, so a
  // positive distance lies behind the target along the line of sight.
  const glm::vec3 position = targetPosition + offset + animationOffset + shakeOffset +
                             q * glm::vec3(ambientOffset.x, ambientOffset.y, ambientOffset.z - distance);
  transform().SetPositionAndRotation(position, q);
  // The backdrop follows along z only, so it stays equally far away while sideways and vertical
  // camera moves still show against it.
  if (BackgroundProps* props = The::backgroundProps.get()) {
    glm::vec3 propsPosition = props->transform().position();
    propsPosition.z = position.z;
    props->transform().SetPosition(propsPosition);
  }
  // The shaders' view of the camera only shows.
  if (!framesDrawn_) return;
  const glm::vec3 euler = math::ToEuler(q);
  ShaderGlobals::SetFloat(CAMERA_ROLL_ID, euler.z);
  ShaderGlobals::SetFloat(CAMERA_PITCH_ID, euler.y);
  ShaderGlobals::SetVector(CAMERA_UP_ID, q * math::UP);
  ShaderGlobals::SetVector(CAMERA_FORWARD_ID, q * math::FORWARD);
}

void GameCamera::RefreshSpeedParticlePosition() {
  Pawn* player = The::player.get();
  if (player == nullptr) return;
  glm::vec3 point;
  glm::quat pointRotation;
  Service<RaceTrack>().GetPointAtPosition(player->position.z, point, pointRotation);
  speedParticles.position = point + pointRotation * glm::vec3(0, 16, 0);
  speedParticles.rotation = pathRotation;
}

// --- shake

void GameCamera::Shake(float duration, float posPower, float rotPower) {
  // The old shake's offsets stay as they are, and the new sequence starts from them, so restarting
  // doesn't jump.
  if (shake_ != 0) StopSequence(shake_);
  shake_ = 0;
  shake_ = StartSequence(ShakeSequence(duration, posPower, rotPower));
}

Task GameCamera::ShakeSequence(float duration, float posPower, float rotPower) {
  // Each segment moves from the present pose to a random one, with amplitudes falling from full to
  // 0.2 over the first nine; the tenth returns to rest.
  const float segmentDuration = duration / SHAKE_SEGMENTS;
  float t = 0;
  for (int segment = 0; segment < SHAKE_SEGMENTS; ++segment, t += 0.1f) {
    const float positionAmplitude = posPower * (1 - t);
    const float rotationAmplitude = rotPower * (1 - t);
    const glm::vec3 startRot = shakeRot;
    const glm::vec3 startOffset = shakeOffset;
    glm::vec3 endRot(0);
    glm::vec3 endOffset(0);
    if (segment < SHAKE_SEGMENTS - 1) {
      endRot = glm::vec3(0, 0, shakeRandom_.Range(-rotationAmplitude, rotationAmplitude));
      endOffset = RandomInsideUnitSphere(shakeRandom_) * positionAmplitude;
    }
    float progress = 0;
    while (progress < 1) {
      co_await Wait::NextFrame();
      // Overshoot isn't carried into the next segment, so each takes at least one frame: a zero
      // duration still lasts ten frames.
      progress += segmentDuration > 0 ? Time::deltaTime() / segmentDuration : 1;
      shakeRot = math::Lerp(startRot, endRot, progress);
      shakeOffset = math::Lerp(startOffset, endOffset, progress);
    }
  }
  shakeRot = glm::vec3(0);
  shakeOffset = glm::vec3(0);
  shake_ = 0;
}

// --- transitions

void GameCamera::OpenGameTransition() {
  StopGameTransition();
  transition_ = StartSequence(TransitionMovementSequence({0, 10, 0}, math::Euler(-15, 0, 0), glm::vec3(0),
                                                         glm::quat(1, 0, 0, 0), 0.8f, 0.2f, true));
}

// The reverse of the opening. The final offset of 10 up stays in place until another transition
// overwrites it.
void GameCamera::CloseGameTransition() {
  StopGameTransition();
  transition_ = StartSequence(TransitionMovementSequence(glm::vec3(0), glm::quat(1, 0, 0, 0), {0, 10, 0},
                                                         math::Euler(-15, 0, 0), 1, 0, false));
}

void GameCamera::StopGameTransition() {
  if (transition_ != 0) StopSequence(transition_);
  transition_ = 0;
}

Task GameCamera::TransitionMovementSequence(glm::vec3 fromOffset, glm::quat fromRotation, glm::vec3 toOffset,
                                            glm::quat toRotation, float duration, float delay, bool moveIn) {
  // Set before the delay, so the starting pose is held while waiting.
  animationOffset = fromOffset;
  animationRotation = fromRotation;
  if (delay > 0) co_await Wait::RealSeconds(delay);
  const math::Curve& curve = moveIn ? moveInCurve : moveOutCurve;
  float t = 0;
  while (t < 1) {
    co_await Wait::NextFrame();
    // Unscaled time, like the delay, keeps the transition's length independent of the time scale.
    t += duration > 0 ? Time::unscaledDeltaTime() / duration : 1;
    const float eased = curve.Evaluate(t);
    animationOffset = math::LerpUnclamped(fromOffset, toOffset, eased);
    animationRotation = Nlerp(fromRotation, toRotation, eased);
  }
  transition_ = 0;
}

}  // namespace zeno
