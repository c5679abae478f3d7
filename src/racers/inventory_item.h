#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "racers/pawn_skin.h"
#include "save/save_currency_type.h"
#include "save/var.h"

namespace zeno {

class GameObject;
class Material;
class MeshRenderer;
class Template;

// What an emote item carries: the id the riders' animation plays before "Win".
class Emote {
 public:
  int emoteId = 0;

  // The first emote of the registry with that name, or null.
  static const Template* GetEmote(std::string_view emoteName);
};

// What a trick item carries: the postures that can perform it (the first is the one the shop's
// preview rides), the animation number, and whether the vehicle rides along on the first rider's
// "VehicleBone" while it plays.
class Trick {
 public:
  // The vehicle the shop's preview shows the trick on (a vehicle's object name).
  std::string previewSkin;
  bool snapVehicleToBone = false;
  int trickId = 0;
  std::vector<PawnSkin::CharacterPositionType> positionTypes;

  bool Suits(PawnSkin::CharacterPositionType posture) const;
  bool SuitsId(int postureId) const;
};

// Everything a player can own: a vehicle, a rider, an emote, a trick or a currency prize. The item's
// template carries this record, so the registry's lists, the shop and the prize screens read an item
// without building it; the template's name is the item's name everywhere, in the save above all.
class InventoryItem {
 public:
  enum class Kind { PawnSkin = 0, CharSkin = 1, Emote = 2, Trick = 3, Currency = 4 };
  enum class UnlockConditionType { Currency = 0, Ad = 1, Free = 2 };
  enum class UnlockType { AlwaysUnlocked = 0, AfterLevel = 1, AfterXpLevel = 2, Challenge = 3 };
  // The shop's sections; the lower-cased value name is the section title's localisation key.
  enum class CollectionType {
    Classic = 0,
    Wacky = 1,
    Special = 2,
    Skateboards = 3,
    Beach = 4,
    Secret = 5,
    Zenonauts = 6,
    Hoverboards = 7,
    Segway = 8,
    Wheely = 9,
    Rockets = 10,
    Cool = 11,
    Crazy = 12,
    Dance = 13,
    RollerBlades = 14,
    Lightning = 15,
  };
  static constexpr int COLLECTION_COUNT = 16;

  // A pose of the item's model inside a UI element: position in its units, Euler degrees, a
  // uniform scale.
  class Orientation {
   public:
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    float scale = 1;
  };

  // The shop pose's scale that shows a model at its own size.
  static constexpr float SHOP_SCALE = 125;
  static constexpr const char* VISIBILITY_FLOAT = "_Visibility";
  static constexpr const char* DISTANCE_VISIBILITY_FLOAT = "_DistanceVisibility";

  std::string name;
  Kind kind = Kind::PawnSkin;
  CollectionType collectionType = CollectionType::Classic;
  UnlockConditionType unlockCondition = UnlockConditionType::Free;
  UnlockType unlockType = UnlockType::AlwaysUnlocked;
  CurrencyType currencyType = CurrencyType::Coins;
  // The price in currencyType; for an AfterLevel item the level from which its advert is offered.
  int price = 100;
  // Listed in the shop only once owned.
  bool isSecret = false;
  Orientation levelCompleteScreenOrientation{{0, -115, 0}, {0, 160, 0}, 200};
  Orientation chestGamePrizeOrientation{{0, 0, 0}, {0, 0, 0}, 75};
  Orientation chestGameChestOrientation{{0, -40, 0}, {30, 180, 0}, 75};
  Orientation shopOrientation{{0, -75, 0}, {0, 180, 0}, 125};
  bool usedForBoss = false;
  bool onlyForPlayer = false;
  // Vehicles: the kind of vehicle and its riders' posture, read before it is built.
  PawnSkin::VehicleCategory category = PawnSkin::VehicleCategory::Generic;
  PawnSkin::CharacterPositionType characterPosition = PawnSkin::CharacterPositionType::Skating;
  Emote emote;
  Trick trick;

  // A copy of an item's model shown inside the UI: its renderers and the materials they draw with,
  // the copy's own, so greying or fading it never touches the racers that share the originals.
  class UiModel {
   public:
    std::vector<MeshRenderer*> renderers;
    std::vector<std::shared_ptr<Material>> meshMaterials;
    // The material each of meshMaterials was copied from.
    std::vector<std::shared_ptr<Material>> originals;

    // Every material gets "_Visibility" = alpha.
    void SetVisibility(float alpha) const;
  };

  // The render queue of models drawn inside the UI.
  static constexpr int UI_RENDER_QUEUE = 4900;

  // Prepares a copy of the item's model for the UI: renderers tagged "Shadow" are switched off, and
  // every other renderer draws with materials of its own in `renderQueue`.
  static UiModel SetupForUI(GameObject& copy, int renderQueue);

  // The item a template carries, or null for a template that is no item.
  static const InventoryItem* Of(const Template* itemTemplate);

  // Whether the item's advert unlock is offered now.
  bool IsUnlocked() const;
  bool IsUnlocked(const Var::GameSaveData& save) const;

  // The save list that records the item as owned, and whether it is in it. Currency prizes are
  // never owned.
  static std::vector<std::string>* OwnershipList(Var::GameSaveData& save, Kind kind);
  bool IsOwned(const Var::GameSaveData& save) const;

  static std::string_view CollectionName(CollectionType type);
  static std::string_view KindName(Kind kind);
};

}  // namespace zeno
