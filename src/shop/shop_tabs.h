#pragma once

#include <vector>

#include "shop/shop_tab.h"

namespace zeno {

// The four tabs: which registry list each offers, in which collection order, and what owning means.
class VehicleShopTab : public ShopTab {
 public:
  std::vector<InventoryItem::CollectionType> vehicleCollectionOrder;

  bool IsItemUnlocked(const UISkin& item) const override;
  std::vector<UISkin> GetSkinsCollection() const override;
  std::vector<std::string> GetCollectionNames() const override { return NamesOf(vehicleCollectionOrder); }
};

// Carries the free-currency offer above its collections, from the level that opens it.
class CharSkinShopTab : public ShopTab {
 public:
  std::vector<InventoryItem::CollectionType> skinCollectionOrder;
  const Template* gemsOfferElement = nullptr;

  bool IsItemUnlocked(const UISkin& item) const override;
  std::vector<UISkin> GetSkinsCollection() const override;
  std::vector<std::string> GetCollectionNames() const override { return NamesOf(skinCollectionOrder); }
  void InitializeItems() override;
};

class EmoteShopTab : public ShopTab {
 public:
  std::vector<InventoryItem::CollectionType> skinCollectionOrder;

  bool IsItemUnlocked(const UISkin& item) const override;
  std::vector<UISkin> GetSkinsCollection() const override;
  std::vector<std::string> GetCollectionNames() const override { return NamesOf(skinCollectionOrder); }
  // The player's riders play the equipped emote whenever the tab shows.
  void Open() override;
};

// Carries the letter-challenge title, with its button, above its collections.
class TricksShopTab : public ShopTab {
 public:
  std::vector<InventoryItem::CollectionType> skinCollectionOrder;
  const Template* tricksTitleElement = nullptr;

  bool IsItemUnlocked(const UISkin& item) const override;
  std::vector<UISkin> GetSkinsCollection() const override;
  std::vector<std::string> GetCollectionNames() const override { return NamesOf(skinCollectionOrder); }
  void InitializeItems() override;
  // Every cell shows the equipped rider in its trick.
  void Open() override;
};

}  // namespace zeno
