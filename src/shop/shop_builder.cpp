/*
 * Builds the shop's tree of UI nodes in code and hands the widgets to the components that run
 * them. Build finds the "Screens" node, lays out the back button, panel, tab bar and item view,
 * then makes a tab and a button from each row of one table, and last the colour switch. Cells,
 * fillers, titles and the gem offer are only described here: they are static templates whose
 * addresses the tabs keep, to be instantiated later. The screen is told its tabs are wired once
 * those fields are set, and the UI's own setup closes the sequence.
 */
#include "shop/shop_builder.h"

#include <optional>
#include <string>

#include "localization/orvo_localized_text.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_area.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/game_ui.h"
#include "screens/screen_kit.h"
#include "screens/watch_ad_button.h"
#include "shop/color_switch.h"
#include "shop/gem_offer_shop_element.h"
#include "shop/price_ui.h"
#include "shop/shop_element.h"
#include "shop/shop_item_kinds.h"
#include "shop/shop_screen.h"
#include "shop/shop_tab_button.h"
#include "shop/shop_tabs.h"

namespace zeno {

namespace {

using B = UiBuilder;
using Collection = InventoryItem::CollectionType;

// Space kept free at the top: the back button sits 48 + 130 = 178 below the edge and the colour
// switch 48 + 430 = 478.
constexpr float TOP_SAFE = 48;
// The height is fully budgeted, counted from the top: model 4 to 146, name 146 to 190, price 190
// to 242, button 252 to 328, then 12 free. Making one part taller means moving those below it.
constexpr glm::vec2 CELL_SIZE{220, 340};
constexpr glm::vec2 CELL_BUTTON_SIZE{196, 76};
constexpr float PANEL_HEIGHT = 1060;
// The panel's colours as they looked when a twelfth of the track showed through them.
constexpr Color OPAQUE_PANEL = Color::FromBytes(55, 49, 96);
constexpr Color OPAQUE_PANEL_TOP = Color::FromBytes(79, 69, 141);
// Also sets the height of the tab buttons (20 less) and the top inset of the item view, so the
// three move together.
constexpr float TAB_BAR_HEIGHT = 130;

std::string Text(const char* key) {
  return OrvoLocalizedText::GetLocalizedValue(key);
}

// Returns the same text, so a call can be chained; the outline takes the dark ink colour whatever
// the text's own colour.
UiText& Outlined(UiText& text, float outline = 4) {
  text.outlineWidth = outline;
  text.outlineColor = UiStyle::INK_DARK;
  return text;
}

// The listener holds a weak handle instead of the reference, so a click that comes after the
// target is gone does nothing. Target is deduced from both the object and the method, which is why
// callers cast a cell to ShopItem& before passing a ShopItem method.
template <class Target>
void Bind(UiButton& button, Target& target, void (Target::*method)()) {
  button.onClick.AddListener([t = Ref<Target>(&target), method] {
    if (Target* live = t.get()) (live->*method)();
  });
}

// The clips must be stored under these two names, because ShopElement::Appear and Disappear fire
// the triggers by name.
UiAnimator& ElementAnimator(GameObject& object) {
  UiAnimator& animator = object.AddComponent<UiAnimator>();
  animator.SetClip(ShopElement::APPEAR_TRIGGER, UiClips::Appear(0.2f));
  animator.SetClip(ShopElement::DISAPPEAR_TRIGGER, UiClips::Disappear(0.15f));
  return animator;
}

// Puts the button 12 above the cell's bottom edge, centred. Buy, equip and play share this exact
// spot, and ShopItem::SetGraphicsType decides which of them shows.
UiButton& CellButton(UiRect& parent, const char* name, const std::string& label, UiBuilder::ButtonStyle style,
                     UiIcon icon = UiIcon::None) {
  UiButton& button = B::Button(parent, name, label, CELL_BUTTON_SIZE, style, icon);
  B::RectOf(button).Anchor({0.5f, 0}).Pivot({0.5f, 0}).At({0, 12});
  // The label may be missing; when present it sizes itself to the button, up to 36.
  if (UiText* text = B::LabelOf(button)) {
    text->autoSize = true;
    text->maxSize = 36;
  }
  return button;
}

// --- the templates the tabs fill their grids with

// How a cell's camera frames its model: a vehicle from the front and side, a rider whole.
struct CellCamera {
  glm::vec3 cameraOffset;
  glm::vec3 lookAt;
  float fieldOfView;
};
constexpr CellCamera VEHICLE_CAMERA{{2.6f, 2.0f, -3.4f}, {0, 0.55f, 0}, 32};
constexpr CellCamera RIDER_CAMERA{{0, 1.2f, -5.2f}, {0, 0.95f, 0}, 26};
// A rider in a trick reaches further out than one standing: a little further back.
constexpr CellCamera TRICK_CAMERA{{0, 1.25f, -6.4f}, {0, 1.1f, 0}, 26};

// Cell has to derive from ShopItem, since the wiring fills that class's fields and binds its
// methods. With a camera the cell gets a model view and its icon is hidden; without one the icon
// stays and modelView is left unset, which makes ShopItem::ShowModel return null.
template <class Cell>
void BuildCell(GameObject& root, UiIcon icon, std::optional<CellCamera> model) {
  UiRect& rect = root.AddComponent<UiRect>();
  // The pivot is the top left corner while the anchor is the parent's top centre, so a cell's x is
  // the distance of its left edge from the centre line.
  rect.Anchor({0.5f, 1}).Pivot({0, 1}).Size(CELL_SIZE);
  Cell& cell = root.AddComponent<Cell>();
  cell.rectTransform = &rect;
  UiAnimator& animator = ElementAnimator(root);
  // Added on top of the appear and disappear clips; ShopItem::Select fires it.
  animator.SetClip(ShopItem::SELECT_TRIGGER, UiClips::Pop(0.08f, 0.2f));
  cell.animator = &animator;
  // The whole cell selects; its buttons sit on top of it.
  UiImage& hit = root.AddComponent<UiImage>();
  // Drawn fully transparent: it is there to give the select button an area, while the two
  // backgrounds below do the visible work.
  hit.color = Color(1, 1, 1, 0);
  UiButton& select = root.AddComponent<UiButton>();
  select.pressedScale = 0.97f;
  Bind(select, static_cast<ShopItem&>(cell), &ShopItem::Click);

  UiRect& contents = B::Node(rect, "Contents");
  contents.Stretch();
  cell.contents = &contents;
  UiImage& normal = B::Image(contents, "Normal", UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS);
  B::RectOf(normal).Stretch();
  // Neither background takes the pointer, so a press on the cell's face reaches the select button
  // on the root.
  normal.raycastTarget = false;
  normal.depth = 8;
  cell.normalBackgroundImage = &normal;
  cell.normalGraphics = &normal.gameObject();
  UiImage& chosen =
      B::Image(contents, "Selected", UiImage::Shape::Rounded, UiStyle::SECONDARY, UiStyle::RADIUS);
  // Negative insets let the selected face stand out 6 beyond the cell on each side, 232 by 352 in
  // all.
  B::RectOf(chosen).Stretch(-6, -6, -6, -6);
  chosen.raycastTarget = false;
  chosen.outlineWidth = 6;
  chosen.outlineColor = UiStyle::INK;
  // Starts hidden; ShopItem::ToggleSelected swaps this object with the normal graphics.
  chosen.gameObject().SetActive(false);
  cell.selectedBackgroundImage = &chosen;
  cell.selectedGraphics = &chosen.gameObject();

  UiImage& picture = B::Icon(contents, "Picture", icon, 110);
  B::RectOf(picture).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -24});
  // Wired even when a model replaces it, so the state code can tint the picture without asking
  // which kind of cell it is in.
  cell.previewImage = &picture;
  if (model.has_value()) {
    picture.gameObject().SetActive(false);
    UiRect& stage = B::Node(contents, "Model");
    // The stage ends 146 below the top, exactly where the name begins.
    stage.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({210, 142}).At({0, -4});
    UiModelView& view = stage.gameObject().AddComponent<UiModelView>();
    view.cameraOffset = model->cameraOffset;
    view.lookAt = model->lookAt;
    view.fieldOfView = model->fieldOfView;
    cell.modelView = &view;
  }
  UiText& name = B::Text(contents, "Name", "", 34, UiStyle::INK);
  B::RectOf(name).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({204, 44}).At({0, -146});
  name.autoSize = true;
  name.maxSize = 34;
  Outlined(name, 3);
  cell.titleText = &name;

  UiRect& priceGraphics = B::Node(contents, "PriceGraphics");
  priceGraphics.Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({204, 52}).At({0, 98});
  UiText& priceText = B::Text(priceGraphics, "Price", "", 40, UiStyle::INK);
  B::RectOf(priceText).Stretch();
  priceText.autoSize = true;
  priceText.maxSize = 50;
  // These spellings must match the words PriceUI puts in its text, or the player would read the
  // word instead of seeing the icon.
  priceText.iconWords = {{"Coins", UiIcon::Coin}, {"Gems", UiIcon::Gem}, {"Lock", UiIcon::Lock}};
  Outlined(priceText, 3);
  PriceUI& price = priceGraphics.gameObject().AddComponent<PriceUI>();
  price.price = &priceText;
  // The label gets its item later, in ShopItem::Setup, which walks this list.
  cell.prices.push_back(&price);
  cell.priceGraphics = &priceGraphics.gameObject();

  UiImage& lock = B::Icon(contents, "Progress", UiIcon::Lock, 48);
  B::RectOf(lock).Anchor({1, 1}).Pivot({1, 1}).At({-10, -10});
  cell.progressGraphics = &lock.gameObject();
  UiImage& check = B::Icon(contents, "Equipped", UiIcon::Check, 56);
  B::RectOf(check).Anchor({1, 1}).Pivot({1, 1}).At({-8, -8});
  cell.equippedGraphics = &check.gameObject();
  // An empty node with no graphic: it gives the unequipped state an object to switch without
  // drawing anything.
  UiRect& unequipped = B::Node(contents, "Unequipped");
  cell.unequippedGraphics = &unequipped.gameObject();

  UiButton& buy = CellButton(contents, "BuyButton", "", UiBuilder::ButtonStyle::Primary, UiIcon::Coin);
  Bind(buy, static_cast<ShopItem&>(cell), &ShopItem::BuyButton);
  cell.buyButton = &buy;
  // Made by ScreenKit rather than CellButton, so the shared bottom position is repeated by hand.
  // The placement is the same constant ShopItem::UnlockForAdButton passes when it shows the
  // advert.
  WatchAdButton& advert = ScreenKit::AdButton(contents, "AdButton", Text("getItem"), CELL_BUTTON_SIZE,
                                              ShopItem::AD_PLACEMENT, UiBuilder::ButtonStyle::Secondary);
  B::RectOf(advert).Anchor({0.5f, 0}).Pivot({0.5f, 0}).At({0, 12});
  Bind(advert, static_cast<ShopItem&>(cell), &ShopItem::UnlockForAdButton);
  cell.unlockForAdButton = &advert;
  UiButton& equip =
      CellButton(contents, "EquipButton", Text("ok"), UiBuilder::ButtonStyle::Secondary, UiIcon::Check);
  Bind(equip, static_cast<ShopItem&>(cell), &ShopItem::EquipButton);
  cell.equipButton = &equip;
  UiButton& play =
      CellButton(contents, "PlayButton", Text("play"), UiBuilder::ButtonStyle::Primary, UiIcon::Play);
  Bind(play, static_cast<ShopItem&>(cell), &ShopItem::PlayButton);
  cell.playButton = &play;
  if (UiText* buyLabel = B::LabelOf(buy)) buyLabel->SetText(Text("shop"));

  // Parented to the cell's root after the contents, so it lies over them, and 260 wide, which lets
  // it run past the 220 wide cell.
  UiText& notEnough = B::Text(rect, "NotEnough", "", 34, UiStyle::DANGER);
  B::RectOf(notEnough).Anchor({0.5f, 0.5f}).Size({260, 60});
  notEnough.autoSize = true;
  notEnough.maxSize = 34;
  Outlined(notEnough, 4);
  // Invisible until the pop trigger plays; the clip below begins and ends at the same alpha of 0,
  // so the text vanishes again by itself.
  notEnough.color = UiStyle::DANGER.WithAlpha(0);
  UiAnimator& pop = notEnough.gameObject().AddComponent<UiAnimator>();
  UiClip flash;
  // Full by 0.1, held to 1.2 and gone at 1.6.
  flash.Track(UiProperty::Alpha, {{0, 0}, {0.1f, 1}, {1.2f, 1}, {1.6f, 0}}, UiEase::Smooth);
  pop.SetClip(ShopItem::POP_TRIGGER, std::move(flash));
  cell.notEnoughCoinsText = &notEnough;
  cell.notEnoughCoinsAnimator = &pop;
}

// Has the size and pivot of a cell, so it can take a cell's place in the grid. It is a plain
// ShopElement with no button: it appears and disappears with the rest but can't be selected.
void BuildFiller(GameObject& root) {
  UiRect& rect = root.AddComponent<UiRect>();
  rect.Anchor({0.5f, 1}).Pivot({0, 1}).Size(CELL_SIZE);
  UiImage& face = root.AddComponent<UiImage>();
  face.shape = UiImage::Shape::Rounded;
  face.cornerRadius = UiStyle::RADIUS;
  face.color = UiStyle::PILL;
  face.raycastTarget = false;
  ShopElement& element = root.AddComponent<ShopElement>();
  element.rectTransform = &rect;
  element.animator = &ElementAnimator(root);
}

void BuildTitle(GameObject& root) {
  UiRect& rect = root.AddComponent<UiRect>();
  // Unlike a cell, a title pivots on its top centre, so x 0 centres it in the list.
  rect.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 80});
  ShopElement& element = root.AddComponent<ShopElement>();
  element.rectTransform = &rect;
  element.animator = &ElementAnimator(root);
  UiText& text = B::Text(rect, "Title", "", UiStyle::TEXT_LARGE, UiStyle::PRIMARY_TOP);
  B::RectOf(text).Stretch();
  Outlined(text, 5);
  // The text is empty at this point; this handle is how the heading gets filled in.
  element.titleText = &text;
}

void BuildTricksTitle(GameObject& root) {
  UiRect& rect = root.AddComponent<UiRect>();
  // The 330 are shared out from the top: heading 30 to 140, button 164 to 294, then 36 free.
  rect.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 330});
  ShopElement& element = root.AddComponent<ShopElement>();
  element.rectTransform = &rect;
  element.animator = &ElementAnimator(root);
  UiImage& face = root.AddComponent<UiImage>();
  face.shape = UiImage::Shape::Rounded;
  face.cornerRadius = UiStyle::RADIUS_LARGE;
  face.color = UiStyle::PANEL_TOP;
  face.raycastTarget = false;
  UiText& text = B::Text(rect, "Title", Text("letterChallenge"), UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(text).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({940, 110}).At({0, -30});
  Outlined(text, 5);
  element.titleText = &text;
  UiButton& button = B::Button(rect, "LetterChallengeButton", Text("startNow"), {520, 130},
                               UiBuilder::ButtonStyle::Primary, UiIcon::Star);
  B::RectOf(button).Anchor({0.5f, 0}).Pivot({0.5f, 0}).At({0, 36});
  // A template builder receives just its root object, so there is no screen to bind to. The
  // listener looks the shop up at the moment of the click and does nothing if it isn't found.
  button.onClick.AddListener([] {
    if (ShopScreen* shop = MenuScreen::GetMenuScreen<ShopScreen>()) shop->LetterChallengeButton();
  });
}

// The free-currency offer: the pouch on the left, what it holds and the advert button on the
// right; or the coming-soon notice, a little taller.
void BuildGemOffer(GameObject& root) {
  UiRect& rect = root.AddComponent<UiRect>();
  rect.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, GemOfferShopElement::OFFER_HEIGHT});
  GemOfferShopElement& offer = root.AddComponent<GemOfferShopElement>();
  offer.rectTransform = &rect;
  offer.animator = &ElementAnimator(root);

  UiImage& face =
      B::Image(rect, "Face", UiImage::Shape::Rounded, UiStyle::SECONDARY_EDGE, UiStyle::RADIUS_LARGE);
  // Clear of the first collection's title below it.
  B::RectOf(face).Stretch(0, 50, 0, 0);
  face.gradient = true;
  face.topColor = UiStyle::SECONDARY;
  face.depth = 8;
  face.shadow = true;
  face.raycastTarget = false;

  // This node and the coming-soon node below cover the same area as alternatives. The offer holds
  // handles to both, and the currency content is the one showing at the start.
  UiRect& content = B::Node(rect, "CurrencyContent");
  content.Stretch(0, 50, 0, 0);
  offer.currencyContent = &content;
  UiText& title = B::Text(content, "Title", Text("freeGems"), UiStyle::TEXT_LARGE, UiStyle::INK);
  // Anchored to both top corners, so the width follows the parent: -60 leaves 30 free on each
  // side, 940 of 1000.
  B::RectOf(title).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({-60, 90}).At({0, -22});
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_LARGE;
  Outlined(title, 5);
  offer.currencyTitleText = &title;

  UiImage& glow =
      B::Image(content, "GemChest", UiImage::Shape::Circle, UiStyle::SECONDARY_TOP.WithAlpha(0.55f));
  B::RectOf(glow).Anchor({0, 0}).Pivot({0.5f, 0.5f}).Size({250, 250}).At({210, 160});
  glow.raycastTarget = false;
  UiAnimator& pulse = glow.gameObject().AddComponent<UiAnimator>();
  pulse.SetBoolClip("Pulse", UiClips::Pulse(0.05f, 1.2f));
  // The pulse is a state, not a one-off trigger: it is switched on here and no code in this
  // builder switches it off.
  pulse.SetBool("Pulse", true);
  // A child of the glow, so the pouch moves with the glow's pulse and with anything done to
  // gemChestTransform.
  UiImage& pouch = B::Icon(B::RectOf(glow), "Pouch", UiIcon::Gem, 190);
  pouch.raycastTarget = false;
  offer.currencyChestIcon = &pouch;
  offer.gemChestTransform = &B::RectOf(glow);

  UiText& value = B::Text(content, "Value", "", UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(value).Anchor({0, 0}).Pivot({0, 0.5f}).Size({560, 90}).At({390, 240});
  value.autoSize = true;
  value.maxSize = UiStyle::TEXT_LARGE;
  // Lower-case singular words, unlike those of the cells' price label: text written to this widget
  // must use these to get its icon.
  value.iconWords = {{"coin", UiIcon::Coin}, {"gem", UiIcon::Gem}};
  Outlined(value, 5);
  offer.currencyValueText = &value;
  // Size 0 and inactive, so nothing is drawn; it exists to give the offer's currencyIcon a target.
  UiImage& icon = B::Icon(content, "CurrencyIcon", UiIcon::Gem, 0);
  icon.gameObject().SetActive(false);
  offer.currencyIcon = &icon;

  WatchAdButton& claim =
      ScreenKit::AdButton(content, "GetGemsButton", Text("claim"), {500, 130}, GemOfferShopElement::PLACEMENT,
                          UiBuilder::ButtonStyle::Secondary);
  B::RectOf(claim).Anchor({0, 0}).Pivot({0, 0}).At({410, 40});
  Bind(claim, offer, &GemOfferShopElement::GetGemsButton);
  offer.watchAdButton = &claim;

  UiRect& soon = B::Node(rect, "ComingSoonContent");
  soon.Stretch(0, 50, 0, 0);
  UiText& soonText = B::Text(soon, "Text", Text("comingSoon"), UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(soonText).Stretch(40, 40, 40, 40);
  Outlined(soonText, 5);
  // Hidden at first, leaving the currency content visible.
  soon.gameObject().SetActive(false);
  offer.comingSoonContent = &soon;
}

// Process-wide: templates are named builders, the same for every scene.
const Template& CellTemplate(ShopCategoryType category) {
  // The first call builds all four, whatever the category, and later calls reuse them. Being
  // static, they outlive the tabs that store their addresses. The lambdas capture nothing; the
  // cameras are constants of this namespace.
  static const Template vehicle(
      "VehicleCell", [](GameObject& r) { BuildCell<VehicleShopItem>(r, UiIcon::Flag, VEHICLE_CAMERA); });
  static const Template rider(
      "CharSkinCell", [](GameObject& r) { BuildCell<CharSkinShopItem>(r, UiIcon::Star, RIDER_CAMERA); });
  // Emotes use the standing rider's camera; just the tricks need the one further back.
  static const Template emote(
      "EmoteCell", [](GameObject& r) { BuildCell<EmoteShopItem>(r, UiIcon::Trophy, RIDER_CAMERA); });
  static const Template trick(
      "TrickCell", [](GameObject& r) { BuildCell<TrickShopItem>(r, UiIcon::ArrowUp, TRICK_CAMERA); });
  // There is no default label, so a compiler that checks enum switches can point out a new
  // category left unhandled. A value outside the four falls through to the vehicle cell below.
  switch (category) {
    case ShopCategoryType::Vehicle:
      return vehicle;
    case ShopCategoryType::CharSkin:
      return rider;
    case ShopCategoryType::Emote:
      return emote;
    case ShopCategoryType::Tricks:
      return trick;
  }
  return vehicle;
}

// One filler serves the four tabs, as does the title template.
const Template& FillerTemplate() {
  static const Template filler("EmptySlot", BuildFiller);
  return filler;
}

const Template& TitleTemplate() {
  static const Template title("CategoryTitle", BuildTitle);
  return title;
}

const Template& GemOfferTemplate() {
  static const Template offer("GemOffer", BuildGemOffer);
  return offer;
}

const Template& TricksTitleTemplate() {
  static const Template title("TrickChallenge", BuildTricksTitle);
  return title;
}

// --- the screen

const std::vector<Collection>& VehicleOrder() {
  // The sequence is the data here: moving an entry changes the order handed to the vehicle tab.
  static const std::vector<Collection> order{
      Collection::Classic, Collection::Skateboards, Collection::Hoverboards,  Collection::Segway,
      Collection::Wheely,  Collection::Rockets,     Collection::Beach,        Collection::Wacky,
      Collection::Cool,    Collection::Crazy,       Collection::RollerBlades, Collection::Lightning,
      Collection::Special, Collection::Secret};
  return order;
}

// Shared by the rider, emote and trick tabs, so a change here reaches three tabs. Vehicle groups
// such as Segway are left out, while Zenonauts and Dance occur only in this list.
const std::vector<Collection>& SkinOrder() {
  static const std::vector<Collection> order{
      Collection::Classic, Collection::Cool,  Collection::Beach, Collection::Zenonauts,
      Collection::Wacky,   Collection::Crazy, Collection::Dance, Collection::Lightning,
      Collection::Special, Collection::Secret};
  return order;
}

// One row describes both a tab and its button, which keeps the two in step. The name is used for
// node names, with "Button" added for the button; the label is a localization key, not text to
// show.
struct TabLook {
  ShopCategoryType category;
  const char* name;
  const char* label;
  UiIcon icon;
  GameCamera::CameraOrientation camera;
};

// Tab must offer the fields set here. Each tab stretches over the same view, so the four lie on
// top of one another, and the caller adds what is special to one kind, such as the collection
// order.
template <class Tab>
Tab& BuildTab(UiRect& view, const TabLook& look) {
  UiRect& rect = B::Node(view, look.name);
  rect.Stretch();
  Tab& tab = rect.gameObject().AddComponent<Tab>();
  tab.categoryType = look.category;
  tab.cameraOrientation = look.camera;
  UiImage& hit = rect.gameObject().AddComponent<UiImage>();
  // Invisible, but it gives the tab's whole rectangle a graphic for pointer input, the gaps
  // between cells included.
  hit.color = Color(1, 1, 1, 0);
  UiScrollArea& scroll = rect.gameObject().AddComponent<UiScrollArea>();
  rect.clipChildren = true;
  UiRect& holder = B::Node(rect, "Items");
  // Hangs from the top edge at full width with height 0. With its pivot at the top, it grows
  // downwards when it is given a height for its contents.
  holder.Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
  scroll.content = &holder;
  tab.itemHolder = &holder;
  tab.scrollRect = &scroll;
  // Plain addresses of static templates: the tab doesn't own them and must not free them.
  tab.shopItemTemplate = &CellTemplate(look.category);
  tab.emptyItemTemplate = &FillerTemplate();
  tab.categoryTitleTemplate = &TitleTemplate();
  return tab;
}

// The row is centred for four buttons, 1.5 being the middle of the indices 0 to 3. With a pitch of
// 250 + 12 = 262 they stand at -393, -131, 131 and 393; another number of tabs needs another
// middle.
ShopTabButton& BuildTabButton(UiRect& bar, ShopScreen& shop, const TabLook& look, int index) {
  const float width = 250;
  UiRect& rect = B::Node(bar, std::string(look.name) + "Button");
  rect.Anchor({0.5f, 0.5f})
      .Size({width, TAB_BAR_HEIGHT - 20})
      .At({(static_cast<float>(index) - 1.5f) * (width + 12), 0});
  UiImage& face = rect.gameObject().AddComponent<UiImage>();
  face.shape = UiImage::Shape::Rounded;
  face.cornerRadius = UiStyle::RADIUS;
  // Practically invisible: the faces below are what the player sees, and this image gives the
  // button its area.
  face.color = Color(1, 1, 1, 0.001f);
  UiButton& button = rect.gameObject().AddComponent<UiButton>();
  ShopTabButton& tabButton = rect.gameObject().AddComponent<ShopTabButton>();
  tabButton.category = look.category;
  tabButton.shopScreen = &shop;
  Bind(button, tabButton, &ShopTabButton::PressButton);

  // The two faces fill the same rectangle and ignore the pointer. They are made before the icon
  // and label, so those are drawn over whichever face shows.
  UiImage& active = B::Image(rect, "Active", UiImage::Shape::Rounded, UiStyle::SECONDARY, UiStyle::RADIUS);
  B::RectOf(active).Stretch();
  active.gradient = true;
  active.topColor = UiStyle::SECONDARY_TOP;
  active.raycastTarget = false;
  UiImage& inactive = B::Image(rect, "Inactive", UiImage::Shape::Rounded, UiStyle::PILL, UiStyle::RADIUS);
  B::RectOf(inactive).Stretch();
  inactive.raycastTarget = false;
  tabButton.activeContent = &active.gameObject();
  tabButton.inactiveContent = &inactive.gameObject();
  UiImage& icon = B::Icon(rect, "Icon", look.icon, 52);
  B::RectOf(icon).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -8});
  UiText& label = B::Text(rect, "Label", Text(look.label), 32, UiStyle::INK);
  B::RectOf(label).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({width - 16, 44}).At({0, 6});
  label.autoSize = true;
  label.maxSize = 32;
  Outlined(label, 3);

  // An overlay for a tab that can't be opened, hidden until ShopTabButton needs it. Its shade
  // ignores the pointer, so a press still reaches the button and PressButton can answer it.
  UiRect& notice = B::Node(rect, "Locked");
  notice.Stretch();
  UiImage& shade = notice.gameObject().AddComponent<UiImage>();
  shade.shape = UiImage::Shape::Rounded;
  shade.cornerRadius = UiStyle::RADIUS;
  shade.color = UiStyle::BLOCKER;
  shade.raycastTarget = false;
  UiImage& lock = B::Icon(notice, "Lock", UiIcon::Lock, 52);
  (void)lock;
  UiText& text = B::Text(notice, "Notice", "", 30, UiStyle::INK);
  // Anchored to the button's top edge with its pivot at the bottom, so the notice floats 8 above
  // the button, and is wider than it: 420 against 250.
  B::RectOf(text).Anchor({0.5f, 1}).Pivot({0.5f, 0}).Size({420, 60}).At({0, 8});
  text.autoSize = true;
  text.maxSize = 30;
  Outlined(text, 3);
  // Sits on the overlay itself, so shade, lock and text pop together.
  UiAnimator& pop = notice.gameObject().AddComponent<UiAnimator>();
  pop.SetClip(ShopTabButton::POP_TRIGGER, UiClips::Pop(0.15f, 0.3f));
  notice.gameObject().SetActive(false);
  tabButton.comingSoonAnimator = &pop;
  tabButton.flyingText = &text;
  return tabButton;
}

// The team colour switch beside the pawn: a wheel of colours that wobbles now and then, the free
// switch button and, once the free ones are used, the advert button in its place.
ColorSwitch& BuildColorSwitch(UiRect& screen) {
  UiRect& rect = B::Node(screen, "ColorSwitch");
  rect.Anchor({1, 1}).Pivot({1, 1}).Size({230, 330}).At({-24, -TOP_SAFE - 430});
  ColorSwitch& colorSwitch = rect.gameObject().AddComponent<ColorSwitch>();
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  UiClip wobble;
  // Both tracks last 0.66 and return to the resting pose, rotation 0 and scale 1, so the wobble
  // can be played again without a jump.
  wobble.Track(UiProperty::Rotation, {{0, 0}, {0.12f, -24}, {0.3f, 18}, {0.48f, -9}, {0.66f, 0}},
               UiEase::Smooth);
  wobble.Track(UiProperty::Scale, {{0, 1}, {0.15f, 1.08f}, {0.66f, 1}}, UiEase::Smooth);
  animator.SetClip(ColorSwitch::ROTATE, std::move(wobble));
  animator.SetClip(ColorSwitch::SHOW, UiClips::PopIn(0.25f));
  // The length comes from ColorSwitch, so the clip and the component work from one number.
  animator.SetClip(ColorSwitch::HIDE, UiClips::PopOut(static_cast<float>(ColorSwitch::HIDE_SECONDS)));
  colorSwitch.animator = &animator;

  UiImage& wheel = B::Image(rect, "Wheel", UiImage::Shape::Circle, UiStyle::INK);
  // Heights from the top: wheel 0 to 170, caption 176 to 226, button 236 to 322 of 330.
  B::RectOf(wheel).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({170, 170}).At({0, 0});
  wheel.shadow = true;
  wheel.depth = 8;
  wheel.raycastTarget = false;
  // Four team colours around a hub.
  const Color dots[] = {Color::FromBytes(225, 60, 55), Color::FromBytes(60, 110, 230),
                        Color::FromBytes(245, 205, 50), Color::FromBytes(70, 190, 80)};
  // At 44 from the centre, neighbouring dots are about 62.2 apart, just clear of each other at 62
  // wide. They reach 75 out, inside the wheel's radius of 85.
  const glm::vec2 at[] = {{0, 44}, {44, 0}, {0, -44}, {-44, 0}};
  for (int i = 0; i < 4; ++i) {
    UiImage& dot = B::Image(B::RectOf(wheel), "Dot", UiImage::Shape::Circle, dots[i]);
    B::RectOf(dot).Anchor({0.5f, 0.5f}).Size({62, 62}).At(at[i]);
    dot.raycastTarget = false;
  }
  UiImage& hub = B::Image(B::RectOf(wheel), "Hub", UiImage::Shape::Circle, UiStyle::INK_DARK);
  B::RectOf(hub).Anchor({0.5f, 0.5f}).Size({34, 34});
  hub.raycastTarget = false;

  UiText& caption = B::Text(rect, "Caption", Text("colorSwitch"), UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(caption).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({230, 50}).At({0, -176});
  caption.autoSize = true;
  caption.maxSize = UiStyle::TEXT_SMALL;
  Outlined(caption, 4);

  UiButton& free =
      B::Button(rect, "FreeColorSwitchButton", Text("free"), {210, 86}, UiBuilder::ButtonStyle::Primary);
  B::RectOf(free).Anchor({0.5f, 0}).Pivot({0.5f, 0}).At({0, 8});
  Bind(free, colorSwitch, &ColorSwitch::FreeColorSwitch);
  colorSwitch.freeButton = &free;
  WatchAdButton& advert = ScreenKit::AdButton(rect, "AdColorSwitchButton", Text("free"), {210, 86},
                                              ColorSwitch::PLACEMENT, UiBuilder::ButtonStyle::Secondary);
  // Same size and place as the free button, so one can replace the other without a shift; this one
  // starts hidden.
  B::RectOf(advert).Anchor({0.5f, 0}).Pivot({0.5f, 0}).At({0, 8});
  Bind(advert, colorSwitch, &ColorSwitch::WatchAdColorSwitch);
  advert.gameObject().SetActive(false);
  colorSwitch.watchAdButton = &advert;
  // The whole switch starts hidden as well, after its parts are wired.
  rect.gameObject().SetActive(false);
  return colorSwitch;
}

}  // namespace

// Needs a canvas with a child named "Screens" that carries a UiRect. If any of these is missing,
// it logs an error and returns before anything is built, and ui.Setup is not called.
void ShopBuilder::Build(GameUI& ui) {
  UiRect* root = ui.canvasRect.get();
  Transform* screensNode = root ? root->transform().Find("Screens") : nullptr;
  UiRect* screens = screensNode ? screensNode->gameObject().GetComponent<UiRect>() : nullptr;
  if (screens == nullptr) {
    log::Error("Shop: the UI has no screens to put the shop among");
    return;
  }
  UiRect& rect = B::Node(*screens, "ShopScreen");
  rect.Stretch();
  rect.gameObject().AddComponent<UiCanvasGroup>();
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(MenuScreen::OPEN_TRIGGER, UiClips::FadeIn(0.2f));
  animator.SetClip(MenuScreen::CLOSE_TRIGGER, UiClips::FadeOut(0.2f));
  ShopScreen& shop = rect.gameObject().AddComponent<ShopScreen>();

  UiButton& back = B::Button(rect, "BackButton", Text("back"), {260, 110}, UiBuilder::ButtonStyle::Quiet,
                             UiIcon::ArrowLeft);
  B::RectOf(back).Anchor({0, 1}).Pivot({0, 1}).At({36, -TOP_SAFE - 130});
  Bind(back, shop, &ShopScreen::BackButton);

  // Opaque, so the race is not drawn behind it (ShopScreen::CoverScene): the panel's colours as they
  // looked over the track.
  UiImage& panel = B::Image(rect, "Panel", UiImage::Shape::Rounded, OPAQUE_PANEL, UiStyle::RADIUS_LARGE);
  // Sunk below the bottom edge by the corner radius, so the lower rounded corners are out of
  // sight. The visible height is therefore PANEL_HEIGHT less that radius.
  B::RectOf(panel)
      .Anchor({0, 0}, {1, 0})
      .Pivot({0.5f, 0})
      .Size({0, PANEL_HEIGHT})
      .At({0, -UiStyle::RADIUS_LARGE});
  panel.gradient = true;
  panel.topColor = OPAQUE_PANEL_TOP;
  UiRect& panelRect = B::RectOf(panel);
  shop.panelRect = &panelRect;

  UiRect& bar = B::Node(panelRect, "TabBar");
  bar.Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, TAB_BAR_HEIGHT}).At({0, -12});
  UiRect& view = B::Node(panelRect, "ItemView");
  // The bottom inset makes up for the part of the panel below the screen. The top one, 130 + 24 =
  // 154, clears the tab bar, which ends at 12 + 130 = 142, and leaves a gap of 12.
  view.Stretch(0, UiStyle::RADIUS_LARGE, 0, TAB_BAR_HEIGHT + 24);
  view.clipChildren = true;
  shop.itemViewRect = &view;

  // The pawn stands in the open top part of the screen: each pose looks at a point below it.
  const TabLook looks[] = {
      {ShopCategoryType::Vehicle, "VehicleTab", "vehicles", UiIcon::Flag,
       GameCamera::CameraOrientation({0, -5.6f, 0}, {8, 215, 0}, 9.5f, 55)},
      {ShopCategoryType::CharSkin, "CharSkinTab", "characters", UiIcon::Star,
       GameCamera::CameraOrientation({0, -5.0f, 0}, {6, 200, 0}, 8.0f, 55)},
      {ShopCategoryType::Emote, "EmoteTab", "emotes", UiIcon::Trophy,
       GameCamera::CameraOrientation({0, -5.0f, 0}, {5, 180, 0}, 8.0f, 55)},
      {ShopCategoryType::Tricks, "TricksTab", "tricks", UiIcon::ArrowUp,
       GameCamera::CameraOrientation({0, -4.6f, 0}, {10, 240, 0}, 11.0f, 55)},
  };
  // Each tab type must be paired with its own row of looks. The table is local to this call, which
  // works because the tab copies the category and camera it needs.
  VehicleShopTab& vehicles = BuildTab<VehicleShopTab>(view, looks[0]);
  vehicles.vehicleCollectionOrder = VehicleOrder();
  CharSkinShopTab& riders = BuildTab<CharSkinShopTab>(view, looks[1]);
  riders.skinCollectionOrder = SkinOrder();
  riders.gemsOfferElement = &GemOfferTemplate();
  EmoteShopTab& emotes = BuildTab<EmoteShopTab>(view, looks[2]);
  emotes.skinCollectionOrder = SkinOrder();
  TricksShopTab& tricks = BuildTab<TricksShopTab>(view, looks[3]);
  tricks.skinCollectionOrder = SkinOrder();
  tricks.tricksTitleElement = &TricksTitleTemplate();
  // The same order as looks, and so as the buttons pushed below: index i means one category in
  // both lists.
  shop.shopTabs = {&vehicles, &riders, &emotes, &tricks};
  for (int i = 0; i < 4; ++i)
    shop.shopTabButtons.push_back(&BuildTabButton(bar, shop, looks[i], i));

  // Added after the panel, as a child of the screen and not of a tab, so one switch serves the
  // whole shop.
  shop.colorSwitch = &BuildColorSwitch(rect);
  // Must follow the assignments above: by now the tabs, their buttons and the colour switch are in
  // place.
  shop.TabsWired();
  rect.gameObject().SetActive(false);
  // Last, so the finished screen is already in the tree, and inactive, when the UI sets itself up.
  ui.Setup();
}

}  // namespace zeno
