/*
 * Drives the acquire paths of shop cells: buying with coins, equipping, and unlocking by advert.
 * The fixture fills a small registry and the save, then has a vehicle tab build its cells from
 * them. Tests call the button handlers on those cells and read the result back from the global
 * save and from the cells' graphics state. An advert's result arrives only while engine frames
 * run, so the advert tests press first and then advance time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_rect.h"
#include "racers/inventory_item.h"
#include "registry/resource_manager.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "shop/shop_item_kinds.h"
#include "shop/shop_tabs.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;
using Graphics = ShopItem::GraphicsType;
using Outcome = GameServices::AdOutcome;

bool Owns(const std::string& name) {
  const auto& owned = Var::gameSaveData.unlockedVehicles;
  return std::find(owned.begin(), owned.end(), name) != owned.end();
}

// A vehicle tab of three items over a registry of its own, with the offline service's simulated
// adverts running on the engine's frames.
class ShopAcquireTest : public testing::Test {
 protected:
  // The owned list and the equipped name are written before InitializeItems, so the tab is built
  // with Board already in use.
  ShopAcquireTest()
      : folder("zeno-shop-acquire"),
        resources(engine.CreateObject("Resources").AddComponent<ResourceManager>()),
        cell("Cell", [](GameObject& r) {
          UiRect& rect = r.AddComponent<UiRect>();
          rect.sizeDelta = {200, 300};
          r.AddComponent<VehicleShopItem>().rectTransform = &rect;
        }) {
    // Half a second is shorter than the one second the tests run, so an advert started just before
    // has closed by the end of it.
    services.SetAdSeconds(0.5);
    services.Attach(engine);
    Add("Board", Condition::Free, Unlock::AlwaysUnlocked, 0);
    Add("Kart", Condition::Currency, Unlock::AlwaysUnlocked, 100);
    Add("Rocket", Condition::Ad, Unlock::AlwaysUnlocked, 0);
    Var::gameSaveData.unlockedVehicles = {"Board"};
    Var::gameSaveData.currentSkinName = "Board";
    GameObject& root = engine.CreateObject("Tab");
    root.AddComponent<UiRect>();
    tab = &root.AddComponent<VehicleShopTab>();
    tab->itemHolder = &engine.CreateObject("Items", &root.transform()).AddComponent<UiRect>();
    tab->shopItemTemplate = &cell;
    tab->vehicleCollectionOrder = {InventoryItem::CollectionType::Classic};
    tab->InitializeItems();
  }
  // The body runs before the members are destroyed, so the service is unhooked while both it and
  // the engine are still alive.
  ~ShopAcquireTest() override { services.Detach(engine); }

  void Add(const std::string& name, Condition condition, Unlock unlock, int price) {
    InventoryItem item;
    item.name = name;
    item.unlockCondition = condition;
    item.unlockType = unlock;
    item.price = price;
    templates.emplace_back(
        name, [](GameObject&) {}, item);
    resources.allSkins.push_back(&templates.back());
  }
  // The failure is recorded without stopping the test, and a reference must still be returned, so
  // the first cell stands in; the tab must have at least one.
  ShopItem& Cell(const std::string& name) {
    for (const Ref<ShopItem>& c : tab->generatedItems)
      if (c->gameObject().name() == name) return *c;
    ADD_FAILURE() << "no cell " << name;
    return *tab->generatedItems.front();
  }
  // Steps of 1000000 / 120 = 8333 microseconds; one second is 120 frames.
  void RunSeconds(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 120); ++frame)
      engine.RunFrame(1000000 / 120);
  }

  // Declaration order matters: resources refers to a component living in engine, so engine must be
  // built first.
  testing_support::FreshSaveFolder folder;
  Engine engine;
  OfflineGameServices services;
  ResourceManager& resources;
  // A deque keeps its elements in place as it grows at the end, which the pointers in allSkins
  // depend on.
  std::deque<Template> templates;
  Template cell;
  VehicleShopTab* tab = nullptr;
};

TEST_F(ShopAcquireTest, BuyingNeedsThePriceAndLeavesTheItemEquipped) {
  EXPECT_EQ(Cell("Board").currentGraphicsType, Graphics::Equipped);
  EXPECT_EQ(Cell("Kart").currentGraphicsType, Graphics::Buyable);
  // One coin short of the price of 100: the purchase is refused and the 99 coins stay. One more
  // coin makes exactly 100, which is enough and leaves 0.
  Var::gameSaveData.AddCurrency(CurrencyType::Coins, 99);
  Cell("Kart").BuyButton();
  EXPECT_FALSE(Owns("Kart"));
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 99);
  EXPECT_EQ(Cell("Kart").currentGraphicsType, Graphics::Buyable);

  Var::gameSaveData.AddCurrency(CurrencyType::Coins, 1);
  Cell("Kart").BuyButton();
  EXPECT_TRUE(Owns("Kart"));
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 0);
  EXPECT_EQ(Var::gameSaveData.currentSkinName, "Kart");
  EXPECT_EQ(Cell("Kart").currentGraphicsType, Graphics::Equipped);
  EXPECT_EQ(Cell("Board").currentGraphicsType, Graphics::Unequipped)
      << "the other cells kept their old state";

  Cell("Board").EquipButton();
  EXPECT_EQ(Var::gameSaveData.currentSkinName, "Board");
  EXPECT_EQ(Cell("Board").currentGraphicsType, Graphics::Equipped);
  EXPECT_EQ(Cell("Kart").currentGraphicsType, Graphics::Unequipped);
}

// Only an advert watched to the end unlocks; a skipped or failed one leaves the item to be had by
// the next advert.
TEST_F(ShopAcquireTest, OnlyAWatchedAdvertUnlocks) {
  struct Case {
    Outcome outcome;
    bool unlocked;
  };
  // Watched comes last because it leaves Rocket owned, while the other two cases need it still
  // locked.
  for (const Case& c :
       {Case{Outcome::Skipped, false}, Case{Outcome::Unavailable, false}, Case{Outcome::Watched, true}}) {
    services.SetAdOutcome(c.outcome);
    Cell("Rocket").UnlockForAdButton();
    EXPECT_FALSE(Owns("Rocket")) << "unlocked before the advert closed";
    RunSeconds(1);
    EXPECT_EQ(Owns("Rocket"), c.unlocked) << static_cast<int>(c.outcome);
    EXPECT_EQ(Cell("Rocket").currentGraphicsType, c.unlocked ? Graphics::Equipped : Graphics::Buyable);
  }
}

TEST_F(ShopAcquireTest, AnAdvertClosingAfterItsCellIsGoneTouchesNothing) {
  services.SetAdOutcome(Outcome::Watched);
  Cell("Rocket").UnlockForAdButton();
  // The tab goes while the advert is still running, so the result comes due with no cell left.
  // From here tab dangles, and the check reads the save instead.
  engine.DestroyImmediate(tab->gameObject());
  RunSeconds(1);
  EXPECT_FALSE(Owns("Rocket"));
}

}  // namespace
}  // namespace zeno
