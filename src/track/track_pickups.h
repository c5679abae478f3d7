#pragma once

#include <vector>

namespace zeno {

class CurrencyItem;
class GameObject;
class KeyPickup;
class LetterItem;
class PowerupItem;
class Track;
class TrackPieceContent;

// How the track reaches the pickups on it: the pickups' code offers it to the scene context. Every
// search includes hidden objects: contents are hidden with their pieces while the track is built.
// Without an offered implementation the track finds no pickups.
class TrackPickups {
 public:
  virtual ~TrackPickups() = default;

  // A pickup a spawner just created: listed in the track's keys, power-ups and letters by its kind,
  // with the content block that holds it.
  virtual void Spawned(GameObject& /*pickup*/, Track& /*track*/, TrackPieceContent* /*content*/) {}
  // Power-up items under a piece's spawned content, letters included.
  virtual std::vector<PowerupItem*> PowerUpsUnder(GameObject& /*spawnedContent*/) { return {}; }
  virtual bool IsLetter(const PowerupItem& /*item*/) const { return false; }
  // Hides an item at once (deactivated, no disappearing effect).
  virtual void Hide(PowerupItem& /*item*/) {}
  // Key pickups under a content.
  virtual std::vector<KeyPickup*> KeysUnder(GameObject& /*content*/) { return {}; }
  virtual void MarkFinishKey(KeyPickup& /*key*/) {}
  // Lets an item that is not yet collected disappear.
  virtual void Disappear(KeyPickup& /*key*/) {}
  virtual void Disappear(LetterItem& /*letter*/) {}
  // An uncollected power-up that is not a letter and whose content is not `exception` goes at once.
  virtual void HideUnlessExcepted(PowerupItem& /*item*/, const TrackPieceContent* /*exception*/) {}
  // Coins and gems under a content, hidden ones included.
  virtual std::vector<CurrencyItem*> CurrencyItemsUnder(GameObject& /*content*/) { return {}; }
  // Shows or hides a coin or gem that is not yet collected.
  virtual void ShowCurrencyItem(CurrencyItem& /*item*/, bool /*shown*/) {}
};

}  // namespace zeno
