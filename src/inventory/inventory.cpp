/*
 * Changes which items the player owns and has equipped, and keeps the save and the visible player
 * in step with that. Buy checks and takes the price, then goes through Grant, which records the
 * item, writes the save and refreshes the player. The global save is the shared state: the display
 * methods read the equipped names from it, so Record has to run before them.
 */
#include "inventory/inventory.h"

#include <algorithm>
#include <string>

#include "platform/scene/template.h"
#include "racers/inventory_item.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"

namespace zeno {

namespace {

using Kind = InventoryItem::Kind;

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A null leaves that part as it is. The vehicle goes first because setting it seats the equipped
// rider, which would replace a rider set earlier.
void ShowVehicleAndRider(Player& player, const Template* vehicle, const Template* rider) {
  if (vehicle) player.SetSkin(vehicle);
  if (rider) player.SetCharSkin(rider);
}

}  // namespace

void Inventory::Record(const InventoryItem& item, Var::GameSaveData& save) {
  switch (item.kind) {
    case Kind::PawnSkin:
      save.currentSkinName = item.name;
      break;
    case Kind::CharSkin:
      save.currentCharSkinName = item.name;
      break;
    case Kind::Emote:
      save.currentEmoteName = item.name;
      break;
    case Kind::Trick:
    case Kind::Currency:
      break;
  }
  // Kinds without an ownership list give null and record nothing here. The check for the name
  // keeps repeated grants from adding duplicates.
  std::vector<std::string>* owned = InventoryItem::OwnershipList(save, item.kind);
  if (owned && !Contains(*owned, item.name)) owned->push_back(item.name);
}

bool Inventory::Grant(const Template* itemTemplate) {
  const InventoryItem* item = InventoryItem::Of(itemTemplate);
  if (item == nullptr || item->kind == Kind::Currency) return false;
  Record(*item, Var::gameSaveData);
  Var::gameSaveData.Save();
  // A trick changes no equipped name, so the player's look stays the same.
  if (item->kind != Kind::Trick) ShowEquippedOnPlayer();
  return true;
}

Inventory::BuyResult Inventory::Buy(const Template* itemTemplate) {
  const InventoryItem* item = InventoryItem::Of(itemTemplate);
  if (item == nullptr || item->kind == Kind::Currency ||
      item->unlockCondition != InventoryItem::UnlockConditionType::Currency ||
      item->unlockType == InventoryItem::UnlockType::Challenge)
    return BuyResult::NotForSale;
  Var::GameSaveData& save = Var::gameSaveData;
  // Both refusals come before anything is changed. A balance equal to the price is enough: 100
  // buys an item for 100, 99 does not.
  if (save.GetCurrency(item->currencyType) < item->price) return BuyResult::NotEnough;
  GameLogic::RemoveCurrency(item->currencyType, item->price, false, false);
  // The result can be ignored, since the two cases Grant refuses were already turned away above.
  Grant(itemTemplate);
  return BuyResult::Bought;
}

std::vector<const Template*> Inventory::RacePrizeQueue() {
  std::vector<const Template*> queue;
  const ResourceManager* resources = The::resources.get();
  if (resources == nullptr) return queue;
  const Var::GameSaveData& save = Var::gameSaveData;
  for (const Template* prize : resources->rewardItems) {
    if (prize == nullptr) continue;
    const std::string& name = prize->name();
    // A prize's kind is not looked at; its name in any one of the three lists counts as owned.
    if (Contains(save.unlockedAdSkins, name) || Contains(save.unlockedVehicles, name) ||
        Contains(save.unlockedCharSkins, name))
      continue;
    queue.push_back(prize);
  }
  return queue;
}

void Inventory::ShowEquippedOnPlayer() {
  Player* player = The::player.get();
  // Without a player there is nothing to refresh, so Grant still records and saves.
  if (player == nullptr) return;
  const Var::GameSaveData& save = Var::gameSaveData;
  // Player::SetSkin seats the equipped rider itself.
  ShowVehicleAndRider(*player, PawnSkin::GetPawnSkin(save.currentSkinName), nullptr);
  player->SetEmote(save.currentEmoteName);
}

void Inventory::ShowOnPlayer(const Template* itemTemplate) {
  Player* player = The::player.get();
  const InventoryItem* item = InventoryItem::Of(itemTemplate);
  if (player == nullptr || item == nullptr) return;
  const Var::GameSaveData& save = Var::gameSaveData;
  switch (item->kind) {
    case Kind::PawnSkin:
      ShowVehicleAndRider(*player, itemTemplate, nullptr);
      return;
    case Kind::CharSkin:
      // The equipped vehicle is set again first, so a vehicle shown earlier as a preview does not
      // stay under the new rider.
      ShowVehicleAndRider(*player, PawnSkin::GetPawnSkin(save.currentSkinName), itemTemplate);
      return;
    case Kind::Emote:
      player->SetEmote(item->name);
      return;
    case Kind::Trick:
    case Kind::Currency:
      return;
  }
}

}  // namespace zeno
