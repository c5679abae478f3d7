#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "config/orvo_game_config.h"
#include "platform/services/offline_game_services.h"
#include "platform/services/recording_services.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/interactivity_blocker.h"
#include "screens/menu_screen.h"
#include "screens/screens_scene.h"
#include "screens/watch_ad_button.h"
#include "shop/gem_offer_shop_element.h"
#include "shop/shop_screen.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

using OfferType = ShopScreen::ShopOfferType;
using Outcome = GameServices::AdOutcome;

// The coin offer grows with the coin-bonus level, worked out in single precision: at level 7 the
// product lies just below the round figure and is cut down to the unit below it.
TEST(GemOfferAmounts, CoinsFollowTheCoinBonusInSinglePrecision) {
  testing_support::FreshSaveFolder fresh("zeno-gem-offer");
  RecordingGameServices services;
  GameServices::Install(&services);
  struct Case {
    int base;
    int level;
    int coins;
  };
  for (const Case& c : {Case{100, 0, 90}, Case{100, 1, 100}, Case{100, 3, 120}, Case{100, 6, 150},
                        Case{100, 7, 159}, Case{100, 12, 209}, Case{250, 7, 399}, Case{-100, 3, 0},
                        Case{2000000000, 12, std::numeric_limits<int>::max()}}) {
    services.SetConfig({{"shopCoinOfferValue", c.base}});
    Var::gameSaveData.flipRewardUpgradeLevel = c.level;
    EXPECT_EQ(GemOfferShopElement::CoinOfferAmount(), c.coins) << "base " << c.base << " level " << c.level;
  }
  GameServices::Install(nullptr);
}

// The screen stays blocked while the icons fly: at most 40 of them, none for nothing.
TEST(GemOfferAmounts, TheBlockerLastsForTheIconsInFlight) {
  struct Case {
    int amount;
    float seconds;
  };
  for (const Case& c : {Case{100, 2.05f}, Case{40, 2.05f}, Case{10, 1.45f}, Case{0, 1.25f}, Case{-5, 1.25f}})
    EXPECT_FLOAT_EQ(GemOfferShopElement::BlockerSeconds(c.amount), c.seconds) << c.amount;
}

// The rider tab of the real shop, at a level that has the offer.
class GemOfferTest : public testing_support::ScreensScene {
 protected:
  void SetUp() override {
    ShopScreen::currentOfferShowCount = 0;
    ASSERT_NO_FATAL_FAILURE(Load());
    services = host->offlineServices();
    services->SetAdSeconds(0.25);
    nlohmann::json config = services->RemoteConfig();
    config["shopAppearAfterLevel"] = 0;
    config["shopOfferChangeFrequency"] = 3;
    services->SetRemoteConfig(config);
    Var::gameSaveData.showedRateUs = true;
    Var::gameSaveData.levelPack.overallLevel = OrvoGameConfig::Current().gemChestOfferAfterLevel;
    ASSERT_TRUE(host->Reload());
  }
  void TearDown() override {
    ShopScreen::currentOfferShowCount = 0;
    ScreensScene::TearDown();
  }
  void OpenShop() {
    ASSERT_TRUE(canvas().Press("ShopButton"));
    Run(150);
    ASSERT_TRUE(MenuScreen::IsOpen("ShopScreen"));
  }
  void CloseShop() {
    ASSERT_TRUE(canvas().Press("BackButton"));
    Run(60);
  }
  GemOfferShopElement* Offer() {
    GameObject* object = canvas().FindShown("GemOffer");
    return object ? object->GetComponent<GemOfferShopElement>() : nullptr;
  }
  std::string Text(const char* path) {
    GameObject* object = canvas().FindShown(path);
    const UiText* text = object ? object->GetComponent<UiText>() : nullptr;
    return text ? text->text() : std::string("(not shown)");
  }
  double SavedGems() const {
    const nlohmann::json saved =
        nlohmann::json::parse(storage::ReadFile(folder->path() / "SaveData.json").value_or("{}"));
    for (const auto& entry : saved.value("currency", nlohmann::json::array()))
      if (entry.value("currencyType", -1) == static_cast<int>(CurrencyType::Gems))
        return entry.value("amount", 0.0);
    return 0;
  }

  OfflineGameServices* services = nullptr;
};

// Three openings offer gems, the next three coins; the coming-soon notice stands taller.
TEST_F(GemOfferTest, TheOfferTurnsBetweenGemsAndCoinsEveryThirdOpening) {
  const char* expected[] = {"Free gems", "Free gems", "Free gems", "Free coins"};
  for (const char* title : expected) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Text("GemOffer/Title"), title);
    CloseShop();
  }
  EXPECT_EQ(Text("GemOffer/Value"), "(not shown)") << "the offer shows outside the shop";
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  EXPECT_EQ(Text("GemOffer/Value"), "+" + std::to_string(GemOfferShopElement::CoinOfferAmount()) + " coin");
  Offer()->SetupByType(OfferType::ComingSoon);
  EXPECT_TRUE(Shown("GemOffer/ComingSoonContent"));
  EXPECT_FALSE(Shown("GemOffer/CurrencyContent"));
  EXPECT_FLOAT_EQ(Offer()->rectTransform->sizeDelta.y, GemOfferShopElement::COMING_SOON_HEIGHT);
}

// A watched advert pays the pouch through the flying icons and the payout is on disk once they have
// landed; a skipped one pays nothing and the button waits before it looks for the next advert.
TEST_F(GemOfferTest, AWatchedAdvertPaysAndSavesTheGemsASkippedOnePaysNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  GemOfferShopElement* offer = Offer();
  ASSERT_NE(offer, nullptr);
  WatchAdButton* button = offer->watchAdButton.get();
  ASSERT_NE(button, nullptr);
  const double before = SavedGems();

  ASSERT_TRUE(canvas().Press("GemOffer/GetGemsButton"));
  Run(60);
  EXPECT_TRUE(ui().interactivityBlocker->gameObject().activeInHierarchy()) << "the screen is open to taps";
  Run(360);
  EXPECT_DOUBLE_EQ(SavedGems() - before, OrvoGameConfig::Current().shopGemOfferValue);
  EXPECT_FALSE(ui().interactivityBlocker->gameObject().activeInHierarchy());

  services->SetAdOutcome(Outcome::Skipped);
  ASSERT_TRUE(canvas().Press("GemOffer/GetGemsButton"));
  Run(60);
  EXPECT_TRUE(button->checkingForAd);
  EXPECT_FALSE(canvas().Press("GemOffer/GetGemsButton")) << "pressable while it waits";
  services->SetAdOutcome(Outcome::Watched);
  Run(static_cast<int>(button->waitDelay * 120) + 10);
  EXPECT_FALSE(button->checkingForAd);
  EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems) - before,
                   OrvoGameConfig::Current().shopGemOfferValue)
      << "the skipped advert paid";
}

}  // namespace
}  // namespace zeno
