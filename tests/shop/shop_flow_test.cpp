#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_area.h"
#include "racers/game_camera.h"
#include "racers/player.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/menu_screen.h"
#include "screens/screens_scene.h"
#include "screens/watch_ad_button.h"
#include "shop/shop_item.h"
#include "shop/shop_screen.h"
#include "shop/shop_tab.h"

namespace zeno {
namespace {

using State = GameLogic::GameState;
using Category = ShopScreen::CategoryType;

// The game booted headless to its main menu, its shop opened by pressing the menu's button.
class ShopFlowTest : public testing_support::ScreensScene {
 protected:
  void OpenShop(int overallLevel = 0) {
    Load();
    OfflineGameServices* services = host->offlineServices();
    ASSERT_NE(services, nullptr);
    services->SetAdSeconds(0.25);
    // The menu offers the shop from the first level on, and the rating was asked for already.
    nlohmann::json config = services->RemoteConfig();
    config["shopAppearAfterLevel"] = 0;
    services->SetRemoteConfig(config);
    Var::gameSaveData.showedRateUs = true;
    ASSERT_TRUE(host->Reload());
    Var::gameSaveData.levelPack.overallLevel = overallLevel;
    ASSERT_TRUE(canvas().Press("ShopButton"));
    Run(120);
    ASSERT_EQ(State(), State::Shop);
    shop = MenuScreen::GetMenuScreen<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->open);
  }
  Category OpenTab() const { return shop->currentTab ? shop->currentTab->categoryType : Category::Vehicle; }
  ShopItem* Cell(const char* name) {
    GameObject* object = canvas().FindShown(name);
    return object ? object->GetComponent<ShopItem>() : nullptr;
  }
  // A cell of the open tab, in view or not.
  ShopItem* AnyCell(const std::string& name) {
    for (const Ref<ShopItem>& cell : shop->currentTab->generatedItems)
      if (cell && cell->gameObject().name() == name) return cell.get();
    return nullptr;
  }

  ShopScreen* shop = nullptr;
};

// Every opening starts on the riders; the tabs switch by their buttons, the camera takes each tab's
// pose, and the tricks tab stays locked below its level.
TEST_F(ShopFlowTest, TabsSwitchByTheirButtonsAndTheTricksTabOpensFromItsLevel) {
  OpenShop();
  EXPECT_EQ(OpenTab(), Category::CharSkin);
  ASSERT_TRUE(canvas().Press("VehicleTabButton"));
  Run(60);
  EXPECT_EQ(OpenTab(), Category::Vehicle);
  EXPECT_EQ(The::camera->currentOrientation->rotation, shop->currentTab->cameraOrientation.rotation);
  ASSERT_TRUE(canvas().Press("TricksTabButton"));
  Run(30);
  EXPECT_EQ(OpenTab(), Category::Vehicle) << "a locked tab opened";
  EXPECT_TRUE(Shown("TricksTabButton/Locked"));

  ASSERT_TRUE(canvas().Press("BackButton"));
  Run(60);
  EXPECT_EQ(State(), State::MainMenu);
  EXPECT_FALSE(shop->open);
  Var::gameSaveData.levelPack.overallLevel = 20;
  ASSERT_TRUE(canvas().Press("ShopButton"));
  Run(120);
  EXPECT_EQ(OpenTab(), Category::CharSkin) << "the shop opened on the tab of the last visit";
  EXPECT_FALSE(Shown("TricksTabButton/Locked"));
  ASSERT_TRUE(canvas().Press("TricksTabButton"));
  Run(120);
  EXPECT_EQ(OpenTab(), Category::Tricks);
  EXPECT_TRUE(Shown("TrickChallenge/LetterChallengeButton"));
  // An owned trick is always in use: it offers neither equip nor play.
  for (const char* trick : {"RunningTrickDefault", "SkateTrickDefault", "SurfTrickDefault"}) {
    ShopItem* cell = Cell(trick);
    ASSERT_NE(cell, nullptr) << trick;
    EXPECT_EQ(cell->currentGraphicsType, ShopItem::GraphicsType::Equipped) << trick;
    EXPECT_FALSE(Shown((std::string(trick) + "/EquipButton").c_str())) << trick;
    EXPECT_FALSE(Shown((std::string(trick) + "/PlayButton").c_str())) << trick;
  }
}

// The equipped rider offers play, which leaves the shop for the race.
TEST_F(ShopFlowTest, PlayLeavesTheShopForTheMainMenu) {
  OpenShop();
  ShopItem* rider = Cell("Stickman");
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->currentGraphicsType, ShopItem::GraphicsType::Equipped);
  ASSERT_TRUE(canvas().Press("Stickman"));
  Run(10);
  EXPECT_TRUE(rider->selected);
  EXPECT_EQ(shop->lastSelectedShopItem.get(), rider);
  ASSERT_TRUE(canvas().Press("Stickman/PlayButton"));
  Run(60);
  EXPECT_EQ(State(), State::MainMenu);
  EXPECT_FALSE(rider->selected) << "closing the shop keeps a cell selected";
}

// The advert unlock cannot be pressed until an advert is ready, and after a skipped one it waits a
// moment before it looks for the next.
TEST_F(ShopFlowTest, TheAdvertUnlockWaitsForAnAdvert) {
  // The chef's advert is offered from level 4.
  OpenShop(4);
  OfflineGameServices& services = *host->offlineServices();
  ShopItem* chef = AnyCell("Chef");
  ASSERT_NE(chef, nullptr);
  WatchAdButton* button = chef->unlockForAdButton.get();
  ASSERT_NE(button, nullptr);
  shop->currentTab->scrollRect->SetScrollOffset(-chef->rectTransform->anchoredPosition.y);
  Run(2);
  ASSERT_TRUE(button->gameObject().activeInHierarchy());
  EXPECT_TRUE(button->interactable) << "an advert is ready";
  services.SetAdOutcome(GameServices::AdOutcome::Unavailable);
  button->CheckAd(true);
  Run(30);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(button->loadingHolder->gameObject().activeSelf());
  services.SetAdOutcome(GameServices::AdOutcome::Skipped);
  Run(2);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(button->loadingHolder->gameObject().activeSelf());

  chef->UnlockForAdButton();
  Run(60);
  EXPECT_EQ(chef->currentGraphicsType, ShopItem::GraphicsType::Buyable) << "a skipped advert unlocked";
  EXPECT_FALSE(button->interactable) << "the button did not wait after the skipped advert";
  // The advert closed a quarter of a second after the press; the wait runs from then.
  Run(static_cast<int>(button->waitDelay * 120) - 40);
  EXPECT_FALSE(button->interactable) << "the wait was shorter than its delay";
  Run(20);
  EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace zeno
