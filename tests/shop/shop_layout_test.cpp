/*
 * Checks where a vehicle tab puts its titles, cells and fillers, which items it leaves out, and
 * what text a price label shows. The layout tests register items, build a tab from templates of
 * known size, and compare positions worked out by hand. The save must be set before the build,
 * since ownership decides which secret items get a cell. The label test needs no tab: it passes
 * items and a local save straight to the label function.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "localization/orvo_localized_text.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_rect.h"
#include "racers/inventory_item.h"
#include "registry/resource_manager.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "shop/price_ui.h"
#include "shop/shop_element.h"
#include "shop/shop_item_kinds.h"
#include "shop/shop_tabs.h"

namespace zeno {
namespace {

using Collection = InventoryItem::CollectionType;
using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;

// Shared by the templates and the expected positions. With the gaps of 40 and 20, columns step by
// 200 + 40 = 240 and rows by 300 + 20 = 320.
constexpr glm::vec2 CELL{200, 300};

// Builds a template's root: the rect is added first so that the element C can point at it. C needs
// a rectTransform member, through which the tests read a cell's position.
template <class C>
void Sized(GameObject& root, glm::vec2 size) {
  UiRect& rect = root.AddComponent<UiRect>();
  rect.sizeDelta = size;
  root.AddComponent<C>().rectTransform = &rect;
}

// A vehicle tab over a registry of its own, with cells, fillers and titles of known sizes.
class ShopLayoutTest : public testing::Test {
 protected:
  ShopLayoutTest()
      : resources(engine.CreateObject("Resources").AddComponent<ResourceManager>()),
        cell("Cell", [](GameObject& r) { Sized<VehicleShopItem>(r, CELL); }),
        filler("Filler", [](GameObject& r) { Sized<ShopElement>(r, CELL); }),
        title("Title", [](GameObject& r) {
          Sized<ShopElement>(r, {1000, 80});
        }) {
    // The save is global and outlives a test, so it is reset here; otherwise a vehicle owned in
    // one test would still be owned in the next.
    Var::gameSaveData = Var::GameSaveData();
  }

  // Registers an item with just the fields the layout tests vary; the others keep their defaults.
  // The registry holds a pointer into templates, a deque, so adding more items does not move the
  // earlier ones.
  void Add(const std::string& name, Collection collection, bool secret = false) {
    InventoryItem item;
    item.name = name;
    item.collectionType = collection;
    item.isSecret = secret;
    templates.emplace_back(
        name, [](GameObject&) {}, item);
    resources.allSkins.push_back(&templates.back());
  }

  // Makes a new tab from whatever is registered and owned at the time of the call. Templates and
  // collection order are assigned before InitializeItems, which builds from them. Rockets is
  // missing from the order so that a test can check an item of an unlisted collection.
  VehicleShopTab& Build() {
    GameObject& root = engine.CreateObject("Tab");
    root.AddComponent<UiRect>();
    VehicleShopTab& tab = root.AddComponent<VehicleShopTab>();
    tab.itemHolder = &engine.CreateObject("Items", &root.transform()).AddComponent<UiRect>();
    tab.shopItemTemplate = &cell;
    tab.emptyItemTemplate = &filler;
    tab.categoryTitleTemplate = &title;
    tab.vehicleCollectionOrder = {Collection::Classic, Collection::Secret, Collection::Wacky};
    tab.InitializeItems();
    return tab;
  }

  Engine engine;
  ResourceManager& resources;
  std::deque<Template> templates;
  Template cell, filler, title;
};

// Four columns from x0 = gx/2 - 2(W + gx), rows one cell height and gap apart, the last row filled
// up with fillers.
TEST_F(ShopLayoutTest, CellsFillFourColumnsAndFillersCompleteTheLastRow) {
  // Five items, for example, fill one row and put one cell in the second, which leaves 3 fillers
  // at y = -100 - 320 = -420. Four or eight items end on a full row and need none.
  struct Case {
    int items;
    size_t fillers;
    float lastRowY;
  };
  // The title takes 80 + 20 below the top; each further row 300 + 20.
  for (const Case& c :
       std::vector<Case>{{1, 3, -100}, {4, 0, -100}, {5, 3, -420}, {8, 0, -420}, {9, 3, -740}}) {
    // allSkins points into templates, so the two are emptied together; without this the second
    // case would lay out 1 + 4 items instead of 4.
    templates.clear();
    resources.allSkins.clear();
    for (int i = 0; i < c.items; ++i)
      Add("Item" + std::to_string(i), Collection::Classic);
    VehicleShopTab& tab = Build();
    ASSERT_EQ(tab.generatedItems.size(), static_cast<size_t>(c.items));
    EXPECT_EQ(tab.generatedEmptySlots.size(), c.fillers) << c.items << " items";
    ASSERT_EQ(tab.generatedTitles.size(), 1u);
    EXPECT_EQ(tab.generatedTitles[0]->gameObject().name(), "Classic");
    // Gives 20 - 480 = -460, so the four columns stand at -460, -220, 20 and 260.
    const float x0 = 40.0f / 2 - 2 * (CELL.x + 40);
    for (int i = 0; i < c.items; ++i) {
      const glm::vec2 at = tab.generatedItems[static_cast<size_t>(i)]->rectTransform->anchoredPosition;
      EXPECT_FLOAT_EQ(at.x, x0 + static_cast<float>(i % 4) * (CELL.x + 40))
          << c.items << " items, cell " << i;
      EXPECT_FLOAT_EQ(at.y, -100 - static_cast<float>(i / 4) * (CELL.y + 20))
          << c.items << " items, cell " << i;
    }
    for (size_t f = 0; f < tab.generatedEmptySlots.size(); ++f) {
      const glm::vec2 at = tab.generatedEmptySlots[f]->anchoredPosition;
      // Fillers start in the column after the last cell: with 5 items, 5 % 4 = 1, so they take
      // columns 1 to 3.
      EXPECT_FLOAT_EQ(at.x, x0 + static_cast<float>(static_cast<size_t>(c.items % 4) + f) * (CELL.x + 40));
      EXPECT_FLOAT_EQ(at.y, c.lastRowY);
    }
    // The holder reaches one row step below the last row's top, plus the bottom room: for 5 items
    // 420 + 300 + 20 = 740 plus BOTTOM_ROOM.
    EXPECT_FLOAT_EQ(tab.itemHolder->sizeDelta.y, ShopTab::BOTTOM_ROOM - (c.lastRowY - CELL.y - 20));
    engine.DestroyImmediate(tab.gameObject());
  }
}

// A collection whose only items are secret and not owned has no title and no cells; once one is
// owned, the next build shows it. An item of a collection the tab does not show is left out.
TEST_F(ShopLayoutTest, SecretItemsShowOnlyOnceOwned) {
  Add("Hidden", Collection::Secret, true);
  Add("Odd", Collection::Rockets);
  VehicleShopTab& first = Build();
  EXPECT_TRUE(first.generatedItems.empty());
  EXPECT_TRUE(first.generatedTitles.empty());
  engine.DestroyImmediate(first.gameObject());

  // The registry stays as it was; ownership in the save is the sole change between the two builds.
  Var::gameSaveData.unlockedVehicles.push_back("Hidden");
  VehicleShopTab& second = Build();
  ASSERT_EQ(second.generatedItems.size(), 1u);
  EXPECT_EQ(second.generatedItems[0]->gameObject().name(), "Hidden");
  ASSERT_EQ(second.generatedTitles.size(), 1u);
  EXPECT_EQ(second.generatedTitles[0]->gameObject().name(), "Secret");
}

// The save is at level 5 with 50 experience, and the last argument of 100 is what that experience
// is measured against, hence the 50% for the next prize.
TEST(PriceLabelTest, EachWayToAcquireAnItemHasItsLabel) {
  Var::GameSaveData save;
  save.levelPack.overallLevel = 5;
  save.experience = 50;
  InventoryItem first, second;
  first.name = "First";
  second.name = "Second";
  const Template firstPrize("First", [](GameObject&) {});
  // The queue holds First alone. The items under test are separate objects, so what ties one to
  // its place in the queue is the name.
  const std::vector<const Template*> queue{&firstPrize};
  struct Case {
    const char* what;
    Condition condition;
    Unlock unlock;
    CurrencyType currency;
    int price;
    const char* name;
    std::string text;
    float maxSize;
  };
  // Translated words are looked up the same way for the expected text, so these parts of the table
  // do not depend on the wording of a language.
  const auto T = [](const char* key) { return OrvoLocalizedText::GetLocalizedValue(key); };
  // For an item unlocked after a level, price holds that level: 12 is above the save's 5 and shows
  // as locked, while 5 is already reached and shows as free.
  const std::vector<Case> cases{
      {"coins", Condition::Currency, Unlock::AlwaysUnlocked, CurrencyType::Coins, 250, "A", "250Coins", 50},
      {"gems in short form", Condition::Currency, Unlock::AlwaysUnlocked, CurrencyType::Gems, 1500, "A",
       "1.5KGems", 50},
      {"below its level", Condition::Ad, Unlock::AfterLevel, CurrencyType::Coins, 12, "A",
       "Lock  " + T("level") + " 12", 50},
      {"at its level", Condition::Ad, Unlock::AfterLevel, CurrencyType::Coins, 5, "A", T("free"), 50},
      {"the next race prize", Condition::Ad, Unlock::AfterXpLevel, CurrencyType::Coins, 0, "First", "50%",
       50},
      {"a later race prize", Condition::Ad, Unlock::AfterXpLevel, CurrencyType::Coins, 0, "Second",
       "Lock  Race Prize", 50},
      {"a challenge trick not won", Condition::Ad, Unlock::Challenge, CurrencyType::Coins, 0, "Spin",
       "ABC    " + T("challenge"), 35},
      {"free", Condition::Free, Unlock::AlwaysUnlocked, CurrencyType::Coins, 0, "A", T("free"), 50},
  };
  for (const Case& c : cases) {
    InventoryItem item;
    item.name = c.name;
    item.unlockCondition = c.condition;
    item.unlockType = c.unlock;
    item.currencyType = c.currency;
    item.price = c.price;
    const PriceUI::Label label = PriceUI::LabelFor(item, save, queue, 100);
    EXPECT_EQ(label.text, c.text) << c.what;
    EXPECT_FLOAT_EQ(label.maxSize, c.maxSize) << c.what;
  }
  // Owning the trick, matched by name in the save, replaces the challenge label with the in-use
  // one.
  save.unlockedTricks.push_back("Spin");
  InventoryItem won;
  won.name = "Spin";
  won.unlockCondition = Condition::Ad;
  won.unlockType = Unlock::Challenge;
  EXPECT_EQ(PriceUI::LabelFor(won, save, queue, 100).text, OrvoLocalizedText::GetLocalizedValue("inUse"));
  // 400 out of 100 would be 400%, but the label stops at 100%.
  save.experience = 400;
  InventoryItem next;
  next.name = "First";
  next.unlockCondition = Condition::Ad;
  next.unlockType = Unlock::AfterXpLevel;
  EXPECT_EQ(PriceUI::LabelFor(next, save, queue, 100).text, "100%") << "progress is clamped";
}

}  // namespace
}  // namespace zeno
