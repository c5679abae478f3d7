#pragma once

#include <string_view>
#include <vector>

#include "save/var.h"

namespace zeno {

class InventoryItem;
class Template;

// Acquiring items, the same steps wherever one is acquired (the shop, the reward pop-up, the chest
// game, the letter challenge): equip it, record it as owned once, write the save, and show it on
// the player.
class Inventory {
 public:
  // How a purchase ended.
  enum class BuyResult { Bought = 0, NotEnough = 1, NotForSale = 2 };

  // Grants the item: its kind's equipped choice becomes its name (tricks have none, every owned
  // trick is in use), the name joins the kind's ownership list unless it is there, the save is
  // written once and the player shows it. Granting an owned item equips it again. False for a
  // template that is no item or a currency prize (whose screen pays the amount).
  static bool Grant(const Template* itemTemplate);
  // Equipping an owned item is granting it again.
  static bool Equip(const Template* itemTemplate) { return Grant(itemTemplate); }

  // Buys a Currency item with its price. The price is taken and the item granted in one write of the
  // save, so an interrupted purchase never loses the coins without the item. Too little currency
  // changes nothing.
  static BuyResult Buy(const Template* itemTemplate);

  // The same steps on an explicit save, without the player: what Grant records.
  static void Record(const InventoryItem& item, Var::GameSaveData& save);

  // The race prize queue: the registry's reward items, in order, that are in none of the save's
  // unlockedAdSkins, unlockedVehicles and unlockedCharSkins.
  static std::vector<const Template*> RacePrizeQueue();

  // The player shows the equipped vehicle, rider and emote again.
  static void ShowEquippedOnPlayer();
  // The player shows `item` (a vehicle or a rider, on the equipped vehicle) without equipping it.
  static void ShowOnPlayer(const Template* itemTemplate);
};

}  // namespace zeno
