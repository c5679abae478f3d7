#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "racers/race_pickups.h"
#include "registry/power_up_type.h"
#include "save/save_currency_type.h"
#include "track/track_pickups.h"

namespace zeno {

class CurrencyItem;
class Item;
class PickupTrigger;

// The pickups' side of the race: the track finds, lists, hides and shows its pickups through it,
// and the player's touch collects through it. One lives in the game scene and offers both.
class TrackPickupService : public Component, public TrackPickups, public RacePickups {
 public:
  // --- TrackPickups
  void Spawned(GameObject& pickup, Track& track, TrackPieceContent* content) override;
  std::vector<PowerupItem*> PowerUpsUnder(GameObject& spawnedContent) override;
  bool IsLetter(const PowerupItem& item) const override;
  void Hide(PowerupItem& item) override;
  std::vector<KeyPickup*> KeysUnder(GameObject& content) override;
  void MarkFinishKey(KeyPickup& key) override;
  void Disappear(KeyPickup& key) override;
  void Disappear(LetterItem& letter) override;
  void HideUnlessExcepted(PowerupItem& item, const TrackPieceContent* exception) override;
  std::vector<CurrencyItem*> CurrencyItemsUnder(GameObject& content) override;
  void ShowCurrencyItem(CurrencyItem& item, bool shown) override;

  // --- RacePickups
  void Collect(GameObject& object, Player& player) override;
  Tally RaceTally() const override { return tally_; }

  // Pickup triggers and spinning coins report in and out as they are shown and hidden: only the
  // shown ones cost anything.
  void AddLive(PickupTrigger& trigger);
  void RemoveLive(PickupTrigger& trigger);
  void AddSpinning(CurrencyItem& item);
  void RemoveSpinning(CurrencyItem& item);
  size_t liveCount() const { return live_.size(); }

  // Called by the pickups as the player takes them.
  void RecordPowerUp(PowerUpType type);
  void RecordMagnetCoin() { tally_.magnetCoins += 1; }
  void RecordKey() { tally_.keys += 1; }
  void RecordSwordKill() { tally_.swordKills += 1; }
  void RecordCurrency(CurrencyType type) {
    (type == CurrencyType::Coins ? tally_.coinPickups : tally_.gemPickups) += 1;
  }

  // Currency items turn on one frame out of this many.
  static constexpr int SPIN_FRAME_INTERVAL = 4;

 protected:
  void OnCreated() override;
  // The player's touch: every live trigger that overlaps the player's collider is collected.
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  Tally tally_;
  std::vector<PickupTrigger*> live_;
  std::vector<CurrencyItem*> spinning_;
  std::vector<Ref<Item>> touched_;
  bool drawn_ = false;
};

}  // namespace zeno
