#include "shop/color_switch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "effects/game_effect.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_model_view.h"
#include "racers/opponent.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "registry/resource_manager.h"
#include "registry/team_skin.h"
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

using Outcome = GameServices::AdOutcome;

// The switch beside the pawn in the real shop, opened from the main menu.
class ColorSwitchTest : public testing_support::ScreensScene {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Load());
    services = host->offlineServices();
    services->SetAdSeconds(0.25);
    nlohmann::json config = services->RemoteConfig();
    config["shopAppearAfterLevel"] = 0;
    config["freeColorSwitchCount"] = 2;
    services->SetRemoteConfig(config);
    Var::gameSaveData.showedRateUs = true;
    // Past the tutorials: a race with opponents stands behind the shop.
    Var::LevelPack& pack = Var::gameSaveData.levelPack;
    pack.allTutorialsFinished = true;
    pack.overallLevel = pack.basicLevel = 3;
    ASSERT_TRUE(host->Reload());
  }
  void OpenShop() {
    ASSERT_TRUE(canvas().Press("ShopButton"));
    Run(150);
    shop = MenuScreen::GetMenuScreen<ShopScreen>();
    ASSERT_TRUE(shop && shop->open);
    colorSwitch = shop->colorSwitch.get();
    ASSERT_NE(colorSwitch, nullptr);
  }
  const Template* PlayerColour() const { return The::player->teamSkin; }
  // No opponent wears the player's colour.
  void ExpectTheColourIsThePlayersOwn() {
    for (const Opponent* opponent : The::raceLogic->opponents)
      EXPECT_NE(opponent->teamSkin, PlayerColour()) << opponent->gameObject().name();
  }
  ShopItem* Rider(const std::string& name) {
    for (const Ref<ShopItem>& cell : shop->currentTab->generatedItems)
      if (cell && cell->gameObject().name() == name) return cell.get();
    ADD_FAILURE() << "no cell " << name;
    return nullptr;
  }
  // Whether the cell's model shows the team colour anywhere.
  static bool Wears(ShopItem& cell, const Template* teamSkin) {
    const Color colour = teamSkin->record<TeamSkin>()->color;
    for (const MeshRenderer* renderer : cell.modelView->stage().GetComponentsInChildren<MeshRenderer>(true))
      for (const std::shared_ptr<Material>& material : renderer->sharedMaterials())
        if (material && material->color() == colour) return true;
    return false;
  }
  bool SwitchShown() const { return colorSwitch->gameObject().activeInHierarchy(); }

  OfflineGameServices* services = nullptr;
  ShopScreen* shop = nullptr;
  ColorSwitch* colorSwitch = nullptr;
};

// Every switch gives a colour other than the one before, with two colours it alternates, and the
// opponents that wore the new colour are repainted so the player's stays their own.
TEST_F(ColorSwitchTest, NeverPicksTheSameColourAndRecoloursTheOpponentsWearingIt) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  ASSERT_TRUE(SwitchShown());
  Var::gameSaveData.colorSwitchCount = -100;
  colorSwitch->RefreshSwitch();
  ASSERT_GE(The::resources->teamSkins.size(), 3u);
  ASSERT_FALSE(The::raceLogic->opponents.empty());
  for (int press = 0; press < 12; ++press) {
    const Template* before = PlayerColour();
    ASSERT_TRUE(canvas().Press("FreeColorSwitchButton"));
    Run(2);
    EXPECT_NE(PlayerColour(), before);
    EXPECT_EQ(PlayerColour()->name(), Var::gameSaveData.teamSkin);
    ExpectTheColourIsThePlayersOwn();
  }
  // The models of the cells wear the new colour too, in the open tab and the others.
  ShopItem* stickman = Rider("Stickman");
  ShopItem* board = nullptr;
  for (const Ref<ShopItem>& cell : shop->shopTabs.front()->generatedItems)
    if (cell && cell->gameObject().name() == "Skateboard") board = cell.get();
  ASSERT_TRUE(stickman && board);
  const Template* old = PlayerColour();
  colorSwitch->SwitchColor();
  for (ShopItem* cell : {stickman, board}) {
    EXPECT_TRUE(Wears(*cell, PlayerColour())) << cell->gameObject().name();
    EXPECT_FALSE(Wears(*cell, old)) << cell->gameObject().name();
  }
  // One burst of the effect, made at the first switch and played again by every later one.
  GameObject* effect = colorSwitch->colorSwitchEffect.get();
  ASSERT_NE(effect, nullptr);
  Run(240);
  colorSwitch->SwitchColor();
  EXPECT_EQ(colorSwitch->colorSwitchEffect.get(), effect);
  EXPECT_TRUE(effect->activeSelf());
  const GameEffect* burst = effect->GetComponent<GameEffect>();
  ASSERT_NE(burst, nullptr);
  EXPECT_LT(burst->clock(), 0.1f) << "the kept effect did not start again";

  ResourceManager& resources = *The::resources.get();
  resources.teamSkins.resize(2);
  colorSwitch->SwitchColor();
  const Template* first = PlayerColour();
  const Template* second = resources.teamSkins[0] == first ? resources.teamSkins[1] : resources.teamSkins[0];
  // An opponent in the colour the player is about to get.
  Opponent& rival = *The::raceLogic->opponents.front();
  rival.SetTeamSkin(second);
  for (const Template* expected : {second, first, second}) {
    colorSwitch->SwitchColor();
    EXPECT_EQ(PlayerColour(), expected);
    ExpectTheColourIsThePlayersOwn();
  }
  EXPECT_EQ(rival.teamSkin, first);

  // A saved colour the game does not know is worn as the first one, so the switch leaves that one.
  for (int press = 0; press < 8; ++press) {
    Var::gameSaveData.teamSkin = "NoSuchColour";
    colorSwitch->SwitchColor();
    EXPECT_EQ(PlayerColour(), resources.teamSkins[1]);
  }
  // Opponents keep away from that worn first colour too.
  Var::gameSaveData.teamSkin = "NoSuchColour";
  for (int draw = 0; draw < 8; ++draw)
    EXPECT_EQ(Opponent::RandomOpponentTeamSkin(), resources.teamSkins[1])
        << "an opponent wore the player's colour";
}

// The first switches are free; after them the advert button takes the free one's place, a skipped
// advert changes nothing and waits, a watched one switches. The count is saved.
TEST_F(ColorSwitchTest, FreeSwitchesComeFirstThenEachCostsAWatchedAdvert) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  for (int free = 0; free < 2; ++free) {
    ASSERT_TRUE(canvas().Press("FreeColorSwitchButton")) << free;
    Run(2);
  }
  EXPECT_FALSE(Shown("FreeColorSwitchButton"));
  ASSERT_TRUE(Shown("AdColorSwitchButton"));
  const nlohmann::json saved =
      nlohmann::json::parse(storage::ReadFile(folder->path() / "SaveData.json").value_or("{}"));
  EXPECT_EQ(saved.value("colorSwitchCount", 0), 2);

  WatchAdButton& advert = *colorSwitch->watchAdButton;
  Run(static_cast<int>(advert.waitDelay * 120) + 10);
  const Template* before = PlayerColour();
  services->SetAdOutcome(Outcome::Skipped);
  ASSERT_TRUE(canvas().Press("AdColorSwitchButton"));
  Run(60);
  EXPECT_EQ(PlayerColour(), before);
  EXPECT_EQ(Var::gameSaveData.colorSwitchCount, 2);
  EXPECT_TRUE(advert.checkingForAd) << "the advert button did not go back to waiting";

  services->SetAdOutcome(Outcome::Watched);
  Run(static_cast<int>(advert.waitDelay * 120) + 10);
  ASSERT_TRUE(canvas().Press("AdColorSwitchButton"));
  Run(60);
  EXPECT_NE(PlayerColour(), before);
  EXPECT_EQ(Var::gameSaveData.colorSwitchCount, 3);
}

// The Zenonauts keep their own colours: choosing one hides the switch, choosing another within the
// hide's time brings it back for good. With a single team colour there is nothing to switch to.
TEST_F(ColorSwitchTest, HiddenForZenonautsAndWithASingleColourShownForOtherRiders) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  ASSERT_TRUE(SwitchShown());
  ShopItem* astronaut = Rider("Astronaut");
  ShopItem* skater = Rider("Skater");
  ASSERT_TRUE(astronaut && skater);
  astronaut->Click();
  Run(60);
  EXPECT_FALSE(SwitchShown());
  skater->Click();
  Run(60);
  EXPECT_TRUE(SwitchShown());

  // Straight back before the hide is over.
  astronaut->Click();
  Run(10);
  skater->Click();
  Run(60);
  EXPECT_TRUE(SwitchShown()) << "the pending hide took the switch away";

  ResourceManager& resources = *The::resources.get();
  resources.teamSkins = {PlayerColour()};
  shop->DeselectLastShopItem();
  astronaut->Click();
  Run(60);
  skater->Click();
  Run(60);
  EXPECT_FALSE(SwitchShown()) << "shown with no other colour to switch to";
  EXPECT_EQ(ColorSwitch::RandomNewTeamSkin(), nullptr);
  const std::string colour = Var::gameSaveData.teamSkin;
  colorSwitch->SwitchColor();
  EXPECT_EQ(Var::gameSaveData.teamSkin, colour);
}

// Each visit of the shop the switch wobbles a few times, a pause apart, to be noticed.
TEST_F(ColorSwitchTest, WobblesItsCountOfTimesPerVisit) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  colorSwitch->RefreshRotationCount();
  const float pause = colorSwitch->colorSwitchRotationCooldown;
  Run(static_cast<int>(pause * 120) - 12);
  EXPECT_EQ(colorSwitch->currentRotations, 0);
  Run(24);
  EXPECT_EQ(colorSwitch->currentRotations, 1);
  EXPECT_EQ(colorSwitch->animator->lastTrigger(), ColorSwitch::ROTATE);
  Run(static_cast<int>(pause * 120) * 4);
  EXPECT_EQ(colorSwitch->currentRotations, colorSwitch->colorSwitchRotations);

  // The next visit starts its wobbles again, with the switch back in its place.
  ASSERT_TRUE(canvas().Press("BackButton"));
  Run(60);
  EXPECT_FALSE(SwitchShown());
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  EXPECT_TRUE(SwitchShown());
  EXPECT_EQ(colorSwitch->currentRotations, 0);
}

}  // namespace
}  // namespace zeno
