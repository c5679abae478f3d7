#include "pickups/track_pickup_service.h"

#include "pickups/currency_item.h"
#include "pickups/key_pickup.h"
#include "pickups/letter_item.h"
#include "pickups/powerup_item.h"
#include "platform/scene/game_object.h"
#include "racers/player.h"
#include "track/track.h"

namespace zeno {

void TrackPickupService::OnCreated() {
  OfferService<TrackPickups>(*this);
  OfferService<RacePickups>(*this);
  // The pickups record what the player takes here; nothing is recorded without a service.
  OfferService<TrackPickupService>(*this);
}

void TrackPickupService::RecordPowerUp(PowerUpType type) {
  switch (type) {
    case PowerUpType::Magnet:
      tally_.magnets += 1;
      return;
    case PowerUpType::Weapon:
      tally_.weapons += 1;
      return;
    case PowerUpType::Lightning:
      tally_.lightnings += 1;
      return;
    case PowerUpType::Letter:
      tally_.letters += 1;
      return;
    case PowerUpType::Generic:
      return;
  }
}

void TrackPickupService::Spawned(GameObject& pickup, Track& track, TrackPieceContent* content) {
  if (auto* key = pickup.GetComponent<KeyPickup>()) {
    track.keys.push_back(key);
    return;
  }
  auto* item = pickup.GetComponent<PowerupItem>();
  if (!item) return;
  item->parentTrackPieceContent = content;
  if (auto* letter = dynamic_cast<LetterItem*>(item)) track.letters.push_back(letter);
  track.powerUps.push_back(item);
}

std::vector<PowerupItem*> TrackPickupService::PowerUpsUnder(GameObject& spawnedContent) {
  return spawnedContent.GetComponentsInChildren<PowerupItem>(true);
}

bool TrackPickupService::IsLetter(const PowerupItem& item) const {
  return dynamic_cast<const LetterItem*>(&item) != nullptr;
}

void TrackPickupService::Hide(PowerupItem& item) {
  item.gameObject().SetActive(false);
}

std::vector<KeyPickup*> TrackPickupService::KeysUnder(GameObject& content) {
  return content.GetComponentsInChildren<KeyPickup>(true);
}

void TrackPickupService::MarkFinishKey(KeyPickup& key) {
  key.isFinishKey = true;
}

void TrackPickupService::Disappear(KeyPickup& key) {
  if (!key.collected) key.Disappear();
}

void TrackPickupService::Disappear(LetterItem& letter) {
  if (!letter.collected) letter.Disappear();
}

void TrackPickupService::HideUnlessExcepted(PowerupItem& item, const TrackPieceContent* exception) {
  if (item.collected || IsLetter(item)) return;
  if (exception && item.parentTrackPieceContent == exception) return;
  item.gameObject().SetActive(false);
}

std::vector<CurrencyItem*> TrackPickupService::CurrencyItemsUnder(GameObject& content) {
  return content.GetComponentsInChildren<CurrencyItem>(true);
}

void TrackPickupService::ShowCurrencyItem(CurrencyItem& item, bool shown) {
  if (!item.collected) item.gameObject().SetActive(shown);
}

void TrackPickupService::Collect(GameObject& object, Player& player) {
  Item* item = object.GetComponentInParent<Item>(true);
  if (item && !item->collected) item->Collect(player);
}

}  // namespace zeno
