#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>

#include "platform/math/mathf.h"
#include "platform/random/random.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"

namespace zeno {

class Camera;
class Pawn;

// The single scene camera. Every physics step it follows the player along the track from behind and
// above, banks with the path a little ahead, widens its field of view with speed, drives the
// screen-space speed lines and publishes its orientation to the shaders. Each game state has its own
// framing, blended in smoothly; other parts shake it, snap its target or swap its framing.
class GameCamera : public Component, public GameCameraView {
 public:
  using GameState = GameLogic::GameState;

  // Surfaces and the camera carry one of these; none of them changes how the camera moves.
  enum class CameraType { Normal = 0, Full360 = 1, Center360 = 2 };

  static constexpr float DEFAULT_FOV = 90;
  static constexpr float BOOST_FOV = 120;
  static const int CAMERA_ROLL_ID;
  static const int CAMERA_PITCH_ID;
  static const int CAMERA_FORWARD_ID;
  static const int CAMERA_UP_ID;

  // A framing: where the camera sits relative to its target and how wide it looks.
  class CameraOrientation {
   public:
    CameraOrientation() = default;
    CameraOrientation(const glm::vec3& newOffset, const glm::vec3& newRotation, float newDistance,
                      float newFieldOfView)
        : offset(newOffset), rotation(newRotation), distance(newDistance), fieldOfView(newFieldOfView) {}
    glm::vec3 offset{0};
    // Euler angles in degrees.
    glm::vec3 rotation{0};
    float distance = 0;
    float fieldOfView = 0;
  };
  using CameraOrientations = std::map<GameState, CameraOrientation>;

  // The speed-lines particle system as the camera drives it.
  class SpeedParticles {
   public:
    bool playing = false;
    float startSizeMultiplier = 1;
    Color startColor{1, 1, 1, 0};
    float trailLifetime = 0;
    float emissionRate = 0;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
  };

  // --- designer-set
  CameraType cameraType = CameraType::Normal;
  CameraOrientations cameraOrientations;
  CameraOrientation bonusLevelFinishOrientation;
  CameraOrientation skinChangeMainMenuOrientation;
  CameraOrientation skinChangeLevelCompleteOrientation;
  math::Curve moveInCurve = math::Curve::EaseInOut(0, 0, 1, 1);
  math::Curve moveOutCurve = math::Curve::EaseInOut(0, 0, 1, 1);
  SpeedParticles speedParticles;
  // The framing of the shop's open tab (asked of ShopCameraView while the shop is open).
  CameraOrientation shopTabOrientation;

  // --- state
  Camera* camera = nullptr;
  glm::vec3 targetPosition{0};
  glm::vec3 localOffset{0, 1, 0};
  glm::quat rotation{1, 0, 0, 0};
  // The framing being blended towards: an entry of cameraOrientations or one of the special ones, so
  // the writes of the race framing change that stored entry.
  CameraOrientation* currentOrientation = nullptr;
  glm::vec3 animationOffset{0};
  glm::quat animationRotation{1, 0, 0, 0};
  bool boostAnimation = false;
  float distance = 0;
  float distanceMultiplier = 1;
  glm::quat targetRotation{1, 0, 0, 0};
  glm::vec3 offset{0};
  glm::vec3 ambientOffset{0};
  glm::vec3 shakeOffset{0};
  glm::vec3 shakeRot{0};
  glm::vec3 playerPosition{0};
  float targetDir = 0;
  float yOffset = 0;
  bool resetYOffset = false;
  float charHeightOffset = 0;
  glm::quat pathRotation{1, 0, 0, 0};
  Color trailClearColor{1, 1, 1, 0};
  // The field of view in degrees, mirrored into the camera component when there is one.
  float fieldOfView = DEFAULT_FOV;

  ~GameCamera() override;

  // The content pack's framings of every state.
  static CameraOrientations DefaultOrientations();
  // How far the player's forward speed is between its base limit and its absolute limit, 0..1; 0
  // when the two limits coincide.
  static float SpeedFactor(Pawn& pawn);

  void GameStateChanged(GameState newState);
  void GameStateSwitched(GameState newState) override { GameStateChanged(newState); }
  glm::vec3 CameraPosition() const override;

  void Shake(float duration, float posPower, float rotPower) override;
  bool shaking() const { return shake_ != 0; }
  // A jump of the target (a race's start): the camera is drawn where it lands, without sliding.
  void SnapTargetPosition(const glm::vec3& pos);
  void StopSpeedParticles() { speedParticles.playing = false; }
  void RefreshCameraPosition();
  void RefreshSpeedParticlePosition();
  void OpenGameTransition();
  void CloseGameTransition();
  void StopGameTransition();

  // One follow update as the physics step runs it.
  void UpdateCamera(float dt);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  GameState State() const;
  void FollowPlayer(Pawn& player, float dt, GameState state);
  void UpdateSpeedLines(float s);
  void BlendTowardsOrientation(float l);
  Task ShakeSequence(float duration, float posPower, float rotPower);
  Task TransitionMovementSequence(glm::vec3 fromOffset, glm::quat fromRotation, glm::vec3 toOffset,
                                  glm::quat toRotation, float duration, float delay, bool moveIn);

  SequenceId shake_ = 0;
  // The shake draws per drawn frame, so it has its own numbers: the race must not depend on the
  // frame rate.
  RandomStream shakeRandom_{0x5a4e};
  SequenceId transition_ = 0;
  // Noted when the camera is made: whether anyone sees this run's frames. Nobody else reads the
  // speed lines it drives or the orientation it gives the shaders, so they are made only where seen.
  bool framesDrawn_ = false;
};

}  // namespace zeno
