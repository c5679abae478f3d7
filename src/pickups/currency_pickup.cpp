/*
 * Plays the sound, effect and haptic for a collected currency item and records it with the pickup
 * service. It grants no currency itself.
 */
#include "pickups/currency_pickup.h"

#include "pickups/currency_item.h"
#include "pickups/magnet_power_up.h"
#include "pickups/pickup_feedback.h"
#include "pickups/track_pickup_service.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "registry/the.h"

namespace zeno {

// A null powerUp is fine: dynamic_cast of null gives null.
bool HasWorkingMagnet(const Pawn& pawn) {
  return pawn.powerUpActive && dynamic_cast<const MagnetPowerUp*>(pawn.powerUp) != nullptr;
}

void PlayCurrencyFeedback(const CurrencyItem& item, const Pawn& pawn, const CurrencyPickupLook& look) {
  // Other racers collect silently and are not counted in the service's record.
  if (&pawn != The::player.get()) return;
  if (auto* service = item.context().Find<TrackPickupService>()) service->RecordCurrency(item.currencyType);
  // A working magnet replaces the item's own sound, though not its effect.
  pickup_feedback::PlayPickupSound(item, pawn, HasWorkingMagnet(pawn) ? "collectCoinWithMagnet" : look.sound);
  const Transform& at = item.graphicsHolder ? *item.graphicsHolder : item.transform();
  pickup_feedback::PlayEffect(item, pickup_feedback::CollectEffect(look.effect, look.lowEndEffect),
                              at.position(), at.rotation());
  pickup_feedback::LightHaptic(item);
}

}  // namespace zeno
