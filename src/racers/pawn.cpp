/*
 * Moves a racer through the track in path coordinates: z is the distance along the track, x the
 * sideways place, and a separate path space object supplies the world frame at that distance. A
 * physics step fixes the frame, integrates velocity, resolves ground, floor, walls and other
 * pawns, then applies gravity and the pipe's shape, and writes the transform last. Two physics
 * modes share the state: Normal for flat floors and free flight, HalfPipe for riding the pipe's
 * section. Several results, such as the detected floor and the section point, are carried over and
 * read by the next step, so the order of the calls matters.
 */
#include "racers/pawn.h"

#include <algorithm>
#include <cmath>

#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_geometry.h"
#include "racers/pawn_skin.h"
#include "racers/pawn_track.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "track/jump_ramp.h"
#include "track/liquid.h"
#include "track/obstacle.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/prop_skin.h"
#include "track/surface.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_skin.h"

namespace zeno {

// The parameter names must match those in the animators, since triggers and flags are addressed by
// these hashes alone.
const int Pawn::ENABLE_TRIGGER = PawnAnimator::StringToHash("Enable");
const int Pawn::DISABLE_TRIGGER = PawnAnimator::StringToHash("Disable");
const int Pawn::POSTURE_ID = PawnAnimator::StringToHash("PostureId");
const int Pawn::TRICK_ID = PawnAnimator::StringToHash("TrickId");
const int Pawn::TURN_AMOUNT_FLOAT = PawnAnimator::StringToHash("TurnAmount");
const int Pawn::CYCLE_OFFSET_FLOAT = PawnAnimator::StringToHash("CycleOffset");
const int Pawn::SPEEDZ_FLOAT = PawnAnimator::StringToHash("SpeedZ");
const int Pawn::ATTACK_LEFT_TRIGGER = PawnAnimator::StringToHash("AttackLeft");
const int Pawn::ATTACK_RIGHT_TRIGGER = PawnAnimator::StringToHash("AttackRight");
const int Pawn::FLAILING_BOOL = PawnAnimator::StringToHash("Flailing");
const int Pawn::LOSE_TRIGGER = PawnAnimator::StringToHash("Lose");
const int Pawn::LANDING_TRIGGER = PawnAnimator::StringToHash("Landing");
const int Pawn::LANDING_ON_FEET_TRIGGER = PawnAnimator::StringToHash("LandingOnFeet");
const int Pawn::RESET_TRIGGER = PawnAnimator::StringToHash("Reset");
const int Pawn::WIN_TRIGGER = PawnAnimator::StringToHash("Win");
const int Pawn::EMOTE_ID_INTEGER = PawnAnimator::StringToHash("EmoteId");
const int Pawn::FLIPPING_BOOL = PawnAnimator::StringToHash("Flipping");
const int Pawn::START_MOVING_TRIGGER = PawnAnimator::StringToHash("StartMoving");

namespace {

std::uint64_t nextStepOrder = 1;

// Euler z angle (roll about the forward axis) of a rotation, in [0, 360).
float RollOf(const glm::quat& rotation) {
  return math::ToEuler(rotation).z;
}

const TrackPieceSkin* SkinOf(const TrackPiece* piece) {
  return piece ? piece->trackPieceSkin : nullptr;
}

}  // namespace

// --- lifecycle

namespace {

// Every pawn that exists, attached or not, in whatever engine (as components).
std::vector<const Component*>& ExistingPawns() {
  // A function-local static is built on first use, so the list is ready whenever the first pawn is
  // constructed. Constructor and destructor keep it complete.
  static std::vector<const Component*> pawns;
  return pawns;
}

}  // namespace

Pawn::Pawn() {
  ExistingPawns().push_back(this);
}

Pawn::~Pawn() {
  std::vector<const Component*>& pawns = ExistingPawns();
  pawns.erase(std::remove(pawns.begin(), pawns.end(), static_cast<const Component*>(this)), pawns.end());
}

// Walks from the object up through its parents, skipping components that are being destroyed.
// DetectFloor's ray relies on it to look through racers.
bool Pawn::CarriedByAPawn(const GameObject& object) {
  // GetComponent's walk, with "is a pawn" read from the list of pawns instead of cast.
  const std::vector<const Component*>& pawns = ExistingPawns();
  for (const GameObject* o = &object; o != nullptr; o = o->parent())
    for (const auto& c : o->components())
      if (!c->destroying() && std::find(pawns.begin(), pawns.end(), c.get()) != pawns.end()) return true;
  return false;
}

void Pawn::OnCreated() {
  stepOrder_ = nextStepOrder++;
  // Pawns move in physics steps; they, and everything they carry, are drawn between them.
  transform().SetInterpolated(true);
  // The path space is not a child of the pawn: it carries the track's frame and the pawn is placed
  // relative to it. OnDestroyed therefore has to remove it separately.
  GameObject& space = engine().CreateObject("PathSpace", PawnTrack::Of(*this).pawnSpaceHolder);
  pathSpace = &space.transform();
  GenerateRewardObject();
  // Asked once here and remembered for the pawn's lifetime.
  framesDrawn_ = Service<FrameDrawing>().drawsFrames();
}

void Pawn::OnEnabled() {
  RefreshCharSkinAnimators();
}

void Pawn::OnFirstFrame() {
  if (effects) {
    if (effects->trailObject) effects->trailObject->SetActive(false);
    // The configured length is saved before the next line overwrites it with the minimum.
    effects->defaultGradientLength = effects->trailTime;
    effects->trailTime = PawnEffects::TRAIL_MIN_TIME;
  }
  // Set directly instead of through Land, so the start of a race gives no landing sound, particles
  // or crouch.
  grounded = true;
}

void Pawn::OnDestroyed() {
  // The piece's list holds plain pointers that PawnToPawn follows, so the pawn must leave it
  // before it is gone.
  if (TrackPiece* piece = currentPiece_.get()) std::erase(piece->pawns, this);
  if (pathSpace && !pathSpace->gameObject().destroying()) engine().Destroy(pathSpace->gameObject());
}

// Sorting by the number handed out in OnCreated gives creation order, independent of the order in
// which the engine finds the components.
std::vector<Pawn*> Pawn::AllInStepOrder() {
  if (!Engine::HasCurrent()) return {};
  std::vector<Pawn*> pawns = Engine::Current().FindComponents<Pawn>(true);
  std::sort(pawns.begin(), pawns.end(),
            [](const Pawn* a, const Pawn* b) { return a->stepOrder_ < b->stepOrder_; });
  return pawns;
}

// --- the physics step

void Pawn::OnPhysicsStep() {
  if (isStatic) return;
  const float dt = Time::fixedDeltaTime();
  // Comes before the integration, so it works from the position reached at the end of the last
  // step.
  UpdatePositions();
  if (dead) {
    if (!cheapMode) PawnPhysics(dt);
  } else {
    baseMaxSpeed = GetBaseMaxSpeed();
    position += velocity * dt;
    if (!cheapMode) {
      CollisionDetection(dt);
      // Checked again because reactions inside CollisionDetection may have changed the mode. A
      // pawn that dies there still gets this step's physics but no longer its transform update.
      if (!cheapMode) PawnPhysics(dt);
    }
  }
  // Cheap and dead pawns are included, so their race progress stays current although they are not
  // placed in the world.
  RefreshRaceProgress();
  if (cheapMode || dead) return;
  RefreshTransforms();
  UpdateAttitude(dt);
}

void Pawn::OnFrame() {
  if (isStatic || cheapMode || dead) return;
  UpdateGraphics(Time::deltaTime());
}

// Needs both nodes set. Between nodes at 100 and 140, z = 110 gives 0.25.
float Pawn::SegmentFraction(float z) const {
  const float span = nextPathNode->position - previousPathNode->position;
  // A zero-length segment where two pieces meet is entered at its start.
  return span > 0 ? math::Clamp01((z - previousPathNode->position) / span) : 0.0f;
}

float Pawn::TrackLength() const {
  return PawnTrack::Of(*this).length;
}

void Pawn::UpdatePositions() {
  if (previousPathNode && nextPathNode) {
    const float length = TrackLength();
    // At the end of the track the pawn is sent back with a small reverse speed, and the clamp
    // below keeps z within the track.
    if (position.z >= length) velocity.z = -10;
    position.z = math::Clamp(position.z, 0.0f, length);
    const float span = nextPathNode->position - previousPathNode->position;
    const float along = position.z - previousPathNode->position;
    // Where two pieces meet their end and start nodes coincide: a zero-length segment is passed as
    // soon as the pawn is beyond it, as the division by zero would have it.
    float t = span != 0 ? along / span : (along > 0 ? 2.0f : (along < 0 ? -1.0f : 0.0f));
    // At the ends of the path there is no node to step to: the segment stays and t is left
    // unclamped, so the path space extrapolates past the end node.
    // A pawn that passes a node carries on along the next segment by what it travelled beyond the
    // node, so its frame never stops at the node for a step and its motion stays even.
    if (t > 1) {
      // Comparing with the node held before the call shows whether a step really happened. On
      // segment 100 to 120 at z = 123, t is 1.15; after moving on to 120 to 140 it becomes 0.15.
      // One node is passed per step, and overshoot beyond the new segment is clamped to 1.
      const PathNode* before = nextPathNode;
      GotoNextPathNode();
      if (nextPathNode != before) t = SegmentFraction(position.z);
    } else if (t < 0) {
      const PathNode* before = previousPathNode;
      GotoPreviousPathNode();
      if (previousPathNode != before) t = SegmentFraction(position.z);
    }
    const Transform& from = previousPathNode->transform();
    const Transform& to = nextPathNode->transform();
    pathSpace->SetPositionAndRotation(math::LerpUnclamped(from.position(), to.position(), t),
                                      PawnGeometry::SlerpUnclamped(from.rotation(), to.rotation(), t));
  } else if (pathSpace) {
    pathSpace->SetRotation(glm::quat(1, 0, 0, 0));
  }

  pathLocalFloorPosition.x = pathLocalPosition.x;
  // The floor found by the previous step's DetectFloor wins; without one the height comes from the
  // pipe's profile.
  pathLocalFloorPosition.y =
      floorObjectFound ? floorLocalPoint.y : GetHeightOnSideRampAt(pathLocalPosition.x);

  // On the steep middle of the wall, between heights 8 and 24, sideways speed is mostly climb.
  // With velocity.x = 10 on the right wall the vector becomes (1, 10, z); on the left wall -10
  // climbs in the same way, thanks to the sign of position.x.
  glm::vec3 v = velocity;
  if (physicsMode == PhysicsMode::HalfPipe && localSideRampPosition.y > 8 && localSideRampPosition.y < 24)
    v = {0.1f * velocity.x, velocity.x * PawnGeometry::Sign(position.x), velocity.z};
  worldSpaceVelocity = pathSpace ? pathSpace->rotation() * v : v;
  // The transform still has the rotation written by the last step, as RefreshTransforms runs
  // later.
  localVelocity = glm::inverse(transform().rotation()) * worldSpaceVelocity;
}

void Pawn::GotoNextPathNode() {
  if (!nextPathNode) return;
  // The last node has nothing beyond it: keep the last segment, so the pawn always has a path to
  // follow (the path space extrapolates past the node).
  if (!nextPathNode->nextNode) return;
  PathNode* reached = nextPathNode;
  // Segment and piece are switched before OnPathNodeEnter, so code reacting to the node, such as
  // the finish, already sees the new ones.
  previousPathNode = reached;
  nextPathNode = reached->nextNode;
  if (reached->owner) SetCurrentTrackPiece(reached->owner);
  OnPathNodeEnter(*reached);
}

// Does not call OnPathNodeEnter, so rolling back over a finish node does not cross the line.
void Pawn::GotoPreviousPathNode() {
  if (!previousPathNode) return;
  // Behind the first node there is no segment: keep the first one rather than losing the path.
  if (!previousPathNode->previousNode) return;
  nextPathNode = previousPathNode;
  previousPathNode = nextPathNode->previousNode;
  if (nextPathNode->owner) SetCurrentTrackPiece(nextPathNode->owner);
}

void Pawn::SetCurrentTrackPiece(TrackPiece* piece) {
  // Leaving the old list before joining the new one keeps a single entry even when the same piece
  // is set again. A null piece clears the neighbours and leaves the pawn in no list.
  if (TrackPiece* old = currentPiece_.get()) std::erase(old->pawns, this);
  currentTrackPiece = piece;
  currentPiece_.Reset(piece);
  previousTrackPiece = piece ? piece->previousTrackPiece : nullptr;
  nextTrackPiece = piece ? piece->nextTrackPiece : nullptr;
  if (piece) piece->pawns.push_back(this);
}

void Pawn::OnPathNodeEnter(PathNode& node) {
  if (node.nodeType == PathNode::PathNodeType::Finish) CrossFinishline();
}

// Places the pawn at once, without drawing it sliding there, and without entering any node on the
// way.
void Pawn::SetPositionOnTrack(const glm::vec3& newPosition) {
  position = newPosition;
  transform().ResetInterpolation();
  const PawnTrack track = PawnTrack::Of(*this);
  if (!track.hasNodes()) return;
  for (PathNode* node : *track.pathNodes) {
    if (!node || !node->nextNode) continue;
    // The end is excluded, so with nodes at 0, 50 and 100 a z of 50 selects the segment 50 to 100,
    // and zero-length segments are passed over. If nothing matches, the old segment stays.
    if (position.z >= node->position && position.z < node->nextNode->position) {
      previousPathNode = node;
      nextPathNode = node->nextNode;
      if (node->owner) SetCurrentTrackPiece(node->owner);
      return;
    }
  }
}

void Pawn::RefreshRaceProgress() {
  const PawnTrack track = PawnTrack::Of(*this);
  if (!track.hasNodes()) return;
  const float first = track.pathNodes->front()->position;
  const float last = track.pathNodes->back()->position;
  // With the first node at 20 and the last at 220, z = 70 gives 0.25. Coinciding ends give zero
  // instead of a division by zero.
  raceProgress = last != first ? math::Clamp01((position.z - first) / (last - first)) : 0.0f;
}

void Pawn::RefreshTransforms() {
  // A grounded pawn on a detected floor uses the ray's hit point itself; in the other cases its
  // local position is carried through the path space.
  glm::vec3 worldPosition = floorWorldPoint;
  if (!(grounded && physicsMode == PhysicsMode::Normal && floorObjectFound))
    worldPosition = pathSpace->position() + pathSpace->rotation() * pathLocalPosition;
  // The order matters: tilt is applied in the track's frame, then the heading turns about the
  // already tilted up axis. HitWall undoes the product in the same order.
  const glm::quat worldRotation =
      pathSpace->rotation() * math::Euler(pitch, 0, roll + lean) * math::Euler(0, direction, 0);
  transform().SetPositionAndRotation(worldPosition, worldRotation);
}

// --- pipe geometry

float Pawn::GetHeightOnSideRampAt(float positionX) {
  return PawnGeometry::HeightAt(positionX);
}

Pawn::SideRampValues Pawn::GetAngledSideRampValuesAt(float positionX) {
  // The side is the pawn's own; callers pass the magnitude.
  const PawnGeometry::SidePoint side =
      PawnGeometry::SideAt(PawnGeometry::Sign(position.x) * std::fabs(positionX));
  // A side effect CrossSection depends on: it reads sideRampYT right after this call.
  sideRampYT = side.t;
  return {side.point, side.angle};
}

// True while moving back towards the centre line; at exactly x = 0 it is false.
bool Pawn::SlidingDownwards() const {
  return (position.x > 0 && velocity.x < 0) || (position.x < 0 && velocity.x > 0);
}

// The modes give position.x different meanings. In Normal it is the true sideways offset; in
// HalfPipe it is the distance along the pipe's section, which keeps growing up the wall and over
// the roof. Switching therefore converts the position.
void Pawn::SwitchPhysicsMode(PhysicsMode newPhysicsMode) {
  if (newPhysicsMode == physicsMode) return;
  physicsMode = newPhysicsMode;
  if (newPhysicsMode == PhysicsMode::Normal) {
    // Without a floor object, the profile gives the lower wall's height for this x. Above the
    // middle height of 16 it is mirrored: a profile height of 12 becomes 32 - 12 = 20.
    if (floorObjectFound)
      position.y = floorLocalPoint.y;
    else
      position.y = pathLocalPosition.y > 16 ? 32 - pathLocalFloorPosition.y : pathLocalFloorPosition.y;
    position.x = pathLocalFloorPosition.x;
  } else {
    // The offset past the start of the ramp is taken over as distance along the wall, limited to
    // the ramp's radius.
    const float beyond = std::fabs(position.x) - SIDE_RAMP_START;
    if (beyond > 0)
      position.x = PawnGeometry::Sign(position.x) * (SIDE_RAMP_START + std::min(beyond, SIDE_RAMP_RADIUS));
    position.y = 0;
  }
  pathLocalPosition = {position.x, position.y, 0};
}

// --- ground, air, jumps

void Pawn::LeaveGround(PhysicsMode newPhysicsMode) {
  if (!grounded) return;
  // Must be read before floorObject is reset below.
  fallenFromFloorObject = static_cast<bool>(floorObject);
  grounded = false;
  groundSurface.Reset();
  floorObject.Reset();
  groundSpeedBoost = false;
  SwitchPhysicsMode(newPhysicsMode);
  if (effects) effects->StopSkidParticles();
  ToggleSpeedBoost(false, false, nullptr);
  // Only running and skating riders flail in the air; the other postures keep their pose.
  if (!charsAttached || charSkins.empty() || !vehicleSkin) return;
  const auto posture = vehicleSkin->characterPosition;
  if (posture == PawnSkin::CharacterPositionType::Running ||
      posture == PawnSkin::CharacterPositionType::Skating)
    SetBoolOnRiders(FLAILING_BOOL, true);
}

void Pawn::Land(PhysicsMode newPhysicsMode) {
  if (grounded) return;
  // Kept because SwitchPhysicsMode overwrites the mode that the feedback below needs.
  const PhysicsMode oldMode = physicsMode;
  grounded = true;
  jump = false;
  flipping = false;
  fallenFromFloorObject = false;
  SwitchPhysicsMode(newPhysicsMode);
  ResetFlipping();
  if (vehicleSkin && vehicleSkin->animator) {
    vehicleSkin->animator->SetBool(PawnSkin::FLIPPING_LEFT_BOOL, false);
    vehicleSkin->animator->SetBool(PawnSkin::FLIPPING_RIGHT_BOOL, false);
  }
  // The stamp is taken on landing, so a pawn bouncing on and off the surface gives feedback at most
  // once per 0.3 s.
  if (Clock() > timeSinceGrounded + 0.3f) {
    const bool useAnimation = !(oldMode == PhysicsMode::HalfPipe && newPhysicsMode == PhysicsMode::HalfPipe);
    LandingFeedback(transform().position(), transform().rotation(), useAnimation);
  }
  timeSinceGrounded = Clock();
  if (charsAttached && !charSkins.empty()) {
    SetBoolOnRiders(FLAILING_BOOL, false);
    SetBoolOnRiders(FLIPPING_BOOL, false);
  }
}

// Every landing crouches the riders, whatever `useAnimation` says: the player and the opponents
// pass false, and their riders crouch all the same (a look only; the race never reads it).
void Pawn::LandingFeedback(const glm::vec3& point, const glm::quat& rotation, bool /*useAnimation*/) {
  if (InMainMenu()) return;
  FireOnRiders(LANDING_TRIGGER);
  if (!effects) return;
  effects->PlayCollisionSound("vehicleLandHard", point);
  effects->PlayParticleSystemAt("landing", point, rotation);
}

void Pawn::Jump(float jumpPower, PhysicsMode newPhysicsMode) {
  // The flag stays set until Land clears it, so a pawn cannot jump again in mid-air.
  if (jump) return;
  timeSinceJump = Clock();
  jump = true;
  LeaveGround(newPhysicsMode);
  // In HalfPipe mode the power is not used: the sideways velocity the pawn already has carries it
  // along the section.
  if (newPhysicsMode == PhysicsMode::Normal) velocity.y = jumpPower;
  if (vehicleSkin && vehicleSkin->animator) vehicleSkin->animator->SetTrigger(PawnSkin::JUMP_TRIGGER);
}

void Pawn::JumpFromRamp() {
  JumpRamp* ramp = currentRamp.get();
  if (!ramp || jump) return;
  const Transform& point = ramp->jumpPoint ? *ramp->jumpPoint : ramp->transform();
  // The ramp's slope turns speed into lift: a jump point whose forward vector rises by 0.5, taken
  // at speed 40, gives an upward speed of 20.
  Jump(point.forward().y * glm::length(velocity), PhysicsMode::Normal);
  // Forgetting the ramp makes it launch the pawn once, until DetectFloor finds a ramp again.
  currentRamp.Reset();
  currentRampSurface.Reset();
  if (effects) effects->PlayCollisionSound("rampTakeOff", transform().position());
}

void Pawn::ResetFlipping() {
  flipping = false;
  flipRotSpeed = 0;
  nextFlipGoal = -360;
  flipCount = 0;
}

void Pawn::ToggleCheapMode(bool toggle) {
  // Makes repeated calls with the same value free of effect, so opponents can call this in every
  // step.
  if (toggle == cheapMode) return;
  cheapMode = toggle;
  if (toggle) {
    ToggleRewardObject(false);
    if (graphicsHolder) graphicsHolder->gameObject().SetActive(false);
    return;
  }
  if (graphicsHolder) graphicsHolder->gameObject().SetActive(true);
  // A cheap pawn was not placed on the track: its next placement is a jump.
  transform().ResetInterpolation();
  RefreshCharSkinAnimators();
  // The reward object was switched off on going cheap and comes back only for the pawn in first
  // place.
  if (racePosition == 1) ToggleRewardObject(true);
}

// Hands the pawn over to the physics engine or takes it back: with true the body falls freely and
// the sensing collider is off, with false the body is kinematic and this code moves it.
void Pawn::ToggleRigidbodyPhysics(bool toggle) {
  if (collider) collider->SetEnabled(!toggle);
  if (!body) return;
  body->SetKinematic(!toggle);
  body->SetUseGravity(toggle);
}

Surface* Pawn::GetSurfaceComponent(Collider* surfaceCollider) {
  return surfaceCollider ? Surface::Of(*surfaceCollider) : nullptr;
}

// --- collision detection

void Pawn::CollisionDetection(float dt) {
  // Reads the floor and surface left by the previous step, so it has to run before they are
  // cleared below.
  GroundState(dt);
  if (!raceFinished && driving) {
    localGroundNormal = {0, 1, 0};
    floorObjectFound = false;
    // Nothing moves between the floor ray and the wall rays, so they share one transform sync.
    std::optional<PhysicsWorld::QueryBatch> batch;
    if (PhysicsWorld* world = engine().Get<PhysicsWorld>()) batch.emplace(*world);
    if (currentTrackPiece && currentTrackPiece->physics.platformCollisionDetection) DetectFloor();
    if (currentTrackPiece && currentTrackPiece->physics.wallCollisionDetection) DetectWalls(dt);
  }
  if (grounded) ModeChangesOnGround();
  PawnToPawn();
}

// Works through four cases by grounded and physics mode: on a floor object, on the pipe, in free
// flight, and airborne along the pipe.
void Pawn::GroundState(float dt) {
  // A floor object found over a hole in the pipe, such as a platform, makes the hole passable.
  const bool overHole = currentGroundSegmentType == TrackPieceSegmentType::Hole && !floorObjectFound;
  if (grounded && physicsMode == PhysicsMode::Normal) {
    Surface* surface = groundSurface.get();
    if (!floorObjectFound || !surface) return;
    if (surface->type == Surface::SurfaceType::SpeedBoost) ToggleSpeedBoost(true, true, surface);
    if (surface->type == Surface::SurfaceType::Normal) ToggleSpeedBoost(false, false, nullptr);
    return;
  }
  if (grounded) {
    // For 0.2 s after a boost was switched the lane type is ignored, so a boost is not cancelled
    // the moment the pawn leaves its lane.
    if (driving && Clock() > timeSinceSpeedBoostToggled + 0.2f) {
      const bool on = currentGroundSegmentType == TrackPieceSegmentType::SpeedLane;
      ToggleSpeedBoost(on, on, nullptr);
    }
    if (!overHole) return;
    const bool sideJumps = nextPathNode && nextPathNode->allowSideJumps;
    // Near the bottom a hole swallows the pawn, and so does sliding down the lower half where side
    // jumps are allowed. High up and slow it drops off; otherwise it flies on along the wall.
    if (localSideRampPosition.y < 4 || (SlidingDownwards() && pathLocalPosition.y < 16 && sideJumps)) {
      Death(worldSpaceVelocity * dt, DeathType::Fallout, nullptr);
    } else if (pathLocalPosition.y > 24 && std::fabs(velocity.x) < 15) {
      LeaveGround(PhysicsMode::Normal);
      // Above mid height a growing distance along the section leads back towards the centre, so
      // the sign flips when the value becomes a true sideways speed.
      velocity.x = -velocity.x;
    } else {
      Jump(0, PhysicsMode::HalfPipe);
    }
    return;
  }
  if (physicsMode == PhysicsMode::Normal) {
    // Requires falling as well as being below the floor, or a jump would end in the step it
    // starts.
    if (pathLocalPosition.y < pathLocalFloorPosition.y && velocity.y < 0)
      Land(floorObjectFound ? PhysicsMode::Normal : PhysicsMode::HalfPipe);
    return;
  }
  // The lower half can kill a pawn sliding back into a hole, while in the upper half a hole merely
  // delays the landing.
  if (pathLocalPosition.y < 16) {
    if (!overHole)
      Land(PhysicsMode::HalfPipe);
    else if (SlidingDownwards())
      Death(worldSpaceVelocity * dt, DeathType::Fallout, nullptr);
    return;
  }
  if (currentGroundSegmentType != TrackPieceSegmentType::Hole) Land(PhysicsMode::HalfPipe);
}

LayerMask Pawn::GroundLayers() {
  GameLogic* logic = The::gameLogic.get();
  return logic ? logic->groundLayers : PhysicsLayers::ALL;
}

void Pawn::DetectFloor() {
  PhysicsWorld* world = engine().Get<PhysicsWorld>();
  if (!world || !pathSpace) return;
  const glm::quat pathRotation = pathSpace->rotation();
  // Starts four units above the pawn, so a floor that is level with it or slightly higher is still
  // met from above.
  const glm::vec3 origin = pathSpace->position() + pathRotation * (pathLocalPosition + glm::vec3(0, 4, 0));
  const auto hit = FloorHit(*world, origin, pathRotation * glm::vec3(0, -1, 0));
  if (!hit) return;
  Surface* surface = GetSurfaceComponent(hit->collider);
  if (!surface) return;
  // Recorded even for a surface that cannot serve as a floor, before the checks below return.
  groundSurface.Reset(surface);
  if (!surface->useAsFloor || !surface->isGround) return;
  if (surface->isJumpRamp) {
    // The ramp is remembered after the pawn has left it. ModeChangesOnGround notices that the
    // surface below is no longer the ramp's and launches the jump.
    currentRampSurface.Reset(surface);
    currentRamp.Reset(surface->jumpRamp);
  }
  floorObject.Reset(surface);
  floorObjectFound = true;
  floorWorldPoint = hit->point;
  floorLocalPoint = pathSpace->InverseTransformPoint(hit->point);
  localGroundNormal = pathSpace->InverseTransformDirection(hit->normal);
}

std::optional<RaycastHit> Pawn::FloorHit(PhysicsWorld& world, const glm::vec3& origin,
                                         const glm::vec3& down) const {
  // The ray starts above the pawn and passes through its own sensing collider (and maybe another
  // pawn's): it looks past pawns for the floor below.
  QueryIgnore pawns;
  pawns.collider = collider;
  // A pawn's body sits on the collider's object or above it, so one walk up finds any pawn.
  pawns.skip = [](const Collider& hit) { return CarriedByAPawn(hit.gameObject()); };
  return world.Raycast(origin, down, GROUND_RAY_LENGTH, GroundLayers(), QueryTriggers::Ignore, pawns);
}

void Pawn::DetectWalls(float dt) {
  PhysicsWorld* world = engine().Get<PhysicsWorld>();
  if (!world || !pathSpace || wallHitRayCount <= 0) return;
  // Raised two units along the pawn's own up axis, so the rays pass above the surface it rides on.
  const glm::vec3 origin = transform().position() + transform().up() * 2.0f;
  const glm::quat fan = pathSpace->rotation() * math::Euler(pitch, 0, roll);
  // The rays start at (or inside) the pawn's own sensing collider, which is never a wall.
  QueryIgnore self;
  self.collider = collider;
  // The fan's turns depend only on the ray count: they are worked out once per count.
  static std::vector<glm::quat> turns;
  if (turns.size() != static_cast<std::size_t>(wallHitRayCount)) {
    turns.clear();
    for (int i = 0; i < wallHitRayCount; ++i) {
      // Five rays point to -90, -45, 0, 45 and 90 degrees. A single ray is handled apart because
      // the formula would divide by zero.
      const float angle = wallHitRayCount == 1 ? -90.0f : -90.0f + 180.0f * i / (wallHitRayCount - 1);
      turns.push_back(math::Euler(0, angle, 0));
    }
  }
  // A static buffer saves an allocation per step, but all pawns share it, so their steps must not
  // run in parallel.
  static std::vector<glm::vec3> directions;
  directions.clear();
  for (const glm::quat& turn : turns)
    directions.push_back(fan * turn * math::FORWARD);
  std::vector<std::optional<RaycastHit>> hits;
  world->RaycastEach(origin, directions, 2, GroundLayers(), QueryTriggers::Ignore, self, hits);
  // A normal with y below 0.5 belongs to a slope steeper than 60 degrees; gentler surfaces are not
  // walls. Several rays may hit the same surface, and each calls HitWall.
  for (const std::optional<RaycastHit>& hit : hits)
    if (hit && hit->normal.y < 0.5f) HitWall(*hit, dt);
}

void Pawn::HitWall(const RaycastHit& hit, float dt) {
  Surface* surface = GetSurfaceComponent(hit.collider);
  if (!surface || dynamic_cast<Liquid*>(surface) || !surface->wallCollisions) return;
  Prop* prop = surface->gameObject().GetComponent<Prop>();
  if (!prop) return;
  // Takes the world normal into the pawn's frame and then undoes the heading, since velocity is
  // measured along the track and not along the pawn's nose.
  const glm::vec3 n = math::Euler(0, direction, 0) * (glm::inverse(transform().rotation()) * hit.normal);
  RigidBody* propBody = prop->body;
  // Props without a movable body, and those marked as blockers, stop the pawn; the others are
  // knocked away further down.
  const bool solid = !propBody || propBody->isKinematic() || prop->pawnBlocker;
  if (solid) {
    OnPropCollisionStay(*prop, hit);
    if (IsScenePlayer() && prop->broken) ReportBrokenChunk();
    // Read after OnPropCollisionStay, so a prop broken by that call already counts in this hit.
    bool pushed = prop->broken;
    if (prop->pawnBlocker && propBody && !propBody->isKinematic()) {
      propBody->AddForceAtPosition(worldSpaceVelocity * 200.0f, hit.point + transform().up() * 0.5f);
      if (prop->skin) prop->skin->Impact();
      pushed = true;
    }
    const glm::vec3 v = velocity;
    // Removes the part of the velocity going into the wall, then adds 5 outwards. Head-on at z
    // speed 40 the slide leaves 0 and the result is -5; if the prop was pushed or broken, another
    // 30 comes off, giving -35.
    const glm::vec3 slid = v - n * glm::dot(n, v);
    velocity.x = slid.x + 5 * n.x;
    velocity.z = slid.z + 5 * n.z - (pushed ? 0.75f * v.z : 0.0f);
    if (auto* obstacle = dynamic_cast<Obstacle*>(surface)) {
      // The scale's sign turns the sideways bounce round for a mirrored obstacle.
      velocity.x += obstacle->addedBounceVelocity.x * obstacle->transform().lossyScale().x;
      velocity.z += obstacle->addedBounceVelocity.z;
    }
    return;
  }
  // A knocked prop is left alone for half a second; otherwise further rays and steps would
  // relaunch it during the same contact.
  if (Clock() <= prop->timeSinceHitByPawn + 0.5f) return;
  const glm::vec3 away = hit.point - transform().position();
  const glm::vec3 awayUnit = glm::length(away) > 0 ? glm::normalize(away) : glm::vec3(0);
  // Drawn into locals first, because C++ does not fix the order in which the operands of a sum are
  // evaluated and the sequence of random draws would depend on it.
  const float r1 = Random::Range(10.0f, 20.0f);
  const float r2 = Random::Range(2.0f, 4.0f);
  propBody->SetVelocity(worldSpaceVelocity + 3.0f * awayUnit + glm::vec3(0, r1, 0) +
                        r2 * RandomUnitDirection());
  const float r3 = Random::Range(10.0f, 15.0f);
  propBody->SetAngularVelocity(r3 * RandomUnitDirection());
  if (prop->skin) prop->skin->Impact();
  velocity += n * 40.0f * dt;
  prop->timeSinceHitByPawn = Clock();
}

void Pawn::ReportBrokenChunk() {
  const TrackPieceContent* content = currentTrackPiece ? currentTrackPiece->trackPieceContent : nullptr;
  const std::string name = content ? content->gameObject().name() : std::string();
  GameServices& services = GameServices::Current();
  services.ReportTrackChunkStarted(name, 1);
  services.ReportTrackChunkFailed(name, 1);
  services.ReportTrackChunkCompleted(name, 1);
}

glm::vec3 Pawn::RandomUnitDirection() {
  // A random point inside the unit sphere, normalised.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const glm::vec3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    const float length = glm::length(p);
    // Points outside the sphere are rejected, as normalising them would favour the cube's corners;
    // about half of the draws pass. Tiny lengths are refused to avoid dividing by almost zero.
    // After sixteen misses the answer is straight up.
    if (length > 1e-4f && length <= 1) return p / length;
  }
  return {0, 1, 0};
}

void Pawn::ModeChangesOnGround() {
  if (floorObjectFound) {
    if (physicsMode == PhysicsMode::Normal) {
      if (currentRamp && currentRampSurface != groundSurface) JumpFromRamp();
    } else if (pathLocalPosition.y <= 16) {
      SwitchPhysicsMode(PhysicsMode::Normal);
    }
    return;
  }
  if (physicsMode != PhysicsMode::Normal) return;
  // The floor object has ended. With the pawn at height 3 and the pipe at 0 it jumps off the ramp
  // or falls; at 0.3 the gap is small enough to roll straight onto the pipe.
  if (localSideRampPosition.y < pathLocalPosition.y - 0.5f) {
    if (currentRamp)
      JumpFromRamp();
    else
      LeaveGround(PhysicsMode::Normal);
    return;
  }
  SwitchPhysicsMode(PhysicsMode::HalfPipe);
}

void Pawn::PawnToPawn() {
  if (!currentTrackPiece) return;
  // A copy: the reactions may move pawns between pieces.
  const std::vector<Pawn*> others = currentTrackPiece->pawns;
  for (Pawn* other : others) {
    if (other == this || other->dead || !other->gameObject().activeInHierarchy()) continue;
    if (glm::distance(position, other->position) >= RADIUS) continue;
    OnPawnCollisionStay(*other);
    // Both sides react, this pawn first. The other then finds the pair already RADIUS apart on the
    // ground plane, so the base reaction leaves its place unchanged and adds velocity in the
    // opposite direction.
    other->OnPawnCollisionStay(*this);
  }
}

void Pawn::OnPawnCollisionStay(Pawn& other) {
  // Taken before the positions change: the velocity gained equals the offset at contact, not the
  // corrected one. Height is left out, so pawns are parted only along the ground.
  glm::vec3 d = position - other.position;
  d.y = 0;
  const float length = glm::length(d);
  // Two pawns on exactly the same spot have no direction between them: part them sideways.
  const glm::vec3 unit = length > 0 ? d / length : glm::vec3(1, 0, 0);
  position.x = other.position.x + RADIUS * unit.x;
  position.z = other.position.z + RADIUS * unit.z;
  velocity.x += d.x;
  velocity.z += d.z;
}

void Pawn::OnPropCollisionStay(Prop& /*prop*/, const RaycastHit& /*hit*/) {}

// --- pawn physics

void Pawn::PawnPhysics(float dt) {
  PhysicsWorld* world = engine().Get<PhysicsWorld>();
  // Negative for downward gravity; the signs below rely on that.
  const float g = world ? world->gravity().y : PhysicsWorld::DEFAULT_GRAVITY.y;
  if (grounded) {
    velocity.y = 0;
    if (physicsMode == PhysicsMode::HalfPipe) {
      pathLocalRotation = PawnGeometry::Nlerp(pathLocalRotation, localSideRampRotation, 20 * dt);
      pathLocalPosition = localSideRampPosition;
      const float f = pathSpace ? pathSpace->forward().y : 0.0f;
      // Goes by steepness alone, so it is also true uphill. The sign of f then decides: at f =
      // -0.2 and a 0.02 s step the pawn gains 0.08, at +0.2 it loses as much.
      movingDownhill = std::fabs(f) > 0.1f;
      if (movingDownhill && !accelerating) velocity.z += -20 * f * dt;
      roll = math::LerpAngle(roll, RollOf(pathLocalRotation), 32 * dt);
      // Near the top of the pipe a pawn slower than 4 can no longer hold on and drops into free
      // flight.
      if (pathLocalPosition.y > 24 && glm::length(velocity) < 4) LeaveGround(PhysicsMode::Normal);
    } else {
      pathLocalRotation = glm::quat(1, 0, 0, 0);
      roll = math::LerpAngle(roll, 0, 32 * dt);
      pathLocalPosition.x = position.x;
      pathLocalPosition.y = position.y = pathLocalFloorPosition.y;
    }
  } else if (physicsMode == PhysicsMode::HalfPipe) {
    pathLocalRotation = PawnGeometry::Nlerp(pathLocalRotation, localSideRampRotation, 10 * dt);
    pathLocalPosition = localSideRampPosition;
    const bool right = position.x > 0;
    const bool movingAway = right ? velocity.x > 0 : velocity.x < 0;
    // Gravity acts along the section and always towards the centre: g is negative, so it lowers x
    // on the right and raises it on the left. Outward motion is damped in addition.
    velocity.x += right ? g * dt : -g * dt;
    if (movingAway) velocity.x -= 2.5f * velocity.x * dt;
    roll = math::LerpAngle(roll, RollOf(pathLocalRotation), 5 * dt);
  } else {
    velocity.y += g * dt;
    pathLocalRotation = glm::quat(1, 0, 0, 0);
    roll = math::LerpAngle(roll, 0, 5 * dt);
    pathLocalPosition = {position.x, position.y, 0};
  }
  // Comes last, so the section point worked out here becomes pathLocalPosition in the next step.
  CrossSection();
}

void Pawn::CrossSection() {
  const float x = position.x;
  const float s = PawnGeometry::Sign(x);
  if (physicsMode == PhysicsMode::Normal) {
    localSideRampRotation = glm::quat(1, 0, 0, 0);
    localSideRampPosition = {x, GetHeightOnSideRampAt(x), 0};
    // Normal mode has no wall to climb, so the pawn is held within 21.8 of the centre and loses
    // its sideways speed there.
    if (std::fabs(x) > 21.8f) {
      position.x = s * 21.8f;
      velocity.x = 0;
    }
    return;
  }
  const TrackPieceSkin* skin = SkinOf(currentTrackPiece);
  // A piece without a skin has solid floor and wall lanes and an open roof.
  const PawnGeometry::SegmentLayout floor =
      skin ? skin->floorSegmentTypes : TrackPieceContent::AllLanes(TrackPieceSegmentType::Normal);
  const PawnGeometry::SegmentLayout roof =
      skin ? skin->roofSegmentTypes : TrackPieceContent::AllLanes(TrackPieceSegmentType::Hole);
  if (std::fabs(x) <= SIDE_RAMP_START) {
    currentGroundSegmentType = floor[2];
    localSideRampRotation = glm::quat(1, 0, 0, 0);
    localSideRampPosition = {x, 0, 0};
    return;
  }
  const SideRampValues side = GetAngledSideRampValuesAt(std::fabs(x));
  const float t = sideRampYT;
  if (t >= 1) {
    currentGroundSegmentType = roof[2];
    // Over the roof the sideways place runs backwards: at the top of the wall it equals the ramp's
    // start and shrinks by one for each further unit of x.
    float localX = s * SIDE_RAMP_START - (x - s * RAMP_START_TO_TOP_DISTANCE);
    localSideRampRotation = math::Euler(0, 0, 180);
    // Past the middle of the roof both signs are turned, so the pawn counts as being on the other
    // side. Its velocity stays as it is and now leads down the far wall.
    const bool crossed = (velocity.x < 0 && x < 0 && localX > 0) || (velocity.x > 0 && x > 0 && localX < 0);
    if (crossed) {
      localX = -localX;
      position.x = -position.x;
    }
    localSideRampPosition = {localX, side.point.y, 0};
    return;
  }
  currentGroundSegmentType = PawnGeometry::SegmentAt(floor, roof, x, t);
  // A grounded pawn reaching a hole in the wall's upper half flies on if the node ahead allows
  // side jumps; otherwise it is turned back towards the centre at speed 5.
  if (currentGroundSegmentType == TrackPieceSegmentType::Hole && t > 0.5f && grounded) {
    if (nextPathNode && nextPathNode->allowSideJumps)
      Jump(glm::length(velocity), PhysicsMode::HalfPipe);
    else
      velocity.x = x > 0 ? -5.0f : 5.0f;
  }
  localSideRampPosition = {side.point.x, side.point.y, 0};
  localSideRampRotation = math::Euler(0, 0, 180 - s * side.angle);
}

// --- triggers

void Pawn::OnTriggerEnter(Collider& other) {
  if (auto* liquid = dynamic_cast<Liquid*>(GetSurfaceComponent(&other))) EnterLiquid(liquid);
}

void Pawn::OnTriggerExit(Collider& other) {
  auto* liquid = dynamic_cast<Liquid*>(GetSurfaceComponent(&other));
  // Leaving a liquid other than the one currently held changes nothing, which matters when two
  // volumes overlap.
  if (liquid && liquid == liquidSurface.get()) LeaveLiquid();
}

// --- helpers

void Pawn::FireOnRiders(int triggerHash) {
  for (CharSkin* rider : charSkins)
    if (rider && rider->animator) rider->animator->SetTrigger(triggerHash);
}

void Pawn::SetBoolOnRiders(int boolHash, bool value) {
  for (CharSkin* rider : charSkins)
    if (rider && rider->animator) rider->animator->SetBool(boolHash, value);
}

bool Pawn::InGameplay() const {
  GameLogic* logic = The::gameLogic.get();
  return logic && logic->CurrentGameState() == GameLogic::GameState::Gameplay;
}

bool Pawn::InMainMenu() const {
  GameLogic* logic = The::gameLogic.get();
  return logic && logic->CurrentGameState() == GameLogic::GameState::MainMenu;
}

float Pawn::Clock() const {
  return Time::time();
}

bool Pawn::IsScenePlayer() const {
  // The registry slot is typed by the subclass; compare life tokens instead of pointers.
  const auto player = The::player.watch().lock();
  // With no player registered the token is empty and the answer is false.
  return player && player == const_cast<Pawn*>(this)->lifetime().Watch().lock();
}

}  // namespace zeno
