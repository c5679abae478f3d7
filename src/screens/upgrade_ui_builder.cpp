/*
 * Assembles the upgrade buttons from UI primitives and hands them to the main menu.
 * BuildUpgradeButtons makes the row and calls BuildOne for each upgrade type. BuildOne puts the
 * button, the UpgradeButton and an animator on one background object, adds the child widgets and
 * stores references to them in the UpgradeButton, which works on them later. Only layout, colours
 * and wiring are set here: title, percentage and price start empty.
 */
#include "screens/upgrade_ui_builder.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/main_menu.h"
#include "screens/screen_kit.h"
#include "screens/upgrade_button.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;

// Three buttons and two gaps span 3 * 310 + 2 * 22 = 974 units, which the menu's width has to
// hold.
constexpr float WIDTH = 310;
constexpr float HEIGHT = 190;
constexpr float GAP = 22;
constexpr float BOTTOM = 24;

const char* ButtonName(UpgradeType type) {
  switch (type) {
    case UpgradeType::Speed:
      return "SpeedUpgradeButton";
    case UpgradeType::CoinBonus:
      return "CoinBonusUpgradeButton";
    case UpgradeType::StartBoost:
      return "StartBoostUpgradeButton";
  }
  // Reached only by a type without a case above.
  return "UpgradeButton";
}

UiIcon IconOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::Speed:
      return UiIcon::ArrowUp;
    case UpgradeType::CoinBonus:
      return UiIcon::Coin;
    case UpgradeType::StartBoost:
      return UiIcon::Flag;
  }
  return UiIcon::Star;
}

// `x` is the offset of the button's centre from the row's centre. The returned component belongs
// to the background's game object, so the caller must not delete it.
UpgradeButton& BuildOne(UiRect& row, UpgradeType type, float x) {
  UiImage& background =
      B::Image(row, ButtonName(type), UiImage::Shape::Rounded, UiStyle::SECONDARY, UiStyle::RADIUS);
  background.gradient = true;
  background.topColor = UiStyle::SECONDARY_TOP;
  background.depth = UiStyle::BUTTON_DEPTH;
  background.shadow = true;
  UiRect& rect = B::RectOf(background);
  rect.Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({WIDTH, HEIGHT}).At({x, BOTTOM});
  UiButton& button = background.gameObject().AddComponent<UiButton>();
  UpgradeButton& upgrade = background.gameObject().AddComponent<UpgradeButton>();
  upgrade.type = type;
  upgrade.button = &button;
  upgrade.backgroundImage = &background;
  // Filled by position in the order of the fields of Looks: active, inactive, advert and coin, two
  // colours each. Reordering those fields would swap colours without a compile error.
  upgrade.looks = {
      UiStyle::SECONDARY, UiStyle::SECONDARY_TOP,          UiStyle::DISABLED, Color::FromBytes(190, 190, 200),
      UiStyle::SUCCESS,   Color::FromBytes(150, 240, 130), UiStyle::COIN,     UiStyle::INK_DARK};
  upgrade.textColors = {UiStyle::INK, UiStyle::INK, UiStyle::PRIMARY_TOP};
  // The listener holds a Ref instead of a plain pointer, so a click that comes after the component
  // is gone does nothing.
  button.onClick.AddListener([u = Ref<UpgradeButton>(&upgrade)] {
    if (UpgradeButton* live = u.get()) live->Click();
  });

  UiText& title = B::Text(rect, "Title", "", UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(title).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({-20, 46}).At({0, -10});
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_SMALL;
  K::Outlined(title, 3);
  upgrade.titleText = &title;

  UiImage& icon = B::Icon(rect, "Icon", IconOf(type), 56);
  B::RectOf(icon).Anchor({0, 0.5f}).At({52, 8});
  // The icon must not catch the pointer itself; the press is meant for the background, which
  // carries the button.
  icon.raycastTarget = false;

  UiText& percent = B::Text(rect, "Percentage", "", UiStyle::TEXT_LARGE, UiStyle::INK);
  // Stretched across the button, less 100 units: 310 - 100 = 210 wide. The shift of 40 to the
  // right leaves the left side to the icon.
  B::RectOf(percent).Anchor({0, 0.5f}, {1, 0.5f}).Size({-100, 70}).At({40, 8});
  percent.autoSize = true;
  percent.maxSize = UiStyle::TEXT_LARGE;
  K::Outlined(percent, 4);
  upgrade.percentageText = &percent;

  // The price under a paying button; the advert mark under an advert button.
  UiRect& normal = B::Node(rect, "NormalContent");
  normal.Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({-30, 50}).At({0, 16});
  UiImage& pill = B::Pill(normal, "PricePill", {WIDTH - 40, 50});
  pill.raycastTarget = false;
  UiImage& coin = B::Icon(B::RectOf(pill), "CoinIcon", UiIcon::Coin, 38);
  B::RectOf(coin).Anchor({0, 0.5f}).At({32, 0});
  coin.raycastTarget = false;
  UiText& price = B::Text(B::RectOf(pill), "Price", "", UiStyle::TEXT_SMALL, UiStyle::INK);
  // The margin of 60 keeps the text clear of the coin, which is 38 wide and centred at 32, so it
  // ends at 51.
  B::RectOf(price).Stretch(60, 2, 14, 2);
  price.autoSize = true;
  price.maxSize = UiStyle::TEXT_SMALL;
  upgrade.priceText = &price;
  upgrade.currencyIcon = &coin;
  upgrade.normalContent = &normal;

  UiRect& advert = B::Node(rect, "AdContent");
  // Same place and size as the normal content, so the two overlap unless one is hidden; nothing in
  // this function hides either.
  advert.Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({-30, 50}).At({0, 16});
  UiImage& adPill = B::Pill(advert, "AdPill", {WIDTH - 40, 50});
  adPill.raycastTarget = false;
  UiImage& adIcon = B::Icon(B::RectOf(adPill), "AdvertIcon", UiIcon::Advert, 38);
  B::RectOf(adIcon).Anchor({0, 0.5f}).At({32, 0});
  adIcon.raycastTarget = false;
  UiText& free = B::Text(B::RectOf(adPill), "Free", K::Text("free"), UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(free).Stretch(60, 2, 14, 2);
  free.autoSize = true;
  free.maxSize = UiStyle::TEXT_SMALL;
  upgrade.adContent = &advert;

  // A badge in the corner while the button is the advert button.
  UiImage& attention = B::Image(rect, "Attention", UiImage::Shape::Circle, UiStyle::DANGER);
  B::RectOf(attention).Anchor({1, 1}).Size({48, 48}).At({-6, -6});
  attention.raycastTarget = false;
  UiText& mark = B::Text(B::RectOf(attention), "Mark", "!", UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(mark).Stretch(0, 0, 0, 0);
  upgrade.attentionObject = &B::RectOf(attention);

  // A flash over the button after an upgrade; activating it plays it.
  UiImage& flash =
      B::Image(rect, "UpgradeEffect", UiImage::Shape::Rounded, Color(1, 1, 1, 0.6f), UiStyle::RADIUS);
  B::RectOf(flash).Stretch(0, 0, 0, 0);
  // The flash covers the whole button, so as a pointer target it would take the presses.
  flash.raycastTarget = false;
  UiAnimator& flashAnimator = flash.gameObject().AddComponent<UiAnimator>();
  flashAnimator.SetBoolClip("Flash", UiClips::FadeOut(0.5f));
  flashAnimator.SetBool("Flash", true);
  upgrade.buttonUpgradeEffect = &B::RectOf(flash);

  // The clips are registered under UpgradeButton's own trigger constants, so both sides use the
  // same names.
  UiAnimator& animator = background.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(UpgradeButton::PULSATE_TRIGGER, UiClips::Pulse(0.06f, 0.9f));
  animator.SetClip(UpgradeButton::IDLE_TRIGGER, UiClips::Pop(0, 0.01f));
  animator.SetClip(UpgradeButton::PRESSED_TRIGGER, UiClips::Pop(0.12f, 0.2f));
  upgrade.buttonAnimator = &animator;
  // The price pill shakes when the coins do not reach.
  UiAnimator& notEnough = pill.gameObject().AddComponent<UiAnimator>();
  // This animator sits on the pill, apart from the one on the background, so the two can play
  // independently.
  notEnough.SetClip(UpgradeButton::POP_TRIGGER, UiClips::Pop(0.25f, 0.3f));
  upgrade.notEnoughCoinsAnimator = &notEnough;
  return upgrade;
}

}  // namespace

void BuildUpgradeButtons(UiRect& menu, MainMenu& mainMenu) {
  UiRect& row = B::Node(menu, "UpgradeButtons");
  // The height is 190 + 2 * 24 = 238, which leaves the same margin above the buttons as below
  // them.
  row.Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, HEIGHT + 2 * BOTTOM});
  // This is the order from left to right and also the order in mainMenu.upgradeButtons.
  const UpgradeType types[] = {UpgradeType::Speed, UpgradeType::CoinBonus, UpgradeType::StartBoost};
  // The centres fall at -332, 0 and 332. The start value centres the row for exactly three
  // buttons, so another count needs another start.
  float x = -(WIDTH + GAP);
  for (UpgradeType type : types) {
    mainMenu.upgradeButtons.emplace_back(&BuildOne(row, type, x));
    x += WIDTH + GAP;
  }
}

}  // namespace zeno
