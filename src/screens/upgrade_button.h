#pragma once

#include <string_view>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "session/var_rules.h"

namespace zeno {

class RandomStream;
class UiAnimator;
class UiButton;
class UiImage;
class UiRect;
class UiText;

// One of the main menu's three upgrade buttons: shows its upgrade's level as a percentage and the
// coin price of the next level, and raises the level when the player pays. Now and then one of
// the three becomes an advert button for a few menu visits: it pulsates, and a watched rewarded
// advert raises its level for free.
class UpgradeButton : public Component {
 public:
  using UpgradeType = zeno::UpgradeType;

  struct TextColors {
    Color normalPercentColor = Color(1, 1, 1, 1);
    Color adPercentColor = Color(1, 1, 1, 1);
    Color noCoinsColor = Color(1, 1, 1, 1);
  };
  // The looks the designer's sprites stood for: background colours by state.
  struct Looks {
    Color active = Color(1, 1, 1, 1);
    Color activeTop = Color(1, 1, 1, 1);
    Color inactive = Color(1, 1, 1, 1);
    Color inactiveTop = Color(1, 1, 1, 1);
    Color advert = Color(1, 1, 1, 1);
    Color advertTop = Color(1, 1, 1, 1);
    Color coin = Color(1, 1, 1, 1);
    Color inactiveCoin = Color(1, 1, 1, 1);
  };

  static constexpr const char* POP_TRIGGER = "Pop";
  static constexpr const char* PULSATE_TRIGGER = "Pulsate";
  static constexpr const char* IDLE_TRIGGER = "Idle";
  static constexpr const char* PRESSED_TRIGGER = "Pressed";

  // The advert button's role outlives scene loads: the whole run shares it.
  static inline UpgradeType currentAdButtonUpgradeType = UpgradeType::Speed;
  static inline int upgradeAdShowCount = 0;
  // No button holds the role, as at a fresh start of the game.
  static void ForgetAdvertRole() {
    currentAdButtonUpgradeType = UpgradeType::Speed;
    upgradeAdShowCount = 0;
  }

  UpgradeType type = UpgradeType::Speed;
  Ref<UiButton> button;
  Ref<UiRect> attentionObject;
  Ref<UiRect> buttonUpgradeEffect;
  Ref<UiText> titleText;
  Ref<UiText> percentageText;
  Ref<UiText> priceText;
  TextColors textColors;
  Looks looks;
  Ref<UiImage> currencyIcon;
  Ref<UiImage> backgroundImage;
  Ref<UiRect> normalContent;
  Ref<UiRect> adContent;
  Ref<UiAnimator> notEnoughCoinsAnimator;
  Ref<UiAnimator> buttonAnimator;
  bool upgradeForAd = false;

  // The advert placement of each upgrade.
  static std::string_view Placement(UpgradeType type);
  // The percentage the button shows for a level.
  static double Percentage(int level, bool oldStyle);

  void Setup();
  void Refresh();
  // Decides whether this button is (still) the advert button, drawing from `random`.
  void CheckIsAdButton(RandomStream& random);
  void Click();
  void Buy(double price);
  void Upgrade();
  void PlayUpgradeEffect();
  void WatchAd();

 private:
  static bool Affordable(double price);
  double CurrentPrice() const;
  void RefreshMenu();
};

}  // namespace zeno
