#pragma once

#include <string>
#include <vector>

#include "platform/storage/json_record.h"

namespace zeno {

class ContentPack;

// The shop's side of every item, as data: how it is acquired, its price, its collection and who may
// wear it. A vehicle's or rider's settings sit in its own entry of vehicles.json or riders.json
// (beside its looks, which the pawn skin kit reads); emotes, tricks and currency prizes are entries
// of catalogue.json, made here from their entries alone. Enumerations are written by value name
// ("Currency", "Classic").
class ItemCatalogue {
 public:
  static constexpr const char* FILE = "content/catalogue.json";
  static constexpr const char* VEHICLES_FILE = "content/vehicles.json";
  static constexpr const char* RIDERS_FILE = "content/riders.json";

  class Entry {
   public:
    std::string name;
    // "vehicle", "rider", "emote", "trick" or "currency".
    std::string kind;
    std::string collection = "Classic";
    std::string unlockCondition = "Free";
    std::string unlockType = "AlwaysUnlocked";
    std::string currency = "Coins";
    int price = 100;
    bool isSecret = false;
    bool usedForBoss = false;
    bool onlyForPlayer = false;
    // Vehicles: the kind of vehicle and the riders' posture.
    std::string category = "Generic";
    std::string characterPosition = "Skating";
    // Emotes.
    int emoteId = 0;
    // Tricks.
    int trickId = 0;
    std::vector<std::string> positionTypes;
    bool snapVehicleToBone = false;
    std::string previewSkin;
    // The model's scale in a shop cell (1: the default pose).
    float shopScale = 1;
    // The model's turn in a shop cell, degrees about x, y and z, about its middle (none: the
    // default pose, facing the player).
    std::vector<float> shopRotation;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(kind);
      ZENO_FIELD(collection);
      ZENO_FIELD(unlockCondition);
      ZENO_FIELD(unlockType);
      ZENO_FIELD(currency);
      ZENO_FIELD(price);
      ZENO_FIELD(isSecret);
      ZENO_FIELD(usedForBoss);
      ZENO_FIELD(onlyForPlayer);
      ZENO_FIELD(category);
      ZENO_FIELD(characterPosition);
      ZENO_FIELD(emoteId);
      ZENO_FIELD(trickId);
      ZENO_FIELD(positionTypes);
      ZENO_FIELD(snapVehicleToBone);
      ZENO_FIELD(previewSkin);
      ZENO_FIELD(shopScale);
      ZENO_FIELD(shopRotation);
    }
  };

  // The shop's fields of the looks files' entries; everything else in them is the kit's.
  class Vehicles {
   public:
    std::vector<Entry> vehicles;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(vehicles);
    }
  };
  class Riders {
   public:
    std::vector<Entry> riders;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(riders);
    }
  };

  std::vector<Entry> items;
  Vehicles vehicles;
  Riders riders;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(items);
  }

  // Gives every item template of the pack its settings: an entry's for a vehicle or rider a kit
  // built, a new template for an emote, trick or currency prize, and free defaults for an item no
  // entry names. A bad entry is logged and left out (or keeps its defaults).
  void Apply(ContentPack& pack) const;

  // Points the registry's currency pouch slots at the catalogue's "CoinPouch" and "GemPouch".
  static void Register(ContentPack& pack);
};

}  // namespace zeno
