/*
 * Builds the menu card for an offer and wires it to its SkinAttentionButton component. The
 * component is added to the card early, so that each part made afterwards can be stored in it and
 * both buttons can forward their presses to it. Several parts share the same place on the card,
 * picture against picture and button against button, and rely on being switched on and off. The
 * card is returned inactive, with its texts empty.
 */
#include "screens/skin_attention_ui_builder.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/screen_kit.h"
#include "screens/skin_attention_button.h"
#include "screens/watch_ad_button.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;

constexpr glm::vec2 CARD_SIZE{240, 330};
constexpr glm::vec2 BUTTON_SIZE{220, 80};

// The listener holds a Ref instead of a plain reference, so a press that comes after the component
// is gone finds null and does nothing. Both the advert and the price button use it, which leaves
// ButtonPressed to tell the two kinds of offer apart.
void PressOn(UiButton& button, SkinAttentionButton& attention) {
  button.onClick.AddListener([a = Ref<SkinAttentionButton>(&attention)] {
    if (SkinAttentionButton* live = a.get()) live->ButtonPressed();
  });
}

}  // namespace

SkinAttentionButton& BuildSkinAttentionButton(UiRect& slot) {
  UiImage& card =
      B::Image(slot, "SkinAttentionButton", UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS);
  card.gradient = true;
  card.topColor = UiStyle::PANEL_TOP;
  card.shadow = true;
  card.depth = 10;
  card.outlineWidth = 5;
  card.outlineColor = UiStyle::PRIMARY_TOP;
  card.raycastTarget = false;
  UiRect& rect = B::RectOf(card);
  rect.Anchor({0.5f, 0.5f}).Size(CARD_SIZE);
  SkinAttentionButton& attention = card.gameObject().AddComponent<SkinAttentionButton>();
  // The whole card breathes while it waits for a look.
  UiAnimator& breathe = card.gameObject().AddComponent<UiAnimator>();
  breathe.SetBoolClip("Pulse", UiClips::Pulse(0.05f, 1.1f));
  breathe.SetBool("Pulse", true);

  // Measured down from the card's top edge, the stage covers 8 to 208. The button below starts at
  // 236, as 330 - 14 - 80, so the two never meet.
  UiRect& stage = B::Node(rect, "Preview");
  stage.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({CARD_SIZE.x - 16, 200}).At({0, -8});
  UiModelView& view = stage.gameObject().AddComponent<UiModelView>();
  view.spinSpeed = 35;
  attention.previewImage = &view;
  // The pouch picture lies over the stage, so it starts hidden: showing one calls for hiding the
  // other.
  UiImage& pouch = B::Icon(rect, "PouchIcon", UiIcon::Gem, 150);
  B::RectOf(pouch).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -24});
  pouch.raycastTarget = false;
  pouch.gameObject().SetActive(false);
  attention.previewIcon = &pouch;
  UiText& amount = B::Text(rect, "PouchAmount", "", UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(amount).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({CARD_SIZE.x - 20, 44}).At({0, -184});
  amount.autoSize = true;
  amount.maxSize = UiStyle::TEXT_SMALL;
  // The word GEM in the amount is drawn as the gem icon, so the text set later has to contain
  // exactly that word.
  amount.iconWords = {{"GEM", UiIcon::Gem}};
  K::Outlined(amount, 4);
  amount.gameObject().SetActive(false);
  attention.pouchText = &amount;

  WatchAdButton& advert = K::AdButton(rect, "SkinAttentionAdButton", K::Text("free"), BUTTON_SIZE,
                                      SkinAttentionButton::PLACEMENT, UiBuilder::ButtonStyle::Secondary);
  B::RectOf(advert).Anchor({0.5f, 0}).Pivot({0.5f, 0}).At({0, 14});
  PressOn(advert, attention);
  attention.adContent = &advert;

  // Same size, anchor and offset as the advert button: only one of the two may be active at a
  // time, or they cover each other.
  UiButton& buy = B::Button(rect, "SkinAttentionBuyButton", "", BUTTON_SIZE, UiBuilder::ButtonStyle::Primary);
  B::RectOf(buy).Anchor({0.5f, 0}).Pivot({0.5f, 0}).At({0, 14});
  PressOn(buy, attention);
  // The button's own label gives way to a separate price text, whose left inset of 72 keeps it
  // clear of the currency icon.
  if (UiText* label = B::LabelOf(buy)) label->gameObject().SetActive(false);
  UiImage& currency = B::Icon(B::RectOf(buy), "CurrencyIcon", UiIcon::Coin, 50);
  B::RectOf(currency).Anchor({0, 0.5f}).At({42, 4});
  currency.raycastTarget = false;
  UiText& price = B::Text(B::RectOf(buy), "Price", "", UiStyle::TEXT, UiStyle::INK);
  B::RectOf(price).Stretch(72, 6, 12, 2);
  price.autoSize = true;
  price.maxSize = UiStyle::TEXT;
  K::Outlined(price, 4);
  attention.currencyContent = &buy;
  attention.currencyText = &price;
  attention.currencyIcon = &currency;

  UiImage& badge = B::Image(rect, "Attention", UiImage::Shape::Circle, UiStyle::DANGER);
  B::RectOf(badge).Anchor({1, 1}).Size({56, 56}).At({-4, -4});
  badge.raycastTarget = false;
  UiText& mark = B::Text(B::RectOf(badge), "Mark", "!", UiStyle::TEXT, UiStyle::INK);
  B::RectOf(mark).Stretch();

  // Said over the card when the coins no longer reach the price.
  UiText& notEnough = B::Text(rect, "NotEnough", "", 34, UiStyle::DANGER);
  B::RectOf(notEnough).Anchor({0.5f, 0.5f}).Size({300, 60}).At({0, 40});
  notEnough.autoSize = true;
  notEnough.maxSize = 34;
  K::Outlined(notEnough, 4);
  // Starts fully transparent, so the message stays unseen until the clip raises its alpha.
  notEnough.color = UiStyle::DANGER.WithAlpha(0);
  UiAnimator& pop = notEnough.gameObject().AddComponent<UiAnimator>();
  UiClip flash;
  // Fades in within 0.1 s, holds until 1.2 s and is gone at 1.6 s. It ends at alpha 0, so nothing
  // has to hide the text afterwards.
  flash.Track(UiProperty::Alpha, {{0, 0}, {0.1f, 1}, {1.2f, 1}, {1.6f, 0}}, UiEase::Smooth);
  pop.SetClip(SkinAttentionButton::POP_TRIGGER, std::move(flash));
  attention.notEnoughText = &notEnough;
  attention.notEnoughAnimator = &pop;

  card.gameObject().SetActive(false);
  return attention;
}

}  // namespace zeno
