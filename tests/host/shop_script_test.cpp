#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "host/game_host.h"
#include "host/menu_script.h"
#include "host/race_runner.h"
#include "platform/services/offline_game_services.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/upgrade_button.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

bool Owns(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

GameHost::Options Boot() {
  GameHost::Options options;
  options.seed = 2;
  options.servicesStartSeconds = 0;
  options.autopilot = true;
  return options;
}

TEST(MenuScriptTest, BlocksSplitAtRaceAndSkipCommentsAndBlankLines) {
  const MenuScript script =
      MenuScript::Parse("# the first race as it is\n\nrace\n  ShopButton  \r\nwait 10\nrace\n");
  ASSERT_EQ(script.blocks.size(), 3u);
  EXPECT_TRUE(script.blocks[0].empty());
  EXPECT_EQ(script.blocks[1], (std::vector<std::string>{"ShopButton", "wait 10"}));
  EXPECT_TRUE(script.blocks[2].empty());
}

// A player earns coins in a race, opens the shop, buys a vehicle and rides it in the next race; what
// they bought and rode is still theirs after the game is started again.
TEST(MenuScriptTest, EarnCoinsBuyAVehicleRaceOnItAndKeepItAcrossARestart) {
  ZenoRallyInitializer::ResetStaticData();
  testing_support::FreshSaveFolder folder("zeno-shop-script");
  {
    GameHost host(Boot());
    ASSERT_TRUE(host.Boot());
    // The menu offers the shop from the first level on.
    nlohmann::json config = host.offlineServices()->RemoteConfig();
    config["shopAppearAfterLevel"] = 0;
    host.offlineServices()->SetRemoteConfig(config);
    // The price of the vehicle, so the first race's coins are what is left after buying it.
    Var::gameSaveData.AddCurrency(CurrencyType::Coins, 300);
    // A player who was asked for a rating before: the menu comes straight back after the race.
    Var::gameSaveData.showedRateUs = true;
    Var::gameSaveData.Save();
    const MenuScript script = MenuScript::Parse(
        "race\nShopButton\nwait 300\nVehicleTabButton\nscroll Longboard\nLongboard/BuyButton\nBackButton\n");
    RaceRunner::Options races;
    races.races = 2;
    races.menuScript = &script;
    std::ostringstream lines;
    const std::vector<RaceRunner::RaceResult> results = RaceRunner::Run(host, races, lines);
    ASSERT_EQ(results.size(), 2u) << lines.str();
    EXPECT_EQ(results[0].vehicle, "Skateboard");
    EXPECT_EQ(results[0].rider, "Stickman");
    EXPECT_GT(results[0].coins, 0) << "the first race earned nothing";
    EXPECT_EQ(results[1].vehicle, "Longboard") << lines.str();
    EXPECT_NE(lines.str().find("\"vehicle\":\"Longboard\""), std::string::npos);
    host.Shutdown();
  }
  ZenoRallyInitializer::ResetStaticData();
  Var::gameSaveData = Var::GameSaveData();
  GameHost again(Boot());
  ASSERT_TRUE(again.Boot());
  ASSERT_TRUE(again.RunToMainMenu());
  EXPECT_EQ(Var::gameSaveData.currentSkinName, "Longboard");
  EXPECT_TRUE(Owns(Var::gameSaveData.unlockedVehicles, "Longboard"));
  EXPECT_TRUE(Owns(Var::gameSaveData.unlockedVehicles, "Skateboard"));
  again.Shutdown();
  ZenoRallyInitializer::ResetStaticData();
}

// At the menus a player claims the gem pouch, switches colour in the shop and takes its free gems,
// all by pressing the widgets by name; the new colour and the gems are on disk.
TEST(MenuScriptTest, ClaimThePouchSwitchColourAndTakeTheShopsGemsByPressingTheirButtons) {
  ZenoRallyInitializer::ResetStaticData();
  testing_support::FreshSaveFolder folder("zeno-offer-script");
  GameHost host(Boot());
  ASSERT_TRUE(host.Boot());
  ASSERT_TRUE(host.RunToMainMenu());
  OfflineGameServices& services = *host.offlineServices();
  nlohmann::json config = services.RemoteConfig();
  config.update({{"shopAppearAfterLevel", 0},
                 {"advancedMainMenuAfterLvl", 0},
                 {"gemChestOfferAfterLevel", 0},
                 {"menuAttentionButtonShowChance", 1.0},
                 {"adUpgradeHaveCoins", 0.0},
                 {"adUpgradeNoCoins", 0.0}});
  services.SetRemoteConfig(config);
  services.SetAdSeconds(0.25);
  Var::gameSaveData.showedRateUs = true;
  // The menu as the new settings set it up, with no upgrade holding the advert role from the first.
  UpgradeButton::ForgetAdvertRole();
  ASSERT_TRUE(host.Reload());
  const std::string colour = Var::gameSaveData.teamSkin;
  const double gems = Var::gameSaveData.GetCurrency(CurrencyType::Gems);
  const MenuScript script = MenuScript::Parse(
      "wait 10\nSkinAttentionAdButton\nwait 120\nClaimButton\nwait 480\nShopButton\nwait 300\n"
      "FreeColorSwitchButton\nGemOffer/GetGemsButton\nwait 480\nBackButton\n");
  EXPECT_TRUE(script.RunBlock(host, 0));
  host.Shutdown();
  Var::gameSaveData = Var::GameSaveData();
  Var::gameSaveData.Load();
  const OrvoGameConfig& tunables = OrvoGameConfig::Current();
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems) - gems,
            tunables.menuAttentionButtonGemCount + tunables.shopGemOfferValue);
  EXPECT_NE(Var::gameSaveData.teamSkin, colour);
  EXPECT_EQ(Var::gameSaveData.colorSwitchCount, 1);
  ZenoRallyInitializer::ResetStaticData();
}

// The rating question covers the menu a script is about to press on: the runner answers it first, as a
// player would, and the script then reaches the duels panel through the debug menu and visits a page.
TEST(MenuScriptTest, ARatingDueAtTheMenuIsAnsweredBeforeTheScriptPressesOn) {
  ZenoRallyInitializer::ResetStaticData();
  testing_support::FreshSaveFolder folder("zeno-duels-script");
  GameHost host(Boot());
  ASSERT_TRUE(host.Boot());
  Var::GameSaveData& save = Var::gameSaveData;
  save.levelPack.tutorialLevel = 3;
  save.levelPack.allTutorialsFinished = true;
  save.levelPack.overallLevel = 6;
  save.showedRateUs = false;
  save.Save();
  const MenuScript script = MenuScript::Parse(
      "SettingsButton\nDebugButton\nDebugOpenDuels\nDuelsScreen/StudioInstagramButton\nwait 400\n"
      "DuelsBackButton\n");
  RaceRunner::Options races;
  races.menuScript = &script;
  std::ostringstream lines;
  const std::vector<RaceRunner::RaceResult> results = RaceRunner::Run(host, races, lines);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].finished) << lines.str();
  EXPECT_TRUE(Var::gameSaveData.showedRateUs);
  EXPECT_TRUE(Var::gameSaveData.brekkoInstagramVisited) << "the script never reached the duels panel";
  host.Shutdown();
  ZenoRallyInitializer::ResetStaticData();
}

}  // namespace
}  // namespace zeno
