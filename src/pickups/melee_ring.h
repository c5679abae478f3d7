#pragma once

#include "pickups/weapon_system.h"

namespace zeno {

class Collider;
class Template;

// A ring of swords spinning around its pawn in the riding plane. Each rival or breakable prop the
// ring touches takes the first sword; the ring ends with its last sword, or sword by sword when it
// has a duration.
class MeleeRing : public WeaponSystem {
 public:
  static constexpr float RADIUS = 2.0f;
  static constexpr float SPIN_SPEED = 400;  // degrees per second
  static constexpr float APPEAR_INTERVAL = 0.03f;
  // More swords than this would only crowd the ring; a remote value asking for more is capped.
  static constexpr int MAX_SWORDS = 24;

  const Template* weaponTemplate = nullptr;
  float spinRot = 0;
  int amount = 5;

  // The swords a ring gets from the remote configuration: from its duration and the time per
  // sword, else the fixed count; capped at MAX_SWORDS.
  static int SwordCount(float meleeRingDuration, float singleSwordDuration, int swordCount);
  // Seconds per sword: the configured time, or 1 when that is not positive.
  static float SwordSeconds(float singleSwordDuration);

  void Setup(Pawn& owner) override;
  void Disappear() override;
  void StopDisappearSequence();
  void RemoveWeapon(Weapon& weapon) override;
  void ClearWeapons() override;
  void RefreshWeaponPositions();

 protected:
  void OnLateFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Task AppearSequence();
  Task DurationSequence(float seconds);
  Task DisappearSequence(float seconds);

  SequenceId duration_ = 0;
  SequenceId disappear_ = 0;
};

}  // namespace zeno
