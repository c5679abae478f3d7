#pragma once

#include "platform/scene/ref.h"
#include "shop/shop_element.h"
#include "shop/shop_screen.h"

namespace zeno {

class ShopTab;
class UiImage;
class UiRect;
class UiText;
class WatchAdButton;

// The free-currency offer at the top of the rider tab: a pouch of coins or gems for a rewarded
// advert, or a coming-soon notice. The shop chooses which at every opening.
class GemOfferShopElement : public ShopElement {
 public:
  static constexpr const char* PLACEMENT = "ad_rewarded_shop_gem_offer";
  static constexpr float OFFER_HEIGHT = 465;
  static constexpr float COMING_SOON_HEIGHT = 580;
  // The screen stays blocked while the icons fly: a base time and a little more for each icon.
  static constexpr float BLOCKER_SECONDS = 1.25f;
  static constexpr float BLOCKER_SECONDS_PER_ICON = 0.02f;
  static constexpr int BLOCKER_MAX_ICONS = 40;

  Ref<UiRect> currencyContent;
  Ref<UiRect> comingSoonContent;
  Ref<UiImage> currencyChestIcon;
  Ref<UiImage> currencyIcon;
  Ref<UiText> currencyValueText;
  Ref<UiText> currencyTitleText;
  Ref<UiRect> gemChestTransform;
  Ref<WatchAdButton> watchAdButton;
  Ref<ShopTab> offerTab;
  ShopScreen::ShopOfferType shopOfferType = ShopScreen::ShopOfferType::Gems;

  // The coins of the coin offer: the base amount raised by the coin-bonus upgrade, worked out in
  // single precision as the bonus factor itself is.
  static int CoinOfferAmount();
  // How long the payout of `amount` keeps the screen blocked.
  static float BlockerSeconds(int amount);

  void SetupByType(ShopScreen::ShopOfferType offerType);
  // Bound to the advert button.
  void GetGemsButton();
  void GiveGems();

 private:
  int Amount() const;
};

}  // namespace zeno
