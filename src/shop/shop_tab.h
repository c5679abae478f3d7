#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "racers/game_camera.h"
#include "shop/ui_skin.h"

namespace zeno {

class ShopElement;
class ShopItem;
class Template;
class UiRect;
class UiScrollArea;

// The shop's item kinds, one tab each.
enum class ShopCategoryType { Vehicle = 0, CharSkin = 1, Emote = 2, Tricks = 3 };

// One tab of the shop: its items as titled collection sections in a grid of four columns inside a
// vertical scroll area, built once when the screen is made.
class ShopTab : public Component {
 public:
  static constexpr const char* VISIBILITY_ID = "_Visibility";
  static constexpr int COLUMNS = 4;
  // Room left below the last row, so it scrolls clear of the tab buttons.
  static constexpr float BOTTOM_ROOM = 650;

  GameCamera::CameraOrientation cameraOrientation;
  ShopCategoryType categoryType = ShopCategoryType::Vehicle;
  Ref<UiRect> itemHolder;
  Ref<UiScrollArea> scrollRect;
  // Builders of a cell, a filler and a collection title under a parent.
  const Template* shopItemTemplate = nullptr;
  const Template* emptyItemTemplate = nullptr;
  const Template* categoryTitleTemplate = nullptr;
  bool generateItems = true;
  std::vector<Ref<ShopElement>> generatedElements;
  std::vector<Ref<ShopItem>> generatedItems;
  std::vector<Ref<UiRect>> generatedEmptySlots;
  std::vector<Ref<ShopElement>> generatedTitles;
  glm::vec2 offset{0, 0};
  glm::vec2 gapOffset{40, 20};

  virtual bool IsItemUnlocked(const UISkin& item) const = 0;
  virtual std::vector<UISkin> GetSkinsCollection() const = 0;
  virtual std::vector<std::string> GetCollectionNames() const = 0;
  virtual void InitializeItems();
  virtual const Template* GetShopItemTemplate(std::string_view collection) const;
  virtual void Close();
  virtual void Open();

  void RefreshItems();

 protected:
  // The items of `list` whose collection the tab shows, in list order; the others are logged.
  std::vector<UISkin> SkinsOf(const std::vector<const Template*>& list,
                              const std::vector<InventoryItem::CollectionType>& order,
                              std::string_view tabText) const;
  static std::vector<std::string> NamesOf(const std::vector<InventoryItem::CollectionType>& order);
  ShopItem* CreateShopItem(UiRect& parent, const UISkin& skin, std::string_view collection);
};

}  // namespace zeno
