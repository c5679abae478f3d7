/*
 * Gives the collecting pawn the carried ring after the shared power-up collection.
 */
#include "pickups/weapon_item.h"

#include "pickups/pickup_feedback.h"
#include "racers/pawn.h"

namespace zeno {

void WeaponItem::Collect(Pawn& pawn) {
  // Must precede the base call, which would count the pickup towards the cap again.
  if (!canCollect || collected) return;
  PowerupItem::Collect(pawn);
  pickup_feedback::PlayPickupSound(*this, pawn, "collectSwords");
  if (weaponSystem) pawn.SetWeapon(*weaponSystem);
}

}  // namespace zeno
