/*
 * Gives the player sound, haptic and the carried magnet, while for another pawn it stops after the
 * base collection.
 */
#include "pickups/magnet.h"

#include "pickups/pickup_feedback.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "registry/the.h"

namespace zeno {

void Magnet::Collect(Pawn& pawn) {
  if (!canCollect || collected) return;
  PowerupItem::Collect(pawn);
  if (&pawn != The::player.get()) return;
  pickup_feedback::PlayPickupSound(*this, pawn, "collectMagnet");
  pickup_feedback::LightHaptic(*this);
  if (magnetPowerUp) pawn.SetMagnet(*magnetPowerUp);
}

}  // namespace zeno
