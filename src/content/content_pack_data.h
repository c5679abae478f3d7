#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/item_catalogue.h"
#include "platform/storage/json_record.h"

namespace zeno {

// The data half of the content pack: lists of names, numbers and texts in assets/content/. Each file
// is read tolerantly: a missing or unreadable file, broken JSON or a field of the wrong type is
// logged and keeps the compiled default, so the game always starts.
class ContentPackData {
 public:
  static constexpr const char* CONTENT_SETS_FILE = "content/content_sets.json";
  static constexpr const char* TEXTS_FILE = "content/texts.json";
  static constexpr const char* ITEMS_FILE = "content/items.json";
  static constexpr const char* BUNDLES_FILE = "content/bundles.json";

  class ContentSetEntry {
   public:
    int availableFromLevel = 0;
    bool useInRandomizedList = true;
    std::vector<std::string> contents;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(availableFromLevel);
      ZENO_FIELD(useInRandomizedList);
      ZENO_FIELD(contents);
    }
  };

  class ContentSets {
   public:
    std::vector<ContentSetEntry> trackPieceContentSets;
    std::vector<ContentSetEntry> bonusLevelContentSets;
    std::vector<ContentSetEntry> finishLineContentSets;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(trackPieceContentSets);
      ZENO_FIELD(bonusLevelContentSets);
      ZENO_FIELD(finishLineContentSets);
    }
  };

  // Opponent names and the localisation keys of the in-race texts. Never empty: an empty list in the
  // file falls back to these defaults.
  class Texts {
   public:
    std::vector<std::string> userNames{"Racer", "Rider", "Drifter", "Flipper"};
    std::vector<std::string> congratsTexts{"awesome", "great", "amazing"};
    std::vector<std::string> killTexts{"knockout", "smashed"};

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(userNames);
      ZENO_FIELD(congratsTexts);
      ZENO_FIELD(killTexts);
    }
  };

  // The order of the item lists by object name. A list left empty keeps the order in which the items
  // were registered; registered items a list does not name follow the named ones.
  class Items {
   public:
    std::vector<std::string> allSkins;
    std::vector<std::string> allCharSkins;
    std::vector<std::string> teamSkins;
    std::vector<std::string> allEmotes;
    std::vector<std::string> allTricks;
    std::string treasureBossVehicleSkin;
    std::string treasureBossCharSkin;
    // Prize lists name items of any kind and hold exactly what they name, in that order.
    std::vector<std::string> rewardItems;
    std::vector<std::string> chestGamePrizes;
    std::vector<std::string> letterChallengePrizes;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(allSkins);
      ZENO_FIELD(allCharSkins);
      ZENO_FIELD(teamSkins);
      ZENO_FIELD(allEmotes);
      ZENO_FIELD(allTricks);
      ZENO_FIELD(treasureBossVehicleSkin);
      ZENO_FIELD(treasureBossCharSkin);
      ZENO_FIELD(rewardItems);
      ZENO_FIELD(chestGamePrizes);
      ZENO_FIELD(letterChallengePrizes);
    }
  };

  class BundleEntry {
   public:
    std::string name;
    std::string titleKey;
    std::string titleFormattedKey;
    int shopBundleType = 1;
    std::string vehicleSkin;
    std::string charSkin;
    // The value name of the power-up type ("Lightning").
    std::string powerUpType = "Lightning";
    std::string vehicleIconTextKey;
    std::string powerUpIconTextKey;
    std::string skinIconTextKey;
    std::string shopVehicleIconTextKey;
    std::string shopPowerUpIconTextKey;
    std::string shopSkinIconTextKey;
    std::vector<float> menuPreviewPosition{0.0f, 0.0f, 0.0f};
    int compositionCharacterEmoteId = 3;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(titleKey);
      ZENO_FIELD(titleFormattedKey);
      ZENO_FIELD(shopBundleType);
      ZENO_FIELD(vehicleSkin);
      ZENO_FIELD(charSkin);
      ZENO_FIELD(powerUpType);
      ZENO_FIELD(vehicleIconTextKey);
      ZENO_FIELD(powerUpIconTextKey);
      ZENO_FIELD(skinIconTextKey);
      ZENO_FIELD(shopVehicleIconTextKey);
      ZENO_FIELD(shopPowerUpIconTextKey);
      ZENO_FIELD(shopSkinIconTextKey);
      ZENO_FIELD(menuPreviewPosition);
      ZENO_FIELD(compositionCharacterEmoteId);
    }
  };

  class Bundles {
   public:
    std::vector<BundleEntry> shopBundles;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(shopBundles);
    }
  };

  ContentSets contentSets;
  Texts texts;
  Items items;
  Bundles bundles;
  ItemCatalogue catalogue;

  // Reads every file from the assets folder `assetsFolder`. True when every file was read whole;
  // false when any was missing or broken (logged; its defaults stay).
  bool Load(const std::filesystem::path& assetsFolder);
};

}  // namespace zeno
