#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "racers/power_up.h"

namespace zeno {

class Weapon;

// The base of carried weapon sets: the live weapons in creation order, and the set's sounds.
class WeaponSystem : public PowerUp {
 public:
  std::vector<Weapon*> weapons;

  // The weapon leaves the set; the last one gone ends the set and frees the pawn's power-up.
  virtual void RemoveWeapon(Weapon& weapon);
  // Destroys every weapon of the set.
  virtual void ClearWeapons();
  void PlaySound(std::string_view sound);
  void PlaySound(std::string_view sound, const glm::vec3& at);
};

}  // namespace zeno
