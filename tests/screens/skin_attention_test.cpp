#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "platform/random/random.h"
#include "platform/scene/template.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_animator.h"
#include "racers/inventory_item.h"
#include "registry/resource_manager.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/main_menu.h"
#include "screens/menu_screen.h"
#include "screens/reward_pop_up.h"
#include "screens/screens_scene.h"
#include "screens/skin_attention_button.h"
#include "screens/upgrade_button.h"

namespace zeno {
namespace {

using Outcome = GameServices::AdOutcome;
using Condition = InventoryItem::UnlockConditionType;

bool Has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The attention button of the real main menu, past the first races, with a seeded generator.
class SkinAttentionTest : public testing_support::ScreensScene {
 protected:
  void SetUp() override {
    SkinAttentionButton::ForgetOffer();
    UpgradeButton::upgradeAdShowCount = 0;
    ASSERT_NO_FATAL_FAILURE(Load());
    services = host->offlineServices();
    // The upgrade buttons never take the advert role here: they would drop every offer.
    Tune({{"menuAttentionButtonShowChance", 1.0},
          {"menuAttentionStayCount", 3},
          {"adUpgradeHaveCoins", 0.0},
          {"adUpgradeNoCoins", 0.0}});
    UpgradeButton::upgradeAdShowCount = 0;
    Var::LevelPack& pack = Var::gameSaveData.levelPack;
    pack.allTutorialsFinished = true;
    pack.overallLevel = pack.basicLevel = OrvoGameConfig::Current().gemChestOfferAfterLevel;
    Var::gameSaveData.showedRateUs = true;
    ASSERT_TRUE(host->Reload());
    // The reload's menu made its own offer; the visits of a test start from none.
    SkinAttentionButton::ForgetOffer();
  }
  void TearDown() override {
    SkinAttentionButton::ForgetOffer();
    UpgradeButton::upgradeAdShowCount = 0;
    ScreensScene::TearDown();
  }
  void Tune(const nlohmann::json& changes) {
    nlohmann::json config = services->RemoteConfig();
    config.update(changes);
    services->SetRemoteConfig(config);
  }
  SkinAttentionButton& Button() { return *ui().mainMenu->skinAttentionButton; }
  void SetCoins(double coins) {
    Var::GameSaveData& save = Var::gameSaveData;
    save.AddCurrency(CurrencyType::Coins, coins - save.GetCurrency(CurrencyType::Coins));
  }
  // One set-up of the menu's buttons: the item offered, or "" when the button stays hidden.
  std::string Visit() { return Button().Setup(random) ? SkinAttentionButton::attentionItem : std::string(); }
  const InventoryItem* Offered() { return InventoryItem::Of(SkinAttentionButton::AttentionItem()); }
  std::string PouchName() const { return The::resources->templates.gemPounch->name(); }
  // Leaves only the pouch to be offered for an advert.
  void OwnEveryAdvertItem() {
    for (const Template* candidate : SkinAttentionButton::Candidates()) {
      const InventoryItem* item = InventoryItem::Of(candidate);
      InventoryItem::OwnershipList(Var::gameSaveData, item->kind)->push_back(item->name);
    }
    ASSERT_TRUE(SkinAttentionButton::Candidates().empty());
  }

  OfflineGameServices* services = nullptr;
  RandomStream random{11};
};

// An offer stays for the stay count of visits and goes at the next; the roll only starts offers;
// another attention role, owning the item meanwhile or a failed roll drop it.
TEST_F(SkinAttentionTest, AnOfferStaysForItsVisitsAndIsDroppedByWhatEndsIt) {
  services->SetAdOutcome(Outcome::Watched);
  const std::string first = Visit();
  ASSERT_FALSE(first.empty());
  Tune({{"menuAttentionButtonShowChance", 0.0}});
  EXPECT_EQ(Visit(), first) << "a running offer is kept whatever the roll";
  EXPECT_EQ(Visit(), first);
  EXPECT_EQ(SkinAttentionButton::skinAttentionShowCount, 3);
  EXPECT_EQ(Visit(), "") << "kept past its stay count";
  EXPECT_EQ(SkinAttentionButton::skinAttentionShowCount, 0);
  EXPECT_EQ(Visit(), "") << "a failed roll started an offer";

  Tune({{"menuAttentionButtonShowChance", 1.0}});
  struct Drop {
    const char* what;
    bool upgradeRole;
    bool owned;
  };
  for (const Drop& drop : {Drop{"an upgrade holds the advert role", true, false},
                           Drop{"the player got the item", false, true}}) {
    SCOPED_TRACE(drop.what);
    SetCoins(100000);
    services->SetAdOutcome(Outcome::Unavailable);
    ASSERT_FALSE(Visit().empty());
    const InventoryItem* item = Offered();
    ASSERT_NE(item, nullptr);
    if (drop.upgradeRole) UpgradeButton::upgradeAdShowCount = 1;
    if (drop.owned) InventoryItem::OwnershipList(Var::gameSaveData, item->kind)->push_back(item->name);
    EXPECT_EQ(Visit(), "");
    EXPECT_TRUE(SkinAttentionButton::attentionItem.empty());
    UpgradeButton::upgradeAdShowCount = 0;
  }
}

// Without an advert only what the player can pay for now is offered; with nothing to pay for the
// pouch is chosen and, needing an advert, not shown. With an advert the pouch waits for its level.
TEST_F(SkinAttentionTest, OffersWhatCanBeHadNowAndThePouchOnlyWithAnAdvertAtItsLevel) {
  services->SetAdOutcome(Outcome::Unavailable);
  SetCoins(300);
  for (int visit = 0; visit < 8; ++visit) {
    SkinAttentionButton::ForgetOffer();
    ASSERT_FALSE(Visit().empty());
    const InventoryItem* item = Offered();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->unlockCondition, Condition::Currency) << item->name;
    EXPECT_LE(item->price, Var::gameSaveData.GetCurrency(item->currencyType)) << item->name;
    EXPECT_FALSE(item->IsOwned(Var::gameSaveData)) << item->name;
  }
  SetCoins(0);
  SkinAttentionButton::ForgetOffer();
  EXPECT_EQ(Visit(), "") << "the pouch was offered without an advert";
  EXPECT_TRUE(SkinAttentionButton::Candidates().empty());

  services->SetAdOutcome(Outcome::Watched);
  ASSERT_NO_FATAL_FAILURE(OwnEveryAdvertItem());
  for (const bool belowItsLevel : {true, false}) {
    SCOPED_TRACE(belowItsLevel);
    Var::gameSaveData.levelPack.overallLevel =
        OrvoGameConfig::Current().gemChestOfferAfterLevel - belowItsLevel;
    SkinAttentionButton::ForgetOffer();
    EXPECT_EQ(Visit(), belowItsLevel ? "" : PouchName());
  }
}

// A price offer is bought from the menu: the balance is looked at again when it is pressed, so coins
// spent meanwhile give the "not enough" notice and take nothing; enough coins pay the price and own
// the item in one write, and the pop-up hands it over.
TEST_F(SkinAttentionTest, APriceOfferChecksTheBalanceAgainWhenPressed) {
  services->SetAdOutcome(Outcome::Unavailable);
  SetCoins(100000);
  ASSERT_TRUE(host->Reload());
  ASSERT_TRUE(Shown("SkinAttentionButton"));
  const InventoryItem* item = Offered();
  ASSERT_NE(item, nullptr);
  const std::string name = item->name;
  const int price = item->price;
  EXPECT_TRUE(Shown("SkinAttentionBuyButton"));
  EXPECT_FALSE(Shown("SkinAttentionAdButton"));

  SetCoins(price - 1);
  ASSERT_TRUE(canvas().Press("SkinAttentionBuyButton"));
  Run(30);
  EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(item->currencyType), price - 1);
  EXPECT_FALSE(MenuScreen::IsOpen("RewardPopUp"));
  EXPECT_EQ(Button().notEnoughAnimator->lastTrigger(), SkinAttentionButton::POP_TRIGGER);
  EXPECT_TRUE(Shown("SkinAttentionButton")) << "the offer went with the coins";

  SetCoins(price);
  ASSERT_TRUE(canvas().Press("SkinAttentionBuyButton"));
  Run(10);
  EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(item->currencyType), 0);
  const nlohmann::json saved =
      nlohmann::json::parse(storage::ReadFile(folder->path() / "SaveData.json").value_or("{}"));
  const char* list = item->kind == InventoryItem::Kind::PawnSkin ? "unlockedVehicles" : "unlockedCharSkins";
  EXPECT_TRUE(Has(saved.value(list, std::vector<std::string>()), name)) << "paid for but not owned on disk";
  EXPECT_FALSE(Shown("SkinAttentionButton"));
  EXPECT_TRUE(SkinAttentionButton::attentionItem.empty());
  EXPECT_FALSE(ui().mainMenu->attentionButtonActive) << "the menu still counts the granted offer";
  RewardPopUp* popUp = MenuScreen::GetMenuScreen<RewardPopUp>();
  ASSERT_TRUE(popUp && popUp->open);
  EXPECT_EQ(popUp->rewardName(), name);
}

// An advert offer: a skipped advert drops it and pays nothing; a watched one hands the pouch to the
// pop-up, which pays the gems.
TEST_F(SkinAttentionTest, AnAdvertOfferPaysOnlyForAWatchedAdvert) {
  services->SetAdOutcome(Outcome::Watched);
  services->SetAdSeconds(0.25);
  ASSERT_NO_FATAL_FAILURE(OwnEveryAdvertItem());
  for (const Outcome outcome : {Outcome::Skipped, Outcome::Watched}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    services->SetAdOutcome(Outcome::Watched);
    SkinAttentionButton::ForgetOffer();
    ASSERT_TRUE(host->Reload());
    ASSERT_EQ(SkinAttentionButton::attentionItem, PouchName());
    Run(5);
    ASSERT_TRUE(Shown("SkinAttentionAdButton"));
    services->SetAdOutcome(outcome);
    const double gems = Var::gameSaveData.GetCurrency(CurrencyType::Gems);
    ASSERT_TRUE(canvas().Press("SkinAttentionAdButton"));
    Run(60);
    EXPECT_FALSE(Shown("SkinAttentionButton"));
    EXPECT_TRUE(SkinAttentionButton::attentionItem.empty());
    EXPECT_FALSE(ui().mainMenu->attentionButtonActive);
    const bool paid = outcome == Outcome::Watched;
    EXPECT_EQ(MenuScreen::IsOpen("RewardPopUp"), paid);
    if (!paid) continue;
    Run(90);
    ASSERT_TRUE(canvas().Press("ClaimButton"));
    Run(480);
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems) - gems,
                     OrvoGameConfig::Current().menuAttentionButtonGemCount);
  }
}

}  // namespace
}  // namespace zeno
