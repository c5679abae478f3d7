/*
 * Looks up item templates by name or draws them at random from the ResourceManager's lists, and
 * answers from the save whether an item is unlocked or owned. The static lookups return templates,
 * whose InventoryItem record, read through Of, holds the traits the draws filter on. Unlocked and
 * owned are separate questions: IsUnlocked weighs advert items against progress, while IsOwned
 * searches the name list belonging to the item's kind. SetupForUI prepares a model copy for
 * display with materials of its own.
 */
#include "racers/inventory_item.h"

#include <algorithm>

#include "platform/random/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "racers/pawn_char_skin.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"

namespace zeno {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The member pointer picks which list to read. Without a ResourceManager the shared empty list
// stands in, static so that the returned reference stays valid.
const ResourceManager::TemplateList& Listed(ResourceManager::TemplateList ResourceManager::*list) {
  static const ResourceManager::TemplateList none;
  const ResourceManager* resources = The::resources.get();
  return resources ? resources->*list : none;
}

// A uniform draw among the entries that pass; null, without a draw, when none does.
template <class Pass>
const Template* DrawFrom(const ResourceManager::TemplateList& list, Pass pass) {
  std::vector<const Template*> candidates;
  for (const Template* entry : list) {
    // Entries without an item record are passed over, so a stray template in a list can't be
    // drawn.
    const InventoryItem* item = InventoryItem::Of(entry);
    if (item && pass(*item)) candidates.push_back(entry);
  }
  if (candidates.empty()) return nullptr;
  // The upper bound must be exclusive: three candidates give an index of 0 to 2.
  return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

// --- kinds

const Template* Emote::GetEmote(std::string_view emoteName) {
  return ResourceManager::FindByName(Listed(&ResourceManager::allEmotes), emoteName);
}

bool Trick::Suits(PawnSkin::CharacterPositionType posture) const {
  return std::find(positionTypes.begin(), positionTypes.end(), posture) != positionTypes.end();
}

// Compares as integers rather than casting the id to the enum, so an id that matches no posture
// simply gives false.
bool Trick::SuitsId(int postureId) const {
  for (PawnSkin::CharacterPositionType type : positionTypes)
    if (static_cast<int>(type) == postureId) return true;
  return false;
}

const Template* PawnSkin::GetPawnSkin(std::string_view skinName) {
  return ResourceManager::FindByName(Listed(&ResourceManager::allSkins), skinName);
}

// Filters on category alone, so unlike GetRandomPawnSkin it can return a skin meant only for the
// player.
const Template* PawnSkin::GetPawnSkin(VehicleCategory cat) {
  return DrawFrom(Listed(&ResourceManager::allSkins),
                  [cat](const InventoryItem& item) { return item.category == cat; });
}

const Template* PawnSkin::GetRandomPawnSkin() {
  return DrawFrom(Listed(&ResourceManager::allSkins),
                  [](const InventoryItem& item) { return !item.onlyForPlayer; });
}

// Null when no skin is marked for bosses, so callers need to handle that. The onlyForPlayer flag
// isn't looked at here.
const Template* PawnSkin::GetRandomBossPawnSkin() {
  return DrawFrom(Listed(&ResourceManager::allSkins),
                  [](const InventoryItem& item) { return item.usedForBoss; });
}

const Template* CharSkin::GetCharSkin(std::string_view skinName) {
  return ResourceManager::FindByName(Listed(&ResourceManager::allCharSkins), skinName);
}

// Riders marked for bosses stay in this draw unless they are also onlyForPlayer.
const Template* CharSkin::GetRandomCharSkin() {
  return DrawFrom(Listed(&ResourceManager::allCharSkins),
                  [](const InventoryItem& item) { return !item.onlyForPlayer; });
}

const Template* CharSkin::GetRandomBossCharSkin() {
  return DrawFrom(Listed(&ResourceManager::allCharSkins),
                  [](const InventoryItem& item) { return item.usedForBoss; });
}

// --- the item

InventoryItem::UiModel InventoryItem::SetupForUI(GameObject& copy, int renderQueue) {
  UiModel model;
  for (MeshRenderer* renderer : copy.GetComponentsInChildren<MeshRenderer>(true)) {
    // Shadow objects are switched off and kept out of the model, so SetVisibility never touches
    // their materials.
    if (renderer->gameObject().CompareTag("Shadow")) {
      renderer->gameObject().SetActive(false);
      continue;
    }
    model.renderers.push_back(renderer);
    // Every slot gets its own copy, because the render queue and visibility set for the UI would
    // otherwise change everything else drawn with the shared material.
    std::vector<std::shared_ptr<Material>> own;
    for (const std::shared_ptr<Material>& shared : renderer->sharedMaterials()) {
      auto material = shared ? std::make_shared<Material>(*shared) : nullptr;
      if (material) {
        material->SetRenderQueue(renderQueue);
        // Pushed in pairs, so meshMaterials[i] is always the copy of originals[i]; empty slots
        // appear in neither.
        model.meshMaterials.push_back(material);
        model.originals.push_back(shared);
      }
      // Empty slots are kept as null here, so the remaining materials stay at their slot numbers.
      own.push_back(std::move(material));
    }
    renderer->SetSharedMaterials(std::move(own));
  }
  return model;
}

void InventoryItem::UiModel::SetVisibility(float alpha) const {
  for (const std::shared_ptr<Material>& material : meshMaterials)
    material->SetFloat(VISIBILITY_FLOAT, alpha);
}

const InventoryItem* InventoryItem::Of(const Template* itemTemplate) {
  return itemTemplate ? itemTemplate->record<InventoryItem>() : nullptr;
}

bool InventoryItem::IsUnlocked() const {
  return IsUnlocked(Var::gameSaveData);
}

bool InventoryItem::IsUnlocked(const Var::GameSaveData& save) const {
  // Only advert items can pass; an item with another unlock condition gives false here whatever
  // the save holds.
  if (unlockCondition != UnlockConditionType::Ad) return false;
  switch (unlockType) {
    // An advert item without a condition is offered at once; nothing else would ever unlock it.
    case UnlockType::AlwaysUnlocked:
      return true;
    case UnlockType::AfterLevel:
      // For this type price is a level, not a cost: a price of 12 unlocks the item from overall
      // level 12 on.
      return save.levelPack.overallLevel >= price;
    case UnlockType::AfterXpLevel:
      // No level is compared: the item counts as unlocked once its name is in the saved list.
      return Contains(save.unlockedAdSkins, name);
    // A trick won in the letter challenge.
    case UnlockType::Challenge:
      // IsOwned reads this same list for tricks, so a challenge trick becomes unlocked and owned
      // together.
      return Contains(save.unlockedTricks, name);
  }
  return false;
}

namespace {

// One mapping serves both kinds of access: a const save yields a pointer to a const list, a
// mutable save one that can be added to.
template <class Save>
auto OwnedIn(Save& save, InventoryItem::Kind kind) -> decltype(&save.unlockedVehicles) {
  switch (kind) {
    case InventoryItem::Kind::PawnSkin:
      return &save.unlockedVehicles;
    case InventoryItem::Kind::CharSkin:
      return &save.unlockedCharSkins;
    case InventoryItem::Kind::Emote:
      return &save.unlockedEmotes;
    case InventoryItem::Kind::Trick:
      return &save.unlockedTricks;
    case InventoryItem::Kind::Currency:
      // Currency has no list of names, so IsOwned is false for it and OwnershipList returns null,
      // which callers must check.
      return nullptr;
  }
  return nullptr;
}

}  // namespace

// The pointer leads into the given save, so changes go straight to it and it must not outlive it.
std::vector<std::string>* InventoryItem::OwnershipList(Var::GameSaveData& save, Kind kind) {
  return OwnedIn(save, kind);
}

bool InventoryItem::IsOwned(const Var::GameSaveData& save) const {
  const std::vector<std::string>* list = OwnedIn(save, kind);
  return list && Contains(*list, name);
}

// A value outside the enum reads as "Classic". The views point at string literals and never
// expire.
std::string_view InventoryItem::CollectionName(CollectionType type) {
  switch (type) {
    case CollectionType::Classic:
      return "Classic";
    case CollectionType::Wacky:
      return "Wacky";
    case CollectionType::Special:
      return "Special";
    case CollectionType::Skateboards:
      return "Skateboards";
    case CollectionType::Beach:
      return "Beach";
    case CollectionType::Secret:
      return "Secret";
    case CollectionType::Zenonauts:
      return "Zenonauts";
    case CollectionType::Hoverboards:
      return "Hoverboards";
    case CollectionType::Segway:
      return "Segway";
    case CollectionType::Wheely:
      return "Wheely";
    case CollectionType::Rockets:
      return "Rockets";
    case CollectionType::Cool:
      return "Cool";
    case CollectionType::Crazy:
      return "Crazy";
    case CollectionType::Dance:
      return "Dance";
    case CollectionType::RollerBlades:
      return "RollerBlades";
    case CollectionType::Lightning:
      return "Lightning";
  }
  return "Classic";
}

// The words differ from the enumerators: a PawnSkin is a "vehicle" and a CharSkin a "rider". An
// unknown value reads as "vehicle".
std::string_view InventoryItem::KindName(Kind kind) {
  switch (kind) {
    case Kind::PawnSkin:
      return "vehicle";
    case Kind::CharSkin:
      return "rider";
    case Kind::Emote:
      return "emote";
    case Kind::Trick:
      return "trick";
    case Kind::Currency:
      return "currency";
  }
  return "vehicle";
}

}  // namespace zeno
