#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/char_animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_property.h"
#include "platform/scene/game_object.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_area.h"
#include "racers/game_camera.h"
#include "racers/pawn_char_skin.h"
#include "racers/player.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/menu_screen.h"
#include "screens/screens_scene.h"
#include "screens/watch_ad_button.h"
#include "shop/shop_item.h"
#include "shop/shop_item_kinds.h"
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

// Fully in, the shop's opaque panel covers the lower part of the screen, so the race is drawn only
// above it; fading out and gone, the race is drawn whole again.
TEST_F(ShopFlowTest, TheRaceIsDrawnOnlyAboveThePanelWhileTheShopIsIn) {
  OpenShop();
  Camera* eye = Camera::main();
  ASSERT_NE(eye, nullptr);
  const ViewRect cut = eye->visiblePart();
  EXPECT_GT(cut.y, 0.2f) << "the race is drawn behind the panel";
  EXPECT_LT(cut.y, 0.6f) << "the open top of the screen, where the pawn stands, is cut off";
  EXPECT_FLOAT_EQ(cut.y + cut.height, 1);
  ASSERT_TRUE(canvas().Press("BackButton"));
  Run(1);
  EXPECT_FLOAT_EQ(eye->visiblePart().y, 0) << "the race stays cut while the shop fades out";
  Run(60);
  EXPECT_FLOAT_EQ(eye->visiblePart().height, 1);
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

// The emote tab's cells each show the equipped rider dancing the cell's emote, posed in full, faded in as the
// cells appear; a cell scrolled out of the list's window is switched off, and dances again once back.
TEST_F(ShopFlowTest, EmoteCellsShowTheEquippedRiderDancingTheirEmote) {
  OpenShop();
  ASSERT_TRUE(canvas().Press("EmoteTabButton"));
  Run(240);
  ASSERT_EQ(OpenTab(), Category::Emote);
  static const int emoteId = PawnAnimator::StringToHash(EmoteShopItem::EMOTE_ID_INTEGER);
  const int visibility = ShaderProperty::ToId(InventoryItem::VISIBILITY_FLOAT);
  const std::vector<Ref<ShopItem>>& cells = shop->currentTab->generatedItems;
  ASSERT_GE(cells.size(), 2u);
  for (const Ref<ShopItem>& cell : cells) {
    auto* emote = static_cast<EmoteShopItem*>(cell.get());
    const std::string name = emote->skin.name;
    CharSkin* rider = emote->representingModel.get();
    ASSERT_NE(rider, nullptr) << name;
    ASSERT_NE(rider->animator, nullptr) << name;
    EXPECT_EQ(rider->animator->GetInteger(emoteId), emote->skin.item()->emote.emoteId) << name;
    // Posed in full wherever the race's camera looks: the cells' stages lie far below the race.
    EXPECT_EQ(static_cast<CharAnimator*>(rider->animator)->pinnedDetail, PoseDetail::FULL) << name;
    for (MeshRenderer* renderer : rider->gameObject().GetComponentsInChildren<MeshRenderer>())
      for (const auto& material : renderer->sharedMaterials())
        EXPECT_FLOAT_EQ(material->values().GetFloat(visibility, 0), 1) << name << " did not fade in";
  }
  // A cell below the window is off; one that comes back into the window dances its emote again.
  EXPECT_FALSE(cells.back()->contents->gameObject().activeSelf()) << "below the window yet drawn";
  EmoteShopItem& first = *static_cast<EmoteShopItem*>(cells.front().get());
  first.contents->gameObject().SetActive(false);
  first.representingModel->animator->SetInteger(emoteId, -1);
  Run(2);
  EXPECT_TRUE(first.contents->gameObject().activeSelf());
  EXPECT_EQ(first.representingModel->animator->GetInteger(emoteId), first.skin.item()->emote.emoteId);
}

// Each trick cell shows the equipped rider held in the cell's trick, posed in full: a picture of the
// trick, not the tab's icon.
TEST_F(ShopFlowTest, TrickCellsShowTheEquippedRiderInTheirTrick) {
  OpenShop(20);
  ASSERT_TRUE(canvas().Press("TricksTabButton"));
  Run(120);
  ASSERT_EQ(OpenTab(), Category::Tricks);
  static const int trickId = PawnAnimator::StringToHash(TrickShopItem::TRICK_ID_INTEGER);
  static const int flipping = PawnAnimator::StringToHash(TrickShopItem::FLIPPING_BOOL);
  const std::vector<Ref<ShopItem>>& cells = shop->currentTab->generatedItems;
  ASSERT_GE(cells.size(), 4u);
  for (const Ref<ShopItem>& cell : cells) {
    auto* trick = static_cast<TrickShopItem*>(cell.get());
    const std::string name = trick->skin.name;
    CharSkin* rider = trick->representingModel.get();
    ASSERT_NE(rider, nullptr) << name;
    ASSERT_NE(rider->animator, nullptr) << name;
    EXPECT_EQ(rider->gameObject().name().rfind(Var::gameSaveData.currentCharSkinName, 0), 0u) << name;
    EXPECT_EQ(rider->animator->GetInteger(trickId), trick->skin.item()->trick.trickId) << name;
    EXPECT_TRUE(rider->animator->GetBool(flipping)) << name;
    EXPECT_EQ(static_cast<CharAnimator*>(rider->animator)->pinnedDetail, PoseDetail::FULL) << name;
    EXPECT_FALSE(trick->previewImage->gameObject().activeSelf()) << name << " shows the icon";
  }
}

}  // namespace
}  // namespace zeno
