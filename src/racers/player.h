#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>

#include "platform/physics/collision_listener.h"
#include "platform/random/random.h"
#include "racers/pawn.h"
#include "save/save_currency_type.h"
#include "save/save_settings_targets.h"

namespace zeno {

class Template;
class Transform;

// The pawn the user drives with one finger: while the finger is down it accelerates and steers by
// horizontal finger movement, holding it in the air flips the vehicle for coins. It also owns the
// landing boost, the currency streaks shown in the HUD, the culling of far track pieces, revealing
// hidden opponents and what happens at its death and at the finish. One per scene (The::player).
class Player : public Pawn, public CollisionListener, public PlayerSettingsTarget {
 public:
  static constexpr float SENSITIVITY = 5000;
  static const int GRAB_THROW_TRIGGER;

  // Finger movement in screen widths is scaled by this (per second of physics step) before the gain.
  static constexpr float TOUCH_DELTA_SCALE = 400;
  static constexpr float STEER_RELAX = 8;
  static constexpr float AXIS_DEAD_ZONE = 0.1f;
  static constexpr float DEBUG_JUMP_POWER = 35;
  static constexpr float TRICK_PREVIEW_JUMP_POWER = 40;
  static constexpr float REVERSE_DAMPING = 7;
  static constexpr float FLIP_SPEED_NORMAL = 420;
  static constexpr float FLIP_SPEED_HALF_PIPE = 600;
  static constexpr float LANDING_BOOST_INTERVAL = 2;
  static constexpr float LANDING_BOOST_MIN_SPEED = 2;
  static constexpr float COAST_DELAY = 0.5f;
  static constexpr float COAST_DAMPING = 0.5f;
  static constexpr float SKID_LATERAL_SPEED = 40;
  static constexpr float STREAK_TIME = 0.3f;
  static constexpr float PROP_SOUND_INTERVAL = 0.1f;
  static constexpr float PROP_BREAK_SPEED = 35;
  static constexpr int DEBRIS_LAYER = 11;

  // Currency gains summed for one HUD effect.
  class CurrencyStreak {
   public:
    CurrencyStreak() = default;
    CurrencyStreak(float newTimer, double newAmount, CurrencyType newType)
        : timer(newTimer), amount(newAmount), currencyType(newType) {}
    float timer = 0;
    double amount = 0;
    CurrencyType currencyType = CurrencyType::Coins;
  };

  // --- designer-set
  GameObject* characterUpgradeEffect = nullptr;

  // --- state
  Ref<GameObject> victoryParticles;
  bool autoThrottle = false;
  bool grabbedOnFinish = false;
  bool trickPreview = false;
  int trickPreviewId = 0;
  int trickPreviewPostureId = 0;
  float steerSensitivity = 1;
  const Template* currentEmote = nullptr;
  bool comboModeEnabled = false;
  int comboAmount = 0;
  float timeSinceLandingBoost = 0;
  float timeSinceCollisionWithProp = 0;
  float timeSinceStoppedAccelerating = 0;
  bool touching = false;
  glm::vec3 touchPos{0};
  glm::vec3 oldTouchPos{0};
  glm::vec3 touchDelta{0};
  bool gameplayControls = false;
  float groundSoundT = 0;
  float drawDistance = 350;
  const Template* currentTrick = nullptr;
  glm::vec3 vehicleTransformPos{0};
  std::map<CurrencyType, CurrencyStreak> currencyStreakDictionary;
  // The vehicle's acceleration effects and booster ring are playing.
  bool accelerationEffectsPlaying = false;
  bool boosterRoundPlaying = false;
  bool speedParticlesPlaying = false;
  // This race's tally for the race summary: flips paid, deaths, and the game-clock start and finish.
  int raceFlips = 0;
  int deaths = 0;
  float raceStartTime = 0;
  float raceFinishTime = 0;

  ~Player() override;

  // --- race flow
  void StartGame();
  void StartRacing() override;
  void ControlsInput();
  void Controls(float dt);
  void StopAccelerating() override;
  void StartBoost();
  void BoostForward(float boostPower) override;

  // --- flips, tricks, currency
  void AddCombo(int amount);
  void CollectCoins(int amount);
  void BonusCounterUpdate(float addAmount);
  void JumpTrickPreview();
  void PlayTrick();
  void ResetTrick();
  void SetEmote(const std::string& emoteName);
  void AddCurrency(CurrencyType currencyType, float amount) override;
  void AddCurrencyAfterTime(CurrencyType currencyType, float amount, float time);
  void UpdateCurrencyStreaks(float dt);
  // The coins a flip pays with the current combo.
  int FlipReward() const;

  // --- track and opponents
  void CullTrackpieces();
  Pawn* GetNearestThrowTarget();
  void GrabThrowObject(Pawn& throwObject);

  // --- overridden pawn behaviour
  void UpdateGraphics(float dt) override;
  void SetCurrentTrackPiece(TrackPiece* piece) override;
  void LimitVelocity(float dt) override;
  void RespawnReappear() override;
  void Death(glm::vec3 ragdollVelocity, DeathType type, Pawn* killerPawn) override;
  void Land(PhysicsMode newPhysicsMode) override;
  void LeaveGround(PhysicsMode newPhysicsMode) override;
  void EnterLiquid(Liquid* liquid) override;
  void LeaveLiquid() override;
  void LandingFeedback(const glm::vec3& point, const glm::quat& rotation, bool useAnimation) override;
  void RemoveWeapon() override;
  void SetSkin(const Template* vehicleTemplate) override;
  void ToggleRewardObject(bool toggle) override;
  void CrossFinishline() override;
  void Win() override;
  void OnPathNodeEnter(PathNode& node) override;
  void OnPawnCollisionStay(Pawn& other) override;
  void OnPropCollisionStay(Prop& prop, const RaycastHit& hit) override;
  void EnableSpeedBoost(Surface* surface, bool enableGroundSpeedBoost) override;
  void DisableSpeedBoost() override;
  float GetBaseAcceleration() override;
  float GetBaseMaxSpeed() override;

  // --- settings
  void SetAutoThrottle(bool enabled) override { autoThrottle = enabled; }
  void SetSteerSensitivity(float sensitivity) override { steerSensitivity = sensitivity; }

  // A solid contact of the player's collider (debris on layer DEBRIS_LAYER is knocked away).
  void OnCollisionEnter(const Collision& collision) override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void RevealHiddenOpponents();
  void GroundedFlipRelax(float dt);
  void AirFlips(float dt);
  void HalfPipeAirSteering(float dt);
  void ApplyFlipAngle();
  void LimitFinished(float dt);
  bool FlipsAllowed() const;
  bool InState(int state) const;
  bool OnBonusLevel() const;
  Transform* FlipPivot() const;
  void SetRidersTrickId(int trickId);
  // Where the trail hangs and whether the speed lines show: only seen in drawn frames.
  void UpdateTrailAndSpeedParticles();
  Task AddCurrencyAfterTimeSequence(CurrencyType currencyType, float amount, float time);
  Task FinishThrowWindow();
  Task BonusFinishLine();

  bool spacePressed_ = false;
  bool vehicleSnapped_ = false;
  SequenceId grabThrowSequence_ = 0;
  RandomStream debrisRandom_{0xDEB815u};
};

}  // namespace zeno
