/*
 * Builds a ring of swords around a pawn, spins it and spends it from the front of `weapons`. Setup
 * clears what was there, creates the swords as children and starts the staggered appearance; with
 * a configured duration it also starts the timer that later drops them one at a time. A touch is
 * passed to the front sword, and each removal spaces the rest out again. The two stored sequence
 * ids must be zero when nothing is running, since ClearWeapons stops whatever they name.
 */
#include "pickups/melee_ring.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/orvo_game_config.h"
#include "pickups/weapon.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/pawn_skin.h"
#include "track/prop.h"

namespace zeno {

float MeleeRing::SwordSeconds(float singleSwordDuration) {
  return singleSwordDuration > 0 ? singleSwordDuration : 1.0f;
}

int MeleeRing::SwordCount(float meleeRingDuration, float singleSwordDuration, int swordCount) {
  // A duration of 5 with 2 seconds per sword gives ceil(2.5) = 3 swords. The count stays a double
  // until it has been compared with the cap, so a huge ratio cannot overflow the conversion to
  // int. Zero or negative counts come out as 0.
  double count = swordCount;
  if (meleeRingDuration > 0) count = std::ceil(meleeRingDuration / SwordSeconds(singleSwordDuration));
  if (count > MAX_SWORDS) {
    log::Warning("A sword ring of {} swords was asked for; it gets {}", count, MAX_SWORDS);
    return MAX_SWORDS;
  }
  return count > 0 ? static_cast<int>(count) : 0;
}

void MeleeRing::Setup(Pawn& owner) {
  WeaponSystem::Setup(owner);
  // Stops the old timers too, so none left from an earlier setup can eat into the new swords.
  ClearWeapons();
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float seconds = SwordSeconds(config.singleSwordDuration);
  amount = SwordCount(config.meleeRingDuration, config.singleSwordDuration, config.swordCount);
  if (amount <= 0 || !weaponTemplate) {
    // Nothing to carry: the slot is freed rather than holding an empty ring.
    if (!weaponTemplate) log::Error("Sword ring {} has no sword template", gameObject().name());
    owner.RemoveWeapon();
    return;
  }
  for (int i = 0; i < amount; ++i) {
    GameObject& made =
        weaponTemplate->Instantiate(transform().position(), glm::quat(1, 0, 0, 0), &transform());
    Weapon* sword = made.GetComponent<Weapon>();
    if (!sword) {
      engine().Destroy(made);
      continue;
    }
    // Hidden until AppearSequence reveals the swords one after another.
    sword->Hide();
    sword->ownerPawn = &owner;
    sword->ownerSystem = this;
    weapons.push_back(sword);
  }
  RefreshWeaponPositions();
  PlaySound("drawSwords");
  StartSequence(AppearSequence());
  // The wait covers the first sword's share. With 5 swords at 1 second each, the first drops after
  // about 1 second and the last after about 5.
  if (config.meleeRingDuration > 0) duration_ = StartSequence(DurationSequence(seconds));
}

Task MeleeRing::AppearSequence() {
  // A copy: swords used up or dropped meanwhile leave `weapons`, never this list.
  std::vector<Ref<Weapon>> appearing(weapons.begin(), weapons.end());
  // All swords stay inactive until the last one has appeared, so a half-drawn ring does not strike
  // pawns.
  for (Ref<Weapon>& sword : appearing)
    if (sword) sword->active = false;
  for (Ref<Weapon>& sword : appearing) {
    if (!sword) continue;
    sword->Appear();
    co_await Wait::Seconds(APPEAR_INTERVAL);
  }
  // A sword that left the ring during the appearance may still exist, so membership is checked
  // before it is armed.
  for (Ref<Weapon>& sword : appearing)
    if (sword && std::find(weapons.begin(), weapons.end(), sword.get()) != weapons.end())
      sword->active = true;
}

Task MeleeRing::DurationSequence(float seconds) {
  co_await Wait::Seconds(seconds);
  duration_ = 0;
  Disappear();
}

void MeleeRing::Disappear() {
  // A repeated call restarts the countdown, so two sequences never drop swords side by side.
  StopDisappearSequence();
  const float seconds = SwordSeconds(OrvoGameConfig::Current().singleSwordDuration);
  disappear_ = StartSequence(DisappearSequence(seconds));
}

void MeleeRing::StopDisappearSequence() {
  if (disappear_ != 0) StopSequence(disappear_);
  disappear_ = 0;
}

Task MeleeRing::DisappearSequence(float seconds) {
  while (!weapons.empty()) {
    Weapon* first = weapons.front();
    // Taken off the list before it is destroyed, so the respacing below does not touch it.
    weapons.erase(weapons.begin());
    if (first) {
      first->active = false;
      engine().Destroy(first->gameObject());
    }
    RefreshWeaponPositions();
    co_await Wait::Seconds(seconds);
  }
  co_await Wait::NextFrame();
  // Zeroed before ClearWeapons, which would otherwise stop this very sequence before it frees the
  // pawn's slot.
  disappear_ = 0;
  ClearWeapons();
  // The ring is spent: the pawn's power-up slot is free again.
  if (ownerPawn) ownerPawn->RemoveWeapon();
}

void MeleeRing::RemoveWeapon(Weapon& weapon) {
  WeaponSystem::RemoveWeapon(weapon);
  RefreshWeaponPositions();
}

void MeleeRing::ClearWeapons() {
  if (duration_ != 0) StopSequence(duration_);
  duration_ = 0;
  StopDisappearSequence();
  WeaponSystem::ClearWeapons();
}

void MeleeRing::RefreshWeaponPositions() {
  const size_t n = weapons.size();
  for (size_t i = 0; i < n; ++i) {
    if (!weapons[i]) continue;
    // Spreads the swords evenly over the circle: with 4 swords, index 1 sits at 90 degrees, at (0,
    // 1, 2) with a yaw of 90. A null entry keeps its gap.
    const float theta = static_cast<float>(i) * 2 * math::PI / static_cast<float>(n);
    Transform& sword = weapons[i]->transform();
    sword.SetLocalPosition({RADIUS * std::cos(theta), 1, RADIUS * std::sin(theta)});
    sword.SetLocalRotation(math::Euler(0, 180 - theta * 180 / math::PI, 0));
  }
}

void MeleeRing::OnLateFrame() {
  if (!ownerPawn) return;
  // Taken from the clock rather than added up per frame, so the angle does not depend on the frame
  // rate.
  spinRot = Time::time() * SPIN_SPEED;
  const Transform& pivot =
      ownerPawn->vehicleSkin ? ownerPawn->vehicleSkin->transform() : ownerPawn->transform();
  const glm::quat path = ownerPawn->pathSpace ? ownerPawn->pathSpace->rotation() : glm::quat(1, 0, 0, 0);
  // The spin is the innermost rotation: the ring turns about its own upright axis, and pitch and
  // path then tilt the whole plane.
  transform().SetPositionAndRotation(
      pivot.position(),
      path * ownerPawn->pathLocalRotation * math::Euler(ownerPawn->pitch, 0, 0) * math::Euler(0, spinRot, 0));
}

void MeleeRing::OnTriggerEnter(Collider& other) {
  // The front sword takes the hit wherever the ring was touched.
  if (weapons.empty() || !weapons.front()) return;
  if (Prop* prop = other.FindComponent<Prop>()) {
    weapons.front()->HitProp(*prop);
    return;
  }
  Pawn* pawn = other.gameObject().GetComponent<Pawn>();
  if (pawn && pawn != ownerPawn) weapons.front()->HitPawn(*pawn);
}

}  // namespace zeno
