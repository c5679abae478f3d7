#pragma once

#include "racers/opponent.h"

namespace zeno {

// A special opponent in the first start slot, held ahead of the player by a rubber band until the
// player has covered `endOffset` of the track; it smashes breakable props, is thrown back by
// blockers, and grows faster with the boss tier.
class Boss : public Opponent {
 public:
  // How far ahead of the player the band point starts.
  static constexpr float BAND_LEAD = 50;
  // A boss further ahead of its band point than this coasts.
  static constexpr float COAST_AHEAD = 180;
  static constexpr float GLIDE_SPEED = 0.5f;  // of the glide per second: two seconds in all
  static constexpr float TIER_PACE = 0.05f;
  static constexpr float BOSS_DRAG = 0.95f;

  float endOffset = 0.8f;
  bool canUseBanding = false;
  float targetBandPositionZ = 0;

  // The player's progress up to which the band holds, for a tier: from the minimum offset at tier 0
  // to the maximum at the tier goal and beyond; a goal of 0 or less gives the minimum.
  static float EndOffsetFor(float minOffset, float maxOffset, int tier, int tierGoal);
  // The band point: BAND_LEAD ahead of the player, shrinking to the player as progress nears the end.
  static float BandPoint(float playerZ, float playerProgress, float endOffset);
  // The pace factor of a tier.
  static float TierPace(int tier) { return 1 + TIER_PACE * static_cast<float>(tier); }

  virtual void SetEndOffset();
  void DriverAI(float dt) override;
  void StartRacing() override;
  void Death(glm::vec3 ragdollVelocity, DeathType kind, Pawn* killerPawn) override;
  void OnPropCollisionStay(Prop& prop, const RaycastHit& hit) override;
  void SetSkinGraphics() override;
  void SetZDamping(bool setWithLerp) override;
  float GetBaseAcceleration() override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  // The band step of DriverAI; false when the boss must not accelerate this step.
  bool Band();

 private:
  Task GotoBandingSequence();
  Task HitObstacleSequence();

  SequenceId hitRecovery_ = 0;
};

}  // namespace zeno
