/*
 * Keeps the pickups service's live list in step with this component's enabled state; without a
 * service nothing is listed.
 */
#include "pickups/pickup_trigger.h"

#include "pickups/track_pickup_service.h"

namespace zeno {

void PickupTrigger::OnEnabled() {
  if (auto* service = context().Find<TrackPickupService>()) service->AddLive(*this);
}

void PickupTrigger::OnDisabled() {
  if (auto* service = context().Find<TrackPickupService>()) service->RemoveLive(*this);
}

}  // namespace zeno
