/*
 * Presents the shop's free-currency offer and pays it out. SetupByType stores the offer type and
 * lays out the element for it; GetGemsButton shows the advert, and a watched one leads to
 * GiveGems, which works out the amount from the stored type. The coin label and the coin payout
 * both use CoinOfferAmount. The payout normally flies to the currency counter as icons, with the
 * screen blocked meanwhile, and is credited directly when there is no counter.
 */
#include "shop/gem_offer_shop_element.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "config/orvo_game_config.h"
#include "localization/localized_number.h"
#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "racers/inventory_item.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/var.h"
#include "screens/currency_ui.h"
#include "screens/game_ui.h"
#include "screens/watch_ad_button.h"
#include "session/game_logic.h"
#include "session/var_rules.h"

namespace zeno {
namespace {

using OfferType = ShopScreen::ShopOfferType;

void SetShown(const Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

// The pouch's picture is the icon of the currency it holds.
UiIcon PouchIcon(const Template* pouch, CurrencyType fallback) {
  // The fallback serves a missing pouch template as well as one without an inventory item.
  const InventoryItem* item = InventoryItem::Of(pouch);
  const CurrencyType currency = item ? item->currencyType : fallback;
  return currency == CurrencyType::Gems ? UiIcon::Gem : UiIcon::Coin;
}

}  // namespace

int GemOfferShopElement::CoinOfferAmount() {
  // The factor is 1 at upgrade level 1 and 1.5 at level 6, so a base of 500 pays 500 and then 750.
  const float factor = Var::GetUpgradeValue(UpgradeType::CoinBonus);
  const float coins = factor * static_cast<float>(OrvoGameConfig::Current().shopCoinOfferValue);
  // A configured base too large for the counter pays the most it can hold, never a wrapped amount.
  if (!(coins > 0)) return 0;
  // As a float the largest int rounds up to 2147483648, one more than an int holds. Comparing with
  // >= therefore stops every value that the cast below could not represent.
  if (coins >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  // Fractions are dropped, not rounded: a base of 75 at factor 1.1 gives about 82.5 and pays 82.
  return static_cast<int>(std::trunc(coins));
}

// 10 icons block for 0.2 + 1.25 = 1.45 seconds. From 40 on the time stays at 2.05, and a negative
// amount counts as no icons.
float GemOfferShopElement::BlockerSeconds(int amount) {
  const int icons = std::min(std::max(amount, 0), BLOCKER_MAX_ICONS);
  return static_cast<float>(icons) * BLOCKER_SECONDS_PER_ICON + BLOCKER_SECONDS;
}

// Read from the configuration at each call, so the payout uses the values current at that moment.
// The 0 for ComingSoon makes GiveGems stop without paying.
int GemOfferShopElement::Amount() const {
  switch (shopOfferType) {
    case OfferType::Gems:
      return OrvoGameConfig::Current().shopGemOfferValue;
    case OfferType::Coins:
      return CoinOfferAmount();
    case OfferType::ComingSoon:
      return 0;
  }
  return 0;
}

// Can be called again with another type: the two content blocks are shown in opposition and the
// height is set each time, so nothing of the previous layout has to be undone first.
void GemOfferShopElement::SetupByType(ShopScreen::ShopOfferType offerType) {
  shopOfferType = offerType;
  const bool comingSoon = offerType == OfferType::ComingSoon;
  SetShown(comingSoonContent.get(), comingSoon);
  SetShown(currencyContent.get(), !comingSoon);
  if (UiRect* rect = rectTransform.get()) rect->sizeDelta.y = comingSoon ? COMING_SOON_HEIGHT : OFFER_HEIGHT;
  const ResourceManager* resources = The::resources.get();
  switch (offerType) {
    case OfferType::Coins:
      if (UiText* title = currencyTitleText.get())
        title->SetText(OrvoLocalizedText::GetLocalizedValue("freeCoins"));
      if (UiText* value = currencyValueText.get())
        value->SetText("+" + LocalizedNumber::GetNumberWithSuffix(CoinOfferAmount()) + " coin");
      if (UiImage* chest = currencyChestIcon.get())
        chest->icon = PouchIcon(resources ? resources->templates.coinPounch : nullptr, CurrencyType::Coins);
      break;
    case OfferType::Gems:
      if (UiText* title = currencyTitleText.get())
        title->SetText(OrvoLocalizedText::GetLocalizedValue("freeGems"));
      if (UiText* value = currencyValueText.get())
        value->SetText("+" + std::to_string(OrvoGameConfig::Current().shopGemOfferValue) + " gem");
      if (UiImage* chest = currencyChestIcon.get())
        chest->icon = PouchIcon(resources ? resources->templates.gemPounch : nullptr, CurrencyType::Gems);
      break;
    // The currency block is hidden for this type, so its texts and pouch picture are left as they
    // were.
    case OfferType::ComingSoon:
      break;
  }
  if (UiImage* icon = currencyIcon.get())
    icon->icon = offerType == OfferType::Coins ? UiIcon::Coin : UiIcon::Gem;
}

void GemOfferShopElement::GetGemsButton() {
  // A coming-soon notice gives no click feedback and starts no advert.
  if (shopOfferType == OfferType::ComingSoon) return;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  // The advert may close after the shop is gone: the weak handle then reads null.
  GameServices::Current().ShowRewarded(PLACEMENT, [self = Ref<GemOfferShopElement>(this)](bool watched) {
    GemOfferShopElement* live = self.get();
    if (live == nullptr) return;
    // Paying depends on the advert having been watched; the button is checked again in either
    // case.
    if (watched) live->GiveGems();
    // Offered again as soon as the next advert is ready.
    if (WatchAdButton* button = live->watchAdButton.get()) button->CheckAd(false);
  });
}

void GemOfferShopElement::GiveGems() {
  // The type is read when the payout happens, not when the button was pressed.
  const CurrencyType currency = shopOfferType == OfferType::Coins ? CurrencyType::Coins : CurrencyType::Gems;
  const int amount = Amount();
  // Leaves before the blocker goes up, so an offer worth nothing does not freeze the screen.
  if (amount <= 0) return;
  GameUI* ui = The::gameUI.get();
  // The blocking time is estimated from the amount alone; it is not tied to the end of the
  // animation.
  if (ui) ui->ShowInteractivityBlocker(BlockerSeconds(amount), "", 0);
  CurrencyUI* counter = ui ? ui->currency.get() : nullptr;
  if (counter == nullptr) {
    // No counter to fly into: the amount is credited and saved at once.
    GameLogic::AddCurrency(currency, amount, false, true);
    return;
  }
  const UiRect* from = gemChestTransform.get();
  // Without a chest rectangle the icons start from the canvas position (0, 0), and the amount is
  // still paid.
  const glm::vec2 start = from ? from->CanvasCenter() : glm::vec2(0);
  // The icons credit the amount as they land and save it once the last one has.
  counter->PlayCurrencyAnimation(currency, amount, glm::vec3(start, 0), false, -20, true);
}

}  // namespace zeno
