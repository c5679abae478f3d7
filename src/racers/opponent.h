#pragma once

#include <string>

#include "racers/pawn.h"

namespace zeno {

class Obstacle;
class OpponentLabel;
class Template;

// The computer-driven racer. It always accelerates, steers to a random lane offset drawn anew at
// every path node, swerves hard around obstacles that declare an avoidance zone and keeps off the
// pipe's upper walls. Its pace is its acceleration (the player's skill, falling off along the track)
// against a forward drag drawn for its place, lowest for the leader. Far from the player it runs in
// cheap mode. Opponents never collect pick-ups: only the player's trigger hook does.
class Opponent : public Pawn {
 public:
  enum class OpponentType { Normal = 0, Leader = 1, Boss = 2 };

  static constexpr float MIN_CANVAS_DISTANCE = 32;
  static constexpr float MAX_CANVAS_DISTANCE = 64;
  // Full simulation only from this far behind the player to CHEAP_AHEAD ahead of it.
  static constexpr float CHEAP_BEHIND = 20;
  static constexpr float CHEAP_AHEAD = 300;
  static constexpr float LANE_ANGLE = 20;
  static constexpr float SWERVE_ANGLE = 60;
  // Beyond this lateral distance the opponent heads back towards the bottom of the pipe.
  static constexpr float CENTER_STEER_X = 20;
  static constexpr float DAMPING_RAMP_TIME = 5;
  static constexpr float BRUH_GRAB_REWARD_DELAY = 0.5f;

  // --- designer-set
  // Written by designers, read by no code.
  OpponentType type = OpponentType::Normal;
  bool displayText = true;
  // The floating place and name label (its own object, faced to the camera).
  OpponentLabel* racePlaceCanvas = nullptr;

  // --- state
  float randomDirection = 0;
  bool obstacleInTheWay = false;
  float zDamping = 1;
  bool killedByPlayer = false;

  // --- new overridable operations
  virtual void DeathByPlayer();
  virtual void DriverAI(float dt);
  virtual void SetSkinGraphics();
  virtual void SetZDamping(bool setWithLerp);

  void AvoidObstacles();
  void AvoidObstacle(Obstacle& obstacle);
  // A random entry of the registry's team colours other than the player's; null when there is none.
  static const Template* RandomOpponentTeamSkin();
  // A random name from the registry's user names, now and then with a number after it; a fixed
  // name without a registry.
  static std::string GenerateRandomPawnName();

  // --- overridden pawn behaviour
  void GotoNextPathNode() override;
  void LimitVelocity(float dt) override;
  void Death(glm::vec3 ragdollVelocity, DeathType kind, Pawn* killerPawn) override;
  void LandingFeedback(const glm::vec3& point, const glm::quat& rotation, bool useAnimation) override;
  void CrossFinishline() override;
  void SetRacePosition(int newPos, bool force) override;
  void SetPawnName(const std::string& newName) override;
  float GetBaseAcceleration() override;
  // An opponent stopped after the finish stands like a post: the pawn that runs into it is moved
  // off, and it takes no push (it no longer steps, so a push would stay in its velocity for ever).
  void OnPawnCollisionStay(Pawn& other) override;

  // The acceleration of an opponent at track distance z on a track whose last node is at `last`.
  static float BaseAcceleration(float playerSkill, float minSpeedDistanceModifier, float z, float last);
  // Whether an opponent at `z` runs cheap against a player at `playerZ`.
  static bool ShouldRunCheap(float z, float playerZ, bool finished);
  // The heading with no obstacle in the way: back towards the centre high on the side, else the lane.
  static float FreeDirection(float x, float laneDirection);
  // The label's opacity at a camera distance: opaque at 32 and closer, gone at 64.
  static float LabelAlpha(float cameraDistance);

  bool dampingRamping() const { return dampingSequence_ != 0; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  // The label, every frame.
  void OnFrame() override;

 private:
  void UpdateLabel();
  Task DampingSequence(float target);

  SequenceId dampingSequence_ = 0;
};

}  // namespace zeno
