#include "screens/upgrade_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "platform/random/random.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/main_menu.h"
#include "screens/screens_scene.h"

namespace zeno {
namespace {

using Outcome = GameServices::AdOutcome;
using Type = UpgradeButton::UpgradeType;

// The upgrades stand among the menu's extra controls, shown once the first levels are behind.
class UpgradeScene : public testing_support::ScreensScene {
 protected:
  void PastTheFirstRaces() {
    Var::LevelPack& pack = Var::gameSaveData.levelPack;
    pack.allTutorialsFinished = true;
    pack.overallLevel = pack.basicLevel = std::max(OrvoGameConfig::Current().advancedMainMenuAfterLvl, 3);
    // A player this far has been asked for a rating already.
    Var::gameSaveData.showedRateUs = true;
    ASSERT_TRUE(host->Reload());
  }
};

// The three upgrade buttons of the real main menu.
class UpgradeButtonTest : public UpgradeScene {
 protected:
  void SetUp() override {
    UpgradeButton::upgradeAdShowCount = 0;
    UpgradeButton::currentAdButtonUpgradeType = Type::Speed;
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(PastTheFirstRaces());
    menu = ui().mainMenu.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->upgradeButtons.size(), 3u);
    for (const Ref<UpgradeButton>& b : menu->upgradeButtons)
      b->upgradeForAd = false;
    UpgradeButton::upgradeAdShowCount = 0;
  }
  void TearDown() override {
    UpgradeButton::upgradeAdShowCount = 0;
    ScreensScene::TearDown();
  }
  UpgradeButton& Button(Type type) {
    for (const Ref<UpgradeButton>& b : menu->upgradeButtons)
      if (b->type == type) return *b;
    return *menu->upgradeButtons.front();
  }
  void SetCoins(double coins) {
    Var::GameSaveData& save = Var::gameSaveData;
    save.AddCurrency(CurrencyType::Coins, coins - save.GetCurrency(CurrencyType::Coins));
  }
  void Tune(const nlohmann::json& changes) {
    OfflineGameServices& services = *host->offlineServices();
    nlohmann::json config = services.RemoteConfig();
    config.update(changes);
    services.SetRemoteConfig(config);
  }
  // One visit of the menu: every button asked in the given order.
  std::vector<bool> Visit(RandomStream& random, std::initializer_list<Type> order) {
    for (Type type : order)
      Button(type).CheckIsAdButton(random);
    return {Button(Type::Speed).upgradeForAd, Button(Type::CoinBonus).upgradeForAd,
            Button(Type::StartBoost).upgradeForAd};
  }

  MainMenu* menu = nullptr;
};

TEST_F(UpgradeButtonTest, ShowsTheLevelAsAPercentageAndThePriceOfTheNextLevel) {
  struct Case {
    int level;
    bool oldStyle;
    const char* percentage;
    const char* price;
  };
  for (const Case& c : {Case{1, false, "10%", "200"}, Case{2, false, "20%", "400"},
                        Case{1, true, "100%", "200"}, Case{12, false, "120%", "2.4K"}}) {
    SCOPED_TRACE(c.level);
    Var::gameSaveData.speedUpgradeLevel = c.level;
    Var::gameSaveData.oldUpgradePercentage = c.oldStyle;
    UpgradeButton& speed = Button(Type::Speed);
    speed.Setup();
    EXPECT_EQ(speed.percentageText->text(), c.percentage);
    EXPECT_EQ(speed.priceText->text(), c.price);
  }
}

// Exactly the price buys the level and leaves nothing; a coin short only shows the notice.
TEST_F(UpgradeButtonTest, PayingTheExactPriceUpgradesAndSavesAndTooFewCoinsChangeNothing) {
  UpgradeButton& bonus = Button(Type::CoinBonus);
  bonus.Setup();
  SetCoins(199);
  Run(2);
  ASSERT_TRUE(canvas().Press("CoinBonusUpgradeButton"));
  EXPECT_EQ(Var::gameSaveData.flipRewardUpgradeLevel, 1);
  EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 199);

  SetCoins(200);
  menu->RefreshUpgradeButtons();
  ASSERT_TRUE(canvas().Press("CoinBonusUpgradeButton"));
  EXPECT_EQ(Var::gameSaveData.flipRewardUpgradeLevel, 2);
  EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 0);
  EXPECT_EQ(bonus.percentageText->text(), "20%");
  EXPECT_EQ(bonus.priceText->text(), "400");
  // What the file holds is what a restart reads.
  Var::gameSaveData.flipRewardUpgradeLevel = 1;
  Var::gameSaveData.Load();
  EXPECT_EQ(Var::gameSaveData.flipRewardUpgradeLevel, 2);
}

// The advert role: taken by one button at a time, kept for the stay count while adverts are
// there, dropped at the next check; a button that is not the advert button leaves the count alone.
TEST_F(UpgradeButtonTest, TheAdvertRoleStaysForItsVisitsAndMovesOnWithoutLosingItsCount) {
  Tune({{"adUpgradeHaveCoins", 1.0}, {"adUpgradeNoCoins", 1.0}, {"adUpgradeStayCount", 3}});
  host->offlineServices()->SetAdOutcome(Outcome::Watched);
  RandomStream random(5);
  using V = std::vector<bool>;
  EXPECT_EQ(Visit(random, {Type::Speed, Type::CoinBonus, Type::StartBoost}), (V{true, false, false}));
  EXPECT_EQ(UpgradeButton::upgradeAdShowCount, 1);
  EXPECT_EQ(Visit(random, {Type::CoinBonus, Type::Speed, Type::StartBoost}), (V{true, false, false}));
  EXPECT_EQ(Visit(random, {Type::StartBoost, Type::Speed, Type::CoinBonus}), (V{true, false, false}));
  EXPECT_EQ(UpgradeButton::upgradeAdShowCount, 3);
  // The fourth visit: speed gives the role up, and the next button in the order takes it.
  EXPECT_EQ(Visit(random, {Type::Speed, Type::StartBoost, Type::CoinBonus}), (V{false, false, true}));
  EXPECT_EQ(UpgradeButton::currentAdButtonUpgradeType, Type::StartBoost);
  EXPECT_EQ(UpgradeButton::upgradeAdShowCount, 1);

  // No advert to show: no button ever becomes the advert button.
  host->offlineServices()->SetAdOutcome(Outcome::Unavailable);
  for (int visit = 0; visit < 5; ++visit)
    EXPECT_EQ(Visit(random, {Type::Speed, Type::CoinBonus, Type::StartBoost}), (V{false, false, false}));
}

// A watched advert pays one level for nothing; one closed early ends the role and pays nothing.
TEST_F(UpgradeButtonTest, TheAdvertButtonUpgradesOnlyForAWatchedAdvert) {
  for (const Outcome outcome : {Outcome::Skipped, Outcome::Watched}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    host->offlineServices()->SetAdOutcome(outcome);
    UpgradeButton& boost = Button(Type::StartBoost);
    boost.upgradeForAd = true;
    UpgradeButton::upgradeAdShowCount = 1;
    UpgradeButton::currentAdButtonUpgradeType = Type::StartBoost;
    boost.Refresh();
    const int before = Var::gameSaveData.startBoostUpgradeLevel;
    const double coins = Var::gameSaveData.GetCurrency(CurrencyType::Coins);
    ASSERT_TRUE(canvas().Press("StartBoostUpgradeButton"));
    for (int frame = 0; frame < 600 && host->offlineServices()->advertShowing(); ++frame)
      Run(1);
    EXPECT_FALSE(boost.upgradeForAd);
    EXPECT_EQ(UpgradeButton::upgradeAdShowCount, 0);
    EXPECT_EQ(Var::gameSaveData.startBoostUpgradeLevel, before + (outcome == Outcome::Watched ? 1 : 0));
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), coins);
  }
}

// The player who buys speed in the menu rides the next race faster.
class UpgradeRaceTest : public UpgradeScene {
 protected:
  float TopSpeed(bool buySpeed) {
    Load(540, 1170, true);
    PastTheFirstRaces();
    if (buySpeed) {
      // Paid for: no button is the advert button this visit.
      UpgradeButton::ForgetAdvertRole();
      for (const Ref<UpgradeButton>& b : ui().mainMenu->upgradeButtons)
        b->upgradeForAd = false;
      Var::gameSaveData.AddCurrency(CurrencyType::Coins, 5000);
      for (int i = 0; i < 5; ++i) {
        ui().mainMenu->RefreshUpgradeButtons();
        EXPECT_TRUE(canvas().Press("SpeedUpgradeButton"));
      }
      EXPECT_EQ(Var::gameSaveData.speedUpgradeLevel, 6);
    }
    EXPECT_TRUE(host->Reload());
    EXPECT_TRUE(host->StartRace());
    float top = 0;
    for (int frame = 0; frame < 120 * 60 && State() == GameLogic::GameState::Gameplay; ++frame) {
      Run(1);
      if (const Player* player = The::player.get()) top = std::max(top, player->velocity.z);
    }
    return top;
  }
};

TEST_F(UpgradeRaceTest, ABoughtSpeedUpgradeMakesTheNextRaceFaster) {
  const float plain = TopSpeed(false);
  const float upgraded = TopSpeed(true);
  EXPECT_GT(plain, 0);
  EXPECT_GT(upgraded, plain * 1.02f);
}

}  // namespace
}  // namespace zeno
