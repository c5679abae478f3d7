/*
 * Collects the pickups the player touches and answers the track's requests to list, mark and hide
 * them. Triggers and currency items enter and leave two unordered lists, each entry storing its
 * own place so that removal needs no search. A physics step tests the live triggers against the
 * player and collects the hits, while OnFrame turns the spinning items. Pickups report back
 * through the Record methods, which fill the tally that RaceTally hands out.
 */
#include "pickups/track_pickup_service.h"

#include "pickups/currency_item.h"
#include "pickups/key_pickup.h"
#include "pickups/letter_item.h"
#include "pickups/pickup_trigger.h"
#include "pickups/powerup_item.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/player.h"
#include "registry/the.h"
#include "track/track.h"

namespace zeno {

void TrackPickupService::OnCreated() {
  OfferService<TrackPickups>(*this);
  OfferService<RacePickups>(*this);
  // The pickups record what the player takes here; nothing is recorded without a service.
  OfferService<TrackPickupService>(*this);
  drawn_ = Service<FrameDrawing>().drawsFrames();
}

namespace {

// Removes an entry by moving the last one into its place, keeping every index current.
template <class T>
void Unlist(std::vector<T*>& list, int& index, int T::*indexField) {
  // An index of -1 means not listed, so removing twice does nothing.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  T* last = list.back();
  list[static_cast<size_t>(index)] = last;
  last->*indexField = index;
  list.pop_back();
  // Must come last: when the removed entry is itself at the end, the move has just written its old
  // index back. Removing A from A, B, C leaves C, B with C at 0.
  index = -1;
}

}  // namespace

void TrackPickupService::AddLive(PickupTrigger& trigger) {
  // A trigger already listed keeps its place, so none stands in the list twice.
  if (trigger.liveIndex >= 0) return;
  trigger.liveIndex = static_cast<int>(live_.size());
  live_.push_back(&trigger);
}

void TrackPickupService::RemoveLive(PickupTrigger& trigger) {
  Unlist(live_, trigger.liveIndex, &PickupTrigger::liveIndex);
}

void TrackPickupService::AddSpinning(CurrencyItem& item) {
  if (item.spinIndex >= 0) return;
  item.spinIndex = static_cast<int>(spinning_.size());
  spinning_.push_back(&item);
}

void TrackPickupService::RemoveSpinning(CurrencyItem& item) {
  Unlist(spinning_, item.spinIndex, &CurrencyItem::spinIndex);
}

void TrackPickupService::OnPhysicsStep() {
  Player* player = The::player.get();
  if (!player || player->dead || live_.empty()) return;
  const SphereCollider* body = player->gameObject().GetComponent<SphereCollider>();
  // Without a sphere collider the player counts as a ball of radius 1 about its position. Only the
  // x scale is used.
  const float reach = body ? body->radius() * player->transform().lossyScale().x : 1;
  const glm::vec3 centre =
      body ? player->transform().TransformPoint(body->center()) : player->transform().position();
  // Collecting hides items, which takes them off the live list: walk a copy.
  touched_.clear();
  for (PickupTrigger* trigger : live_) {
    const float r = trigger->radius + reach;
    const glm::vec3 d = trigger->transform().position() - centre;
    // Squared lengths spare a square root: with radius 1.6 and reach 0.5, a trigger 2 away gives 4
    // against 4.41 and is touched.
    if (glm::dot(d, d) <= r * r && trigger->item) touched_.push_back(trigger->item);
  }
  for (Ref<Item>& item : touched_)
    if (item && !item->collected) item->Collect(*player);
}

void TrackPickupService::OnFrame() {
  // The spin is only a look: a run that draws nothing skips it.
  if (!drawn_ || Time::frameCount() % SPIN_FRAME_INTERVAL != 0) return;
  const float now = Time::time();
  for (CurrencyItem* item : spinning_)
    item->Spin(now);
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
    // Generic pickups count towards the cap but have no tally of their own.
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
  // A letter goes into both lists, so the track also meets it among its power-ups.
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
  // The null test matters: without it, an item with no content block would match a missing
  // exception and stay.
  if (exception && item.parentTrackPieceContent == exception) return;
  item.gameObject().SetActive(false);
}

std::vector<CurrencyItem*> TrackPickupService::CurrencyItemsUnder(GameObject& content) {
  return content.GetComponentsInChildren<CurrencyItem>(true);
}

void TrackPickupService::ShowCurrencyItem(CurrencyItem& item, bool shown) {
  // A collected item is left as it is, so showing a block again brings back no taken coin.
  if (!item.collected) item.gameObject().SetActive(shown);
}

void TrackPickupService::Collect(GameObject& object, Player& player) {
  // The search goes up through the parents, so a child object of a pickup may be passed.
  Item* item = object.GetComponentInParent<Item>(true);
  if (item && !item->collected) item->Collect(player);
}

}  // namespace zeno
