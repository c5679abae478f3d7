/*
 * Keeps the list of a carried set's weapons and tells the pawn when a removal empties it.
 */
#include "pickups/weapon_system.h"

#include "pickups/weapon.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/race_sound_requests.h"

namespace zeno {

// Only unlists the weapon; its object is not destroyed here.
void WeaponSystem::RemoveWeapon(Weapon& weapon) {
  weapons.erase(std::remove(weapons.begin(), weapons.end(), &weapon), weapons.end());
  if (weapons.empty() && ownerPawn) ownerPawn->RemoveWeapon();
}

// Destroys without going through RemoveWeapon, so the pawn is not told that its set is empty.
void WeaponSystem::ClearWeapons() {
  for (Weapon* weapon : weapons)
    if (weapon) engine().Destroy(weapon->gameObject());
  weapons.clear();
}

void WeaponSystem::PlaySound(std::string_view sound) {
  PlaySound(sound, transform().position());
}

void WeaponSystem::PlaySound(std::string_view sound, const glm::vec3& at) {
  Service<RaceSoundRequests>().PlaySound(sound, at, true);
}

}  // namespace zeno
