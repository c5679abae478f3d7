/*
 * Decides, for vehicles, riders, emotes and tricks, whether a shop cell's item is owned and
 * equipped, and what selecting it shows on the player. Ownership is a lookup of the cell's skin
 * name in the save data's list for that kind. Select and Deselect wrap the ShopItem versions:
 * vehicles and riders dress the player and go back to the saved equipment, emotes are played by
 * the player's riders, and tricks run as a preview on the ShopScreen. Emote and trick cells also
 * drive the animator of a live rider of their own, fetched again in SetupSkinOnOpen.
 */
#include "shop/shop_item_kinds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "inventory/inventory.h"
#include "platform/scene/game_object.h"
#include "racers/inventory_item.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "shop/shop_screen.h"

namespace zeno {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A missing screen counts as closed, so callers need no null check of their own.
bool ShopIsOpen(const ShopScreen* screen) {
  return screen && screen->open;
}

// The player's riders play an emote, as they do on winning.
void PlayEmote(const std::string& emoteName) {
  Player* player = The::player.get();
  if (player == nullptr) return;
  player->SetEmote(emoteName);
  player->Win();
}

}  // namespace

// --- vehicles

bool VehicleShopItem::IsItemUnlocked() const {
  return Contains(Var::gameSaveData.unlockedVehicles, skin.name);
}

bool VehicleShopItem::IsItemCurrentlyEquipped() const {
  return skin.name == Var::gameSaveData.currentSkinName;
}

void VehicleShopItem::Select(bool force) {
  ShopItem::Select(force);
  Inventory::ShowOnPlayer(skin.itemTemplate);
}

// What comes back is the equipment in the save data, not what was previewed before, so a preview
// that was never equipped leaves no trace.
void VehicleShopItem::Deselect(bool refreshColorSwitch) {
  ShopItem::Deselect(refreshColorSwitch);
  Inventory::ShowEquippedOnPlayer();
}

// --- riders

bool CharSkinShopItem::IsItemUnlocked() const {
  return Contains(Var::gameSaveData.unlockedCharSkins, skin.name);
}

bool CharSkinShopItem::IsItemCurrentlyEquipped() const {
  return skin.name == Var::gameSaveData.currentCharSkinName;
}

void CharSkinShopItem::Select(bool force) {
  ShopItem::Select(force);
  Inventory::ShowOnPlayer(skin.itemTemplate);
  ShopScreen* screen = Screen();
  const InventoryItem* item = skin.item();
  // The colour switch is offered for riders outside the Zenonauts collection. With the shop closed
  // or no item on the cell it stays as it is.
  if (ShopIsOpen(screen) && item)
    screen->RefreshColorSwitchState(item->collectionType != InventoryItem::CollectionType::Zenonauts);
}

void CharSkinShopItem::Deselect(bool refreshColorSwitch) {
  ShopItem::Deselect(refreshColorSwitch);
  Inventory::ShowEquippedOnPlayer();
  ShopScreen* screen = Screen();
  // Callers that pass false for refreshColorSwitch get the player's look restored but the switch
  // left alone.
  if (!ShopIsOpen(screen) || !refreshColorSwitch) return;
  const InventoryItem* equipped =
      InventoryItem::Of(CharSkin::GetCharSkin(Var::gameSaveData.currentCharSkinName));
  // The switch now follows the equipped rider instead of this cell's; if that name yields no item,
  // the switch is hidden.
  screen->RefreshColorSwitchState(equipped &&
                                  equipped->collectionType != InventoryItem::CollectionType::Zenonauts);
}

// --- emotes

bool EmoteShopItem::IsItemUnlocked() const {
  return Contains(Var::gameSaveData.unlockedEmotes, skin.name);
}

bool EmoteShopItem::IsItemCurrentlyEquipped() const {
  return skin.name == Var::gameSaveData.currentEmoteName;
}

void EmoteShopItem::Appear() {
  ShopItem::Appear();
  PlayItemAnimation();
  Refresh();
}

void EmoteShopItem::SetupSkinOnOpen() {
  representingModel = ShowEquippedRider();
}

void EmoteShopItem::PlayItemAnimation() {
  const InventoryItem* item = skin.item();
  CharSkin* rider = representingModel.get();
  // The rider is null until SetupSkinOnOpen has run, and also when the player wears none; the cell
  // then simply has nothing to animate.
  if (item == nullptr || rider == nullptr || rider->animator == nullptr) return;
  // Function-local statics, so each name is hashed once and the result is shared by all emote
  // cells.
  static const int emoteId = PawnAnimator::StringToHash(EMOTE_ID_INTEGER);
  static const int win = PawnAnimator::StringToHash(WIN_TRIGGER);
  rider->animator->SetInteger(emoteId, item->emote.emoteId);
  rider->animator->SetTrigger(win);
}

void EmoteShopItem::Select(bool force) {
  ShopItem::Select(force);
  if (skin.itemTemplate) PlayEmote(skin.name);
}

// Select left the player's emote set to this cell's; playing the equipped one also sets it back.
void EmoteShopItem::Deselect(bool refreshColorSwitch) {
  PlayEmote(Var::gameSaveData.currentEmoteName);
  ShopItem::Deselect(refreshColorSwitch);
}

// --- tricks

bool TrickShopItem::IsItemUnlocked() const {
  return Contains(Var::gameSaveData.unlockedTricks, skin.name);
}

void TrickShopItem::Appear() {
  ShopItem::Appear();
  PoseItem();
  Refresh();
}

void TrickShopItem::SetupSkinOnOpen() {
  representingModel = ShowEquippedRider();
  // A freshly shown rider has not been given this trick's animator values, so it is posed at once.
  if (representingModel) PoseItem();
}

void TrickShopItem::PoseItem() {
  const InventoryItem* item = skin.item();
  CharSkin* rider = representingModel.get();
  if (item == nullptr || rider == nullptr || rider->animator == nullptr) return;
  static const int postureId = PawnAnimator::StringToHash(POSTURE_ID);
  static const int trickId = PawnAnimator::StringToHash(TRICK_ID_INTEGER);
  static const int flipping = PawnAnimator::StringToHash(FLIPPING_BOOL);
  // The first listed position wins: with positions 3 and 5 the rider takes 3. With an empty list
  // the item's own characterPosition is used. Select makes the same choice, so the cell and the
  // player's pawn show the same posture.
  rider->animator->SetInteger(
      postureId, static_cast<int>(item->trick.positionTypes.empty() ? item->characterPosition
                                                                    : item->trick.positionTypes.front()));
  rider->animator->SetInteger(trickId, item->trick.trickId);
  rider->animator->SetBool(flipping, true);
}

void TrickShopItem::Select(bool force) {
  const InventoryItem* item = skin.item();
  ShopScreen* screen = Screen();
  if (item && screen) {
    const int posture = item->trick.positionTypes.empty()
                            ? static_cast<int>(item->characterPosition)
                            : static_cast<int>(item->trick.positionTypes.front());
    // If no vehicle is found for previewSkin, the preview runs on the one the player already has.
    screen->StartTrickPreview(posture, item->trick.trickId, PawnSkin::GetPawnSkin(item->trick.previewSkin));
  }
  ShopItem::Select(force);
}

void TrickShopItem::Deselect(bool refreshColorSwitch) {
  // StartTrickPreview stops a running preview itself, so a Deselect with false can leave it for
  // the next trick cell to replace.
  if (refreshColorSwitch)
    if (ShopScreen* screen = Screen()) screen->StopTrickPreview();
  ShopItem::Deselect(refreshColorSwitch);
}

}  // namespace zeno
