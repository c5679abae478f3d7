#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "registry/track_piece_segment_type.h"
#include "save/save_currency_type.h"

namespace zeno {

class CharSkin;
class Collider;
class GameObject;
class JumpRamp;
class Liquid;
class MeshRenderer;
class PathNode;
class PhysicsWorld;
class PawnEffects;
class PawnSkin;
class PowerUp;
class Prop;
class RigidBody;
class Surface;
class Template;
class TrackPiece;
class Transform;

// One racer: a vehicle carrying riders, driven kinematically in track coordinates (lateral,
// vertical, distance along the track) and placed onto the track's path every physics step. The
// physics world only answers the floor and wall rays, reports triggers and moves the body while the
// pawn is dead. Player, Opponent, Boss and TreasureBoss derive from it and override the virtual
// operations; their own physics step calls Pawn::OnPhysicsStep first, then their driving, then
// LimitVelocity.
//
// Pawns step in the engine's component order, which is their creation order: the track spawns the
// player first, then the visible opponents, then the hidden ones. The pawn-to-pawn push moves both
// pawns of a pair at once, so that order is part of the race's result and must stay fixed.
class Pawn : public Component {
 public:
  enum class PhysicsMode { Normal = 1, HalfPipe = 2 };
  enum class DeathType { None = 0, Explosion = 1, BruhGrab = 2, Fallout = 3, WallSplat = 4 };

  static constexpr float BASE_ACCELERATION = 100;
  static constexpr float MAX_TURN_ANGLE = 60;
  static constexpr float SIDE_RAMP_START = 6.8f;
  static constexpr float SIDE_RAMP_RADIUS = 16;
  static constexpr float SIDE_RAMP_DIAMETER = 32;
  static constexpr float RADIUS = 2;
  static constexpr float RAMP_START_TO_TOP_DISTANCE = 57.06548309326172f;
  static constexpr float GROUND_RAY_LENGTH = 50;

  // Rider animation parameters, hashed once for the class.
  static const int ENABLE_TRIGGER;
  static const int DISABLE_TRIGGER;
  static const int POSTURE_ID;
  static const int TRICK_ID;
  static const int TURN_AMOUNT_FLOAT;
  static const int CYCLE_OFFSET_FLOAT;
  static const int SPEEDZ_FLOAT;
  static const int ATTACK_LEFT_TRIGGER;
  static const int ATTACK_RIGHT_TRIGGER;
  static const int FLAILING_BOOL;
  static const int LOSE_TRIGGER;
  static const int LANDING_TRIGGER;
  static const int LANDING_ON_FEET_TRIGGER;
  static const int RESET_TRIGGER;
  static const int WIN_TRIGGER;
  static const int EMOTE_ID_INTEGER;
  static const int FLIPPING_BOOL;
  static const int START_MOVING_TRIGGER;

  // The point of the pipe's cross-section at an unrolled lateral coordinate and the surface's
  // angle there (GetAngledSideRampValuesAt).
  struct SideRampValues {
    glm::vec2 point{0};
    float angle = 0;
  };

  // --- designer-set references and tunables
  RigidBody* body = nullptr;
  Collider* collider = nullptr;
  float accelerationSpeed = 1;
  int wallHitRayCount = 7;
  Transform* infoPoint = nullptr;
  Transform* graphicsPivot = nullptr;
  Transform* graphicsHolder = nullptr;
  PawnEffects* effects = nullptr;

  // --- track coordinates
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  bool grounded = false;
  PhysicsMode physicsMode = PhysicsMode::HalfPipe;
  TrackPieceSegmentType currentGroundSegmentType = TrackPieceSegmentType::Normal;

  // --- steering and state flags
  float direction = 0;
  float directionTarget = 0;
  float turnAmount = 0;
  bool accelerating = false;
  bool skidding = false;
  bool driving = false;
  bool charsAttached = false;
  bool dead = false;
  bool flipping = false;
  bool inLiquid = false;
  bool speedBoost = false;
  bool groundSpeedBoost = false;
  bool raceFinished = false;
  bool beingGrabbed = false;
  float addedDownhillMaxSpeed = 0;
  float addedTempMaxSpeed = 0;
  bool isStatic = false;

  // --- path space
  glm::vec3 pathLocalPosition{0};
  glm::quat pathLocalRotation{1, 0, 0, 0};
  glm::vec3 pathLocalFloorPosition{0};
  Transform* pathSpace = nullptr;
  glm::vec3 localSideRampPosition{0};
  glm::quat localSideRampRotation{1, 0, 0, 0};
  TrackPiece* previousTrackPiece = nullptr;
  TrackPiece* currentTrackPiece = nullptr;
  TrackPiece* nextTrackPiece = nullptr;
  PathNode* previousPathNode = nullptr;
  PathNode* nextPathNode = nullptr;

  // --- race
  float raceProgress = 0;
  int racePosition = 0;
  float coins = 0;
  float gems = 0;
  // The colour skin: a team colour template whose material the riders are drawn in.
  const Template* teamSkin = nullptr;
  PawnSkin* vehicleSkin = nullptr;
  std::vector<CharSkin*> charSkins;
  GameObject* rewardObject = nullptr;
  std::string pawnName;
  PowerUp* powerUp = nullptr;
  bool powerUpActive = false;

  // --- ground detection
  bool floorObjectFound = false;
  Ref<Surface> floorObject;
  bool fallenFromFloorObject = false;
  glm::vec3 worldSpaceVelocity{0};
  glm::vec3 localVelocity{0};
  float baseMaxSpeed = 0;
  float roll = 0;
  float pitch = 0;
  float lean = 0;
  math::Curve smoothCurve = math::Curve::EaseInOut(0, 0, 1, 1);

  // --- flips (driven by the player; reset on landing)
  int flipCount = 0;
  float flipRot = 0;
  float flipRotSpeed = 0;
  float nextFlipGoal = 0;
  glm::vec3 flipRotVec{0};

  glm::vec3 localGroundNormal{0, 1, 0};
  glm::vec3 floorLocalPoint{0};
  glm::vec3 floorWorldPoint{0};
  bool grabThrowing = false;
  DeathType deathType = DeathType::None;
  float sideRampYT = 0;

  // --- game-clock time stamps
  float timeSinceGrounded = 0;
  float timeSinceAttack = 0;
  float timeSinceSpeedBoostToggled = 0;
  float timeSinceJump = 0;
  float timeSinceGfxStartedMoving = 0;

  bool cheapMode = false;
  bool movingDownhill = false;
  bool jump = false;
  float animationTurnAmount = 0;
  Ref<Liquid> liquidSurface;
  Ref<Surface> groundSurface;
  Ref<JumpRamp> currentRamp;
  Ref<Surface> currentRampSurface;

  // --- overridable operations
  // What shows the pawn's state (rider animation values, the info point, sounds), every frame;
  // it never changes the race.
  virtual void UpdateGraphics(float dt);
  virtual void GotoNextPathNode();
  virtual void GotoPreviousPathNode();
  virtual void SetCurrentTrackPiece(TrackPiece* piece);
  virtual void StartRacing();
  virtual void LimitVelocity(float dt);
  virtual void Accelerate(float dt, float multiplier, bool force);
  virtual void StopAccelerating();
  virtual void BoostForward(float boostPower);
  virtual void Attack(float attackDirection);
  virtual void RespawnReappear();
  virtual void Death(glm::vec3 ragdollVelocity, DeathType type, Pawn* killerPawn);
  virtual void Land(PhysicsMode newPhysicsMode);
  virtual void LeaveGround(PhysicsMode newPhysicsMode);
  virtual void EnterLiquid(Liquid* liquid);
  virtual void LeaveLiquid();
  virtual void LandingFeedback(const glm::vec3& point, const glm::quat& rotation, bool useAnimation);
  virtual void RemoveWeapon();
  // Hands the pawn a carried magnet made from `magnetTemplate`, replacing any power-up it held.
  void SetMagnet(const Template& magnetTemplate);
  // Hands the pawn a weapon set (the sword ring), replacing any power-up it held.
  void SetWeapon(const Template& weaponTemplate);
  // Takes a carried magnet away; a weapon ring stays.
  void RemoveMagnet();
  // The vehicle and the rider are both templates here, so the rider's overload has its own name.
  virtual void SetSkin(const Template* vehicleTemplate);
  virtual void SetCharSkin(const Template* charTemplate);
  // Takes the colour skin and draws every rider, the vehicle and the trail in it; riders made later
  // take it too.
  void SetTeamSkin(const Template* newSkin);
  // Gives each renderer the colour skin's material (InventoryItem.SetTeamSkin); nothing without one.
  static void PaintTeamColour(const std::vector<MeshRenderer*>& renderers, const Template* teamSkin);
  virtual void GenerateRewardObject();
  virtual void ToggleRewardObject(bool toggle);
  virtual void CrossFinishline();
  virtual void Win();
  virtual void OnPathNodeEnter(PathNode& node);
  virtual void OnPawnCollisionStay(Pawn& other);
  virtual void OnPropCollisionStay(Prop& prop, const RaycastHit& hit);
  virtual void EnableSpeedBoost(Surface* surface, bool enableGroundSpeedBoost);
  virtual void DisableSpeedBoost();
  virtual void SetRacePosition(int newPos, bool force);
  virtual void SetPawnName(const std::string& newName);
  virtual float GetBaseAcceleration();
  virtual float GetBaseMaxSpeed();
  virtual void AddCurrency(CurrencyType currencyType, float amount);

  // --- the physics step and its stages
  void UpdatePositions();
  void CollisionDetection(float dt);
  void PawnPhysics(float dt);
  void RefreshRaceProgress();
  void RefreshTransforms();
  // Steering and attitude (direction, pitch, lean) after the pawn is placed, every physics step.
  void UpdateAttitude(float dt);
  void SetPositionOnTrack(const glm::vec3& newPosition);

  // --- pipe geometry
  static float GetHeightOnSideRampAt(float positionX);
  // Also sets sideRampYT.
  SideRampValues GetAngledSideRampValuesAt(float positionX);
  bool SlidingDownwards() const;
  void SwitchPhysicsMode(PhysicsMode newPhysicsMode);
  void Jump(float jumpPower, PhysicsMode newPhysicsMode);
  void JumpFromRamp();
  void ResetFlipping();
  void ToggleCheapMode(bool toggle);
  void ToggleRigidbodyPhysics(bool toggle);
  static Surface* GetSurfaceComponent(Collider* surfaceCollider);

  // --- speed and steering
  float GetMaxSpeed();
  float GetAbsoluteMaxSpeed();
  void StartMoving();
  // Waits `delay` seconds of game time (a sequence of the game-logic object), then StartRacing().
  void StartRacing(float delay);
  void StopRacing();
  void ToggleSpeedBoost(bool toggle, bool enableGroundSpeedBoost, Surface* surface);
  void ToggleSkidding(bool toggle);
  void SnapDirection(float newDir);

  // The landing boost power for a landing after `landedFlipCount` flips: base x (i x (f - 1) + 1),
  // with the factor kept at or above 0 so a remote increase above 1 cannot brake the pawn.
  static float LandingBoostPower(float base, float increase, int landedFlipCount);

  // How far `z` lies along the current path segment, 0 to 1.
  float SegmentFraction(float z) const;
  // The track the pawn races on (length, nodes, path-space holder); see PawnTrack.
  float TrackLength() const;
  // Creation order of pawns, for fixed iteration over them.
  std::uint64_t stepOrder() const { return stepOrder_; }
  // Every live pawn of the engine in creation order (the order they step in).
  static std::vector<Pawn*> AllInStepOrder();
  // Whether `object` or one above it carries a pawn, as GetComponentInParent<Pawn>(true) answers,
  // without a cast per component of every object above: the floor ray asks it of what it hits.
  static bool CarriedByAPawn(const GameObject& object);

  Pawn();
  ~Pawn() override;
  Pawn(const Pawn&) = delete;
  Pawn& operator=(const Pawn&) = delete;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The floor ray and the wall rays (stage 2 of CollisionDetection).
  void DetectFloor();
  std::optional<RaycastHit> FloorHit(PhysicsWorld& world, const glm::vec3& origin,
                                     const glm::vec3& down) const;
  void DetectWalls(float dt);
  void HitWall(const RaycastHit& hit, float dt);
  void ModeChangesOnGround();
  void PawnToPawn();
  void GroundState(float dt);
  void CrossSection();
  void FireOnRiders(int triggerHash);
  void SetBoolOnRiders(int boolHash, bool value);
  bool InGameplay() const;
  bool InMainMenu() const;
  float Clock() const;
  bool IsScenePlayer() const;
  void RefreshCharSkinAnimators();
  void DestroyCharSkins();
  void PaintRider(CharSkin& rider) const;
  static LayerMask GroundLayers();
  static glm::vec3 RandomUnitDirection();
  void ReportBrokenChunk();
  // Marks the pawn dead and starts its comeback (see PawnRaceEvents).
  void Respawn();
  // After the finish: Win for the leader, else Lose.
  void SetFinishAnimations();
  void Lose();
  // Whether anyone sees the pawn: looks that only show (poses, the info point, the trail, wheel
  // spin, labels, particles) are left alone where no frame is drawn.
  bool framesDrawn() const { return framesDrawn_; }

 private:
  static Task StartRacingSequence(Ref<Pawn> pawn, float delay);
  static Task RewardDisableSequence(Ref<GameObject> reward);

  std::uint64_t stepOrder_ = 0;
  // Whether the run's frames are drawn (FrameDrawing), noted when the pawn is made.
  bool framesDrawn_ = false;
  // The piece whose pawns list holds this pawn, watched so a piece destroyed first is not touched.
  Ref<TrackPiece> currentPiece_;
  SequenceId rewardHiding_ = 0;
  // Replaces the carried power-up with a copy of `powerUpTemplate` under the graphics holder.
  void CarryPowerUp(const Template& powerUpTemplate);
  void DropPowerUp();
};

}  // namespace zeno
