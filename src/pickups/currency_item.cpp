#include "pickups/currency_item.h"

#include "pickups/magnet_power_up.h"
#include "pickups/pickup_trigger.h"
#include "pickups/track_pickup_service.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/player.h"
#include "registry/the.h"

namespace zeno {
namespace {

// The magnet that pulls for the player, or null when the player carries none that works.
MagnetPowerUp* PlayersMagnet() {
  Player* player = The::player.get();
  if (!player || !player->powerUpActive) return nullptr;
  return dynamic_cast<MagnetPowerUp*>(player->powerUp);
}

}  // namespace

void CurrencyItem::OnEnabled() {
  if (auto* service = context().Find<TrackPickupService>()) service->AddSpinning(*this);
}

void CurrencyItem::OnDisabled() {
  if (auto* service = context().Find<TrackPickupService>()) service->RemoveSpinning(*this);
}

void CurrencyItem::Spin(float gameSeconds) {
  Transform& spun = graphicsHolder ? *graphicsHolder : transform();
  spun.SetRotation(math::Euler(0, gameSeconds * rotationSpeed, 0));
}

const Transform& CurrencyItem::EffectPoint() const {
  return graphicsHolder ? *graphicsHolder : transform();
}

void CurrencyItem::DistanceCollect() {
  if (distanceCollecting) return;
  distanceCollecting = true;
  if (collider) collider->SetEnabled(false);
  pull_ = StartSequence(Pull());
}

Task CurrencyItem::Pull() {
  const glm::vec3 start = transform().position();
  float t = 0;
  while (t < 1) {
    MagnetPowerUp* magnet = PlayersMagnet();
    if (!magnet) break;
    t += Time::deltaTime() * 5;
    const Transform& center = magnet->centerPoint ? *magnet->centerPoint : magnet->transform();
    transform().SetPosition(math::Lerp(start, center.position(), t));
    co_await Wait::NextFrame();
  }
  pull_ = 0;
  Player* player = The::player.get();
  if (player && player->powerUpActive) {
    const bool counted = !collected && currencyType == CurrencyType::Coins;
    Collect(*player);
    if (auto* service = counted ? context().Find<TrackPickupService>() : nullptr) service->RecordMagnetCoin();
    co_return;
  }
  // The magnet ended mid-flight: the item stays where it stopped and can be touched again, rather
  // than sitting on the track uncollectable for the rest of the race.
  distanceCollecting = false;
  if (collider) collider->SetEnabled(true);
}

}  // namespace zeno
