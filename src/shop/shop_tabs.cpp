/*
 * Ties each tab to its registry list and to the saved names that count as owned. The base class
 * calls back into GetSkinsCollection and IsItemUnlocked while it builds the grid. Tabs with a
 * header place it first and lower offset, then let the base build start below it. The emote and
 * trick tabs also update their cells on each opening.
 */
#include "shop/shop_tabs.h"

#include <algorithm>

#include "config/orvo_game_config.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_rect.h"
#include "racers/pawn_char_skin.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "shop/gem_offer_shop_element.h"
#include "shop/shop_element.h"
#include "shop/shop_item.h"
#include "shop/shop_item_kinds.h"
#include "shop/shop_screen.h"

namespace zeno {

namespace {

constexpr const char* VEHICLE_TAB_TEXT = "vehicle";
// Passed by the character, emote and trick tabs alike, so a logged collection error with this text
// can come from any of the three.
constexpr const char* CHARACTER_TAB_TEXT = "character skin";

// The match is exact and case-sensitive.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Takes a pointer to the wanted list member. Without a registry it returns a shared empty list,
// static so that the reference stays valid, and the tab is then built with no cells.
const ResourceManager::TemplateList& Listed(ResourceManager::TemplateList ResourceManager::*list) {
  static const ResourceManager::TemplateList none;
  const ResourceManager* resources = The::resources.get();
  return resources ? resources->*list : none;
}

}  // namespace

// Ownership is saved by name, and SkinsOf takes that name from the template, so renaming a
// template detaches it from existing saves.
bool VehicleShopTab::IsItemUnlocked(const UISkin& item) const {
  return Contains(Var::gameSaveData.unlockedVehicles, item.name);
}

std::vector<UISkin> VehicleShopTab::GetSkinsCollection() const {
  return SkinsOf(Listed(&ResourceManager::allSkins), vehicleCollectionOrder, VEHICLE_TAB_TEXT);
}

bool CharSkinShopTab::IsItemUnlocked(const UISkin& item) const {
  return Contains(Var::gameSaveData.unlockedCharSkins, item.name);
}

std::vector<UISkin> CharSkinShopTab::GetSkinsCollection() const {
  return SkinsOf(Listed(&ResourceManager::allCharSkins), skinCollectionOrder, CHARACTER_TAB_TEXT);
}

void CharSkinShopTab::InitializeItems() {
  UiRect* holder = itemHolder.get();
  ShopScreen* shop = gameObject().GetComponentInParent<ShopScreen>(true);
  // The level is read when the tab is built; passing it later does not add the offer to a tab
  // already built.
  const bool offered =
      Var::gameSaveData.levelPack.overallLevel >= OrvoGameConfig::Current().gemChestOfferAfterLevel;
  if (generateItems && offered && holder && gemsOfferElement && gemsOfferElement->valid()) {
    offset.y = -50;
    GameObject& made = gemsOfferElement->Instantiate(&holder->transform());
    made.SetName("GemOffer");
    made.SetActive(true);
    if (GemOfferShopElement* offer = made.GetComponent<GemOfferShopElement>()) {
      offer->offerTab = this;
      offer->SetPosition({0, -70}, {0, 0}, {0, 0});
      // The offer is listed with the screen as well as among this tab's elements, so the screen
      // can reach it without searching the tabs.
      if (shop) shop->gemOffers.push_back(offer);
      generatedElements.push_back(offer);
    }
    // Reserves the header's height before the base build: with the default gap of 20, the first
    // collection title lands at -520. Without the offer, offset is untouched and the sections
    // start at the top.
    offset = {0, -500};
  }
  ShopTab::InitializeItems();
}

bool EmoteShopTab::IsItemUnlocked(const UISkin& item) const {
  return Contains(Var::gameSaveData.unlockedEmotes, item.name);
}

std::vector<UISkin> EmoteShopTab::GetSkinsCollection() const {
  return SkinsOf(Listed(&ResourceManager::allEmotes), skinCollectionOrder, CHARACTER_TAB_TEXT);
}

void EmoteShopTab::Open() {
  // The base call activates the tab before its cells set up their riders.
  ShopTab::Open();
  // Every cell shows the equipped rider, who may have changed since the tab was last open.
  for (const Ref<ShopItem>& cell : generatedItems)
    if (ShopItem* c = cell.get()) c->SetupSkinOnOpen();
  if (Player* player = The::player.get()) {
    // The equipped emote is set before Win, so that the win starts with the current choice.
    player->SetEmote(Var::gameSaveData.currentEmoteName);
    player->Win();
  }
}

// Refreshes the riders in the cells, as the emote tab does, but leaves the player's own pawn
// alone.
void TricksShopTab::Open() {
  ShopTab::Open();
  for (const Ref<ShopItem>& cell : generatedItems)
    if (ShopItem* c = cell.get()) c->SetupSkinOnOpen();
}

bool TricksShopTab::IsItemUnlocked(const UISkin& item) const {
  return Contains(Var::gameSaveData.unlockedTricks, item.name);
}

std::vector<UISkin> TricksShopTab::GetSkinsCollection() const {
  return SkinsOf(Listed(&ResourceManager::allTricks), skinCollectionOrder, CHARACTER_TAB_TEXT);
}

void TricksShopTab::InitializeItems() {
  UiRect* holder = itemHolder.get();
  if (generateItems && holder && tricksTitleElement && tricksTitleElement->valid()) {
    offset.y = -50;
    GameObject& title = tricksTitleElement->Instantiate(&holder->transform());
    title.SetName("TrickChallenge");
    title.SetActive(true);
    if (ShopElement* element = title.GetComponent<ShopElement>()) {
      element->SetPosition({0, -70}, {0, 0}, {0, 0});
      generatedElements.push_back(element);
    }
    // Same scheme as the gem offer with less room: the first collection title lands at -470 with
    // the default gap.
    offset = {0, -450};
  }
  ShopTab::InitializeItems();
}

}  // namespace zeno
