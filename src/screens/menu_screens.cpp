/*
 * Builds three screens entirely in code. Each public method has ScreenKit create a screen
 * component under the given root, then adds child nodes with anchors, sizes and styles, connects
 * clicks to the screen's member functions, and writes pointers to the finished pieces into the
 * screen's fields. Those fields are the hand-over: the screen classes work on the pieces through
 * them, so a piece that is renamed or rebuilt must still be assigned. Anchors and pivots are
 * fractions of the parent, and offsets from a top edge are negative because y grows upwards.
 * Positions are fixed numbers with no automatic layout, so changing one height means moving its
 * neighbours by hand.
 */
#include "screens/menu_screens.h"

#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "save/player_name.h"
#include "screens/debug_menu.h"
#include "screens/main_menu.h"
#include "screens/name_input_field.h"
#include "screens/options_screen.h"
#include "screens/reward_pop_up.h"
#include "screens/screen_kit.h"
#include "screens/settings_button.h"
#include "screens/skin_attention_button.h"
#include "screens/skin_attention_ui_builder.h"
#include "screens/social_row.h"
#include "screens/upgrade_ui_builder.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;

// The listener keeps a Ref instead of the plain reference and looks the screen up at each click,
// so a click that comes after the screen is gone does nothing. The handler must be a member
// function without parameters, as in OnClick(shop, menu, &MainMenu::ShopButton).
template <class S, class F>
void OnClick(UiButton& button, S& screen, F handler) {
  button.onClick.AddListener([s = Ref<S>(&screen), handler] {
    if (S* live = s.get()) (live->*handler)();
  });
}

// A round raised button with an icon: the corner buttons of the menu.
UiButton& RoundButton(UiRect& parent, const char* name, UiIcon icon, float size, const Color& face,
                      const Color& top) {
  // Only the size is set here; the caller chooses anchor, pivot and position on the returned
  // button's rect.
  UiRect& rect = B::Node(parent, name);
  rect.Size({size, size});
  UiImage& image = rect.gameObject().AddComponent<UiImage>();
  image.shape = UiImage::Shape::Circle;
  image.color = face;
  image.gradient = true;
  image.topColor = top;
  image.depth = UiStyle::BUTTON_DEPTH;
  image.shadow = true;
  UiButton& button = rect.gameObject().AddComponent<UiButton>();
  // A square fits inside a circle up to about 0.71 of its diameter, so at 0.58 the icon stays
  // clear of the rim: a 124-unit button gets a glyph of about 72.
  UiImage& glyph = B::Icon(rect, "Icon", icon, size * 0.58f);
  (void)glyph;
  return button;
}

// --- the main menu

void BuildLogo(UiRect& rect) {
  // Anchor and pivot are both at the top centre, so the offset measures from the screen's top edge
  // down to the logo's. The two words, 180 and 150 high, are pinned to the top and bottom of the
  // 330-high box and fill it exactly; if one height changes, the box must follow.
  UiRect& logo = B::Node(rect, "Logo");
  logo.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({900, 330}).At({0, -K::TOP_SAFE - 150});
  logo.localRotation = 4;
  UiText& zeno = B::Text(logo, "Zeno", "ZENO", 170, UiStyle::PRIMARY_TOP);
  B::RectOf(zeno).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({900, 180});
  K::Outlined(zeno, 10);
  UiText& rally = B::Text(logo, "Rally", "RALLY", 130, UiStyle::INK);
  B::RectOf(rally).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({900, 150}).At({0, 0});
  K::Outlined(rally, 9);
  // A clip is registered under a name, then the bool of that same name is switched on, so the
  // movement is on from the start without help from the screen class. The two names must match.
  // The play button, the new-word badge, the reward glow and the claim button repeat this pattern.
  UiAnimator& bob = logo.gameObject().AddComponent<UiAnimator>();
  bob.SetBoolClip("Bob", UiClips::Pulse(0.03f, 2.4f));
  bob.SetBool("Bob", true);
}

// The UiButton sits on an invisible image covering the lower 60% of the screen. The visible play
// button and the hint are only children of that area, with no click handlers of their own.
void BuildStart(UiRect& rect, MainMenu& menu) {
  // Tap or hold anywhere below the title to ride: the finger that starts the race steers it.
  UiImage& area = B::Image(rect, "StartButton", UiImage::Shape::Rect, Color(1, 1, 1, 0));
  B::RectOf(area).Anchor({0, 0}, {1, 0.6f});
  UiButton& start = area.gameObject().AddComponent<UiButton>();
  start.clickOnPress = true;
  // Scaling the pressed area would scale the play button and the hint with it, as both are its
  // children, so the press effect is switched off with a factor of 1.
  start.pressedScale = 1;
  OnClick(start, menu, &MainMenu::StartGameButton);
  UiImage& play =
      B::Image(B::RectOf(area), "Play", UiImage::Shape::Rounded, UiStyle::PRIMARY, UiStyle::RADIUS_LARGE);
  play.gradient = true;
  play.topColor = UiStyle::PRIMARY_TOP;
  play.depth = UiStyle::BUTTON_DEPTH;
  play.shadow = true;
  // The artwork takes no touches itself, which leaves a press on it to the large area that owns
  // the UiButton.
  play.raycastTarget = false;
  // Above the upgrade buttons, with the hint between them.
  B::RectOf(play).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({560, 170}).At({0, 340});
  UiImage& playIcon = B::Icon(B::RectOf(play), "Icon", UiIcon::Play, 84);
  B::RectOf(playIcon).Anchor({0, 0.5f}).At({92, 0});
  UiText& playText = B::Text(B::RectOf(play), "Label", K::Text("play"), 84, UiStyle::INK);
  // The inset of 150 keeps the label clear of the icon, which is 84 wide and placed at x 92. The
  // label's length depends on the looked-up text, so it may shrink from 84 to fit.
  B::RectOf(playText).Stretch(150, 10, 40, 10);
  playText.autoSize = true;
  playText.maxSize = 84;
  K::Outlined(playText, 5);
  UiAnimator& playPulse = play.gameObject().AddComponent<UiAnimator>();
  playPulse.SetBoolClip("Pulse", UiClips::Pulse(0.04f, 1.4f));
  playPulse.SetBool("Pulse", true);

  UiText& hint = B::Text(B::RectOf(area), "RideHint", K::Text("tapToRide"), UiStyle::TEXT, UiStyle::INK);
  // Under the button, clear of the rider standing above it.
  B::RectOf(hint).Anchor({0.5f, 0}).Size({800, 64}).At({0, 296});
  K::Outlined(hint, 4);
  UiAnimator& pulse = hint.gameObject().AddComponent<UiAnimator>();
  // Unlike the play button's pulse, nothing is started here. The clips are registered under
  // MainMenu's own constants and the animator is handed over as tutorialAnimator, so the names on
  // both sides stay the same.
  pulse.SetBoolClip(MainMenu::PULSATE_BOOL, UiClips::Pulse(0.08f, 1.1f));
  pulse.SetClip(MainMenu::SHOW_TRIGGER, UiClips::PopIn(0.25f));
  pulse.SetClip(MainMenu::HIDE_TRIGGER, UiClips::PopOut(0.17f));
  menu.startGameButton = &start;
  menu.tutorialAnimator = &pulse;
  menu.tutorialText = &hint;
}

// The left column steps down by 170 for each button: settings at 0, letters at -170, duel at -340.
// With buttons of 124 that leaves gaps of 46, which the badges on the letter button's lower edge
// have to share.
void BuildCornerButtons(UiRect& rect, MainMenu& menu) {
  UiRect& left = B::Node(rect, "LeftButtons");
  left.Anchor({0, 1}).Pivot({0, 1}).Size({200, 800}).At({40, -K::TOP_SAFE});
  UiButton& settings =
      RoundButton(left, "SettingsButton", UiIcon::Cog, 124, UiStyle::SECONDARY, UiStyle::SECONDARY_TOP);
  B::RectOf(settings).Anchor({0, 1}).Pivot({0, 1});
  OnClick(settings, menu, &MainMenu::SettingsButton);
  menu.settingsButton = &settings;

  UiButton& letters = RoundButton(left, "LetterButton", UiIcon::Letters, 124, Color::FromBytes(150, 90, 230),
                                  Color::FromBytes(190, 140, 255));
  B::RectOf(letters).Anchor({0, 1}).Pivot({0, 1}).At({0, -170});
  OnClick(letters, menu, &MainMenu::LettersButton);
  UiImage& timer = B::Pill(B::RectOf(letters), "TimerHolder", {150, 52});
  B::RectOf(timer).Anchor({0.5f, 0}).At({0, -18});
  UiText& time = B::Text(B::RectOf(timer), "Timer", "00:00", 34, UiStyle::INK);
  B::RectOf(time).Stretch(6, 2, 6, 2);
  time.autoSize = true;
  time.maxSize = 34;
  // This badge takes nearly the same place as the timer pill (y -16 against -18), so the two would
  // cover each other if shown together. Both holders are passed to the menu separately, so that
  // each can be switched on its own.
  UiImage& ready =
      B::Image(B::RectOf(letters), "ChallengeHolder", UiImage::Shape::Rounded, UiStyle::DANGER, 24);
  B::RectOf(ready).Anchor({0.5f, 0}).Size({150, 48}).At({0, -16});
  ready.raycastTarget = false;
  UiText& readyText = K::Label(B::RectOf(ready), "Text", K::Text("newWord"), 28, UiStyle::INK, 3);
  B::RectOf(readyText).Stretch(6, 2, 6, 2);
  UiAnimator& readyPulse = ready.gameObject().AddComponent<UiAnimator>();
  readyPulse.SetBoolClip("Pulse", UiClips::Pulse(0.08f, 0.9f));
  readyPulse.SetBool("Pulse", true);
  menu.letterButton = &letters;
  menu.timerHolderObject = &B::RectOf(timer);
  menu.timerText = &time;
  menu.challengeTextHolderObject = &B::RectOf(ready);

  // Duels are not offered; the button stays for the dialog that may come.
  UiButton& duel =
      RoundButton(left, "DuelButton", UiIcon::Trophy, 124, UiStyle::DANGER, Color::FromBytes(255, 130, 130));
  B::RectOf(duel).Anchor({0, 1}).Pivot({0, 1}).At({0, -340});
  OnClick(duel, menu, &MainMenu::DuelsButton);
  duel.gameObject().SetActive(false);
  menu.duelButton = &duel;

  // The shop on the right, under the balances.
  UiRect& right = B::Node(rect, "RightButtons");
  right.Anchor({1, 1}).Pivot({1, 1}).Size({200, 200}).At({-40, -K::TOP_SAFE - 110});
  UiButton& shop =
      RoundButton(right, "ShopButton", UiIcon::Star, 124, UiStyle::PRIMARY, UiStyle::PRIMARY_TOP);
  B::RectOf(shop).Anchor({1, 1}).Pivot({1, 1});
  OnClick(shop, menu, &MainMenu::ShopButton);
  menu.shopButton = &shop;
}

// The upgrade buttons and the attention slot share one full-screen parent, so switching
// advancedContent off hides both at once. BuildUpgradeButtons gets the menu as well as the parent.
void BuildExtras(UiRect& rect, MainMenu& menu) {
  UiRect& advanced = B::Node(rect, "AdvancedContent");
  advanced.Stretch();
  // The attention button on the right, the upgrade buttons in a row above the start button.
  UiRect& attention = B::Node(advanced, "SkinAttentionSlot");
  attention.Anchor({1, 0.5f}).Pivot({1, 0.5f}).Size({220, 260}).At({-30, 60});
  BuildUpgradeButtons(advanced, menu);
  menu.advancedContent = &advanced;
  menu.skinAttentionButton = &BuildSkinAttentionButton(attention);
}

// --- the options screen

SettingsButton& Toggle(UiRect& grid, const char* name, const char* label, UiIcon icon,
                       SettingsButton::SettingType type, glm::vec2 at) {
  // The cell is 250 high: the 180-high face hangs from its top and the 56-high label stands on its
  // bottom, leaving 14 between them. The label parameter is a key for K::Text, not the text shown.
  UiRect& cell = B::Node(grid, std::string(name) + "Toggle");
  cell.Size({190, 250}).At(at);
  UiImage& face = B::Image(cell, name, UiImage::Shape::Rounded, UiStyle::SUCCESS, UiStyle::RADIUS);
  B::RectOf(face).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({180, 180});
  face.gradient = true;
  face.depth = UiStyle::BUTTON_DEPTH;
  face.shadow = true;
  UiButton& button = face.gameObject().AddComponent<UiButton>();
  UiImage& image = B::Icon(B::RectOf(face), "Icon", icon, 104);
  UiText& text = K::Label(cell, "Label", K::Text(label), 34, UiStyle::INK, 3);
  B::RectOf(text).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({220, 56});
  // SettingsButton sits on the same object as the UiButton and gets the face and icon it works on.
  // The colour given to the face above is just a starting value, since OptionsScreen::Open calls
  // Refresh on each of these components.
  SettingsButton& setting = face.gameObject().AddComponent<SettingsButton>();
  setting.settingType = type;
  setting.backgroundImage = &face;
  setting.icon = &image;
  // The click goes to the switch itself and not to the options screen, so adding a switch needs no
  // new handler on OptionsScreen.
  button.onClick.AddListener([s = Ref<SettingsButton>(&setting)] {
    if (SettingsButton* live = s.get()) live->Click();
  });
  return setting;
}

void BuildSensitivity(UiRect& panel, OptionsScreen& screen) {
  UiText& title = K::Label(panel, "SteeringLabel", K::Text("steering"), 44, UiStyle::INK, 4);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({800, 60}).At({0, -720});
  UiRect& area = B::Node(panel, "SliderArea");
  // The width must stay a fixed size between coinciding anchors: OptionsScreen::Open multiplies
  // sizeDelta.x by a fraction to place the default's mark. With anchors stretched sideways,
  // sizeDelta.x would no longer be the width.
  area.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({700, 70}).At({0, -800});
  UiImage& track = B::Image(area, "Track", UiImage::Shape::Rounded, UiStyle::TRACK, 20);
  // Stretched across the area with no extra width, so the track is also 700 wide and a fraction of
  // the area marks the same point on the track.
  B::RectOf(track).Anchor({0, 0.5f}, {1, 0.5f}).Size({0, 40});
  UiSlider& slider = track.gameObject().AddComponent<UiSlider>();
  UiImage& fill = B::Image(B::RectOf(track), "Fill", UiImage::Shape::Rounded, UiStyle::SECONDARY, 20);
  // The fill's right anchor and the handle's anchor both start at 0.5, so the two agree until Open
  // gives the slider the saved value.
  B::RectOf(fill).Anchor({0, 0}, {0.5f, 1}).Size({0, 0});
  fill.gradient = true;
  fill.topColor = UiStyle::SECONDARY_TOP;
  fill.raycastTarget = false;
  // The default's mark, a notch under the track.
  UiImage& marker = B::Image(area, "DefaultMarker", UiImage::Shape::Rounded, UiStyle::PRIMARY_TOP, 6);
  // Anchored to the area's left end with its pivot in the middle, so x is the centre of the notch.
  // Open sets x to the fraction times the width: 0.5 gives 350 of 700.
  B::RectOf(marker).Anchor({0, 0}).Pivot({0.5f, 1}).Size({14, 34}).At({0, -4});
  marker.raycastTarget = false;
  UiImage& handle = B::Image(B::RectOf(track), "Handle", UiImage::Shape::Circle, UiStyle::INK);
  B::RectOf(handle).Anchor({0.5f, 0.5f}).Size({76, 76});
  handle.shadow = true;
  handle.depth = 6;
  // Fill, mark and handle all ignore touches, so a drag that begins on any of them is left to the
  // track, where the slider component sits.
  handle.raycastTarget = false;
  slider.fill = &B::RectOf(fill);
  slider.handle = &B::RectOf(handle);
  // The value passed in is ignored because UpdateSensitivity reads the slider itself, through the
  // sensitivitySlider field assigned below.
  slider.onValueChanged.AddListener([s = Ref<OptionsScreen>(&screen)](float) {
    if (OptionsScreen* live = s.get()) live->UpdateSensitivity();
  });
  UiText& slow = B::Text(area, "Low", "-", 50, UiStyle::INK.WithAlpha(0.8f));
  B::RectOf(slow).Anchor({0, 0.5f}).Size({60, 60}).At({-50, 0});
  UiText& fast = B::Text(area, "High", "+", 50, UiStyle::INK.WithAlpha(0.8f));
  B::RectOf(fast).Anchor({1, 0.5f}).Size({60, 60}).At({50, 0});
  screen.sliderArea = &area;
  screen.sensitivitySlider = &slider;
  screen.defaultsSensitivityMarker = &B::RectOf(marker);
}

// Needs no OptionsScreen: NameInputField on the same box loads and saves the name by itself.
void BuildName(UiRect& panel) {
  UiText& title = K::Label(panel, "NameLabel", K::Text("yourName"), 44, UiStyle::INK, 4);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({800, 60}).At({0, -920});
  UiImage& box = B::Image(panel, "NameField", UiImage::Shape::Rounded, UiStyle::TRACK, 40);
  B::RectOf(box).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({620, 96}).At({0, -990});
  box.outlineWidth = 4;
  box.outlineColor = UiStyle::INK.WithAlpha(0.4f);
  UiInputField& input = box.gameObject().AddComponent<UiInputField>();
  UiText& text = B::Text(B::RectOf(box), "Text", "", 46, UiStyle::INK);
  B::RectOf(text).Stretch(30, 6, 30, 6);
  text.richText = false;
  text.autoSize = true;
  text.maxSize = 46;
  UiText& placeholder = B::Text(B::RectOf(box), "Placeholder", "Player", 46, UiStyle::INK.WithAlpha(0.4f));
  // The same insets as the typed text, so the text does not jump sideways when the placeholder
  // gives way to it.
  B::RectOf(placeholder).Stretch(30, 6, 30, 6);
  input.textComponent = &text;
  input.placeholder = &placeholder;
  NameInputField& name = box.gameObject().AddComponent<NameInputField>();
  name.inputField = &input;
  input.characterLimit = static_cast<int>(PlayerName::MAX_LENGTH);
  // Runs when editing ends, not on each keystroke, so a half-typed name is not cleaned and saved.
  // The string argument is unused; SavePlayerName reads the field.
  input.onEndEdit.AddListener([n = Ref<NameInputField>(&name)](const std::string&) {
    if (NameInputField* live = n.get()) live->SavePlayerName();
  });
}

// No pointer to the row is kept on the screen: OptionsScreen::Open finds the SocialButton
// components by searching its children.
void BuildSocialRow(UiRect& panel) {
  UiText& title = K::Label(panel, "FollowLabel", K::Text("followUs"), 44, UiStyle::INK, 4);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({800, 60}).At({0, -1130});
  UiRect& row = B::Node(panel, "SocialButtons");
  row.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({SocialRow::WIDTH, SocialRow::HEIGHT}).At({0, -1200});
  SocialRow::Build(row);
}

}  // namespace

// The reward area holds two alternative contents under one pivot, an item with its model preview
// and name, and a gem for currency. The claim button and the amount pill hang on the panel itself.
void MenuScreens::BuildRewardPopUp(UiRect& screens) {
  RewardPopUp& popup =
      K::Screen<RewardPopUp>(screens, "RewardPopUp", UiClips::PopIn(0.3f), UiClips::PopOut(0.2f));
  popup.overlay = true;
  UiRect& rect = B::RectOf(popup);
  UiImage& panel = K::Panel(rect, {900, 1160});
  UiRect& p = B::RectOf(panel);
  UiText& title = K::Label(p, "Title", K::Text("newItem"), UiStyle::TEXT_TITLE, UiStyle::PRIMARY_TOP, 7);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({820, 140}).At({0, -50});

  UiRect& space = B::Node(p, "RewardObjectSpace");
  space.Size({640, 640}).At({0, 60});
  UiImage& glow = B::Image(space, "Glow", UiImage::Shape::Circle, UiStyle::PRIMARY_TOP.WithAlpha(0.3f));
  B::RectOf(glow).Stretch(40, 40, 40, 40);
  glow.raycastTarget = false;
  UiAnimator& pulse = glow.gameObject().AddComponent<UiAnimator>();
  pulse.SetBoolClip("Pulse", UiClips::Pulse(0.06f, 1.6f));
  pulse.SetBool("Pulse", true);
  // Item and gem fill the same space under this pivot, so moving or scaling the pivot affects
  // whichever is shown, while the glow, its sibling, stays put.
  UiRect& pivot = B::Node(space, "RewardPivot");
  pivot.Stretch();
  UiRect& item = B::Node(pivot, "ItemReward");
  item.Stretch();
  UiModelView& view = B::ModelView(item, "Preview", {600, 600});
  view.cameraOffset = {0, 1.2f, -4.2f};
  UiText& name = K::Label(item, "Name", "", UiStyle::TEXT, UiStyle::INK, 4);
  // The pivot is at the top and the anchor at the bottom, so the name hangs below the item area,
  // overlapping it by 10. As a child of the item it disappears along with it.
  B::RectOf(name).Anchor({0.5f, 0}).Pivot({0.5f, 1}).Size({700, 70}).At({0, 10});
  UiRect& pouch = B::Node(pivot, "CurrencyReward");
  pouch.Stretch();
  UiImage& gem = B::Icon(pouch, "Gem", UiIcon::Gem, 340);
  (void)gem;
  // Parented to the panel and not to the gem's node, so hiding currencyRewardHolder leaves the
  // pill visible; currencyTextHolder is what reaches it.
  UiImage& amountPill = B::Pill(p, "CurrencyTextHolder", {420, 110});
  B::RectOf(amountPill).Anchor({0.5f, 0}).At({0, 330});
  UiText& amount = K::Label(B::RectOf(amountPill), "Amount", "+100 GEM", 70, UiStyle::GEM_LIGHT, 5);
  B::RectOf(amount).Stretch(16, 6, 16, 6);
  // Pairs the word GEM with the gem icon. An amount written without that exact word has nothing to
  // match.
  amount.iconWords = {{"GEM", UiIcon::Gem}};

  UiButton& claim =
      B::Button(p, "ClaimButton", K::Text("claim"), {560, 160}, B::ButtonStyle::Primary, UiIcon::Check);
  B::RectOf(claim).Anchor({0.5f, 0}).At({0, 130});
  UiAnimator& claimPop = claim.gameObject().AddComponent<UiAnimator>();
  claimPop.SetBoolClip("Pulse", UiClips::Pulse(0.05f, 1.0f));
  claimPop.SetBool("Pulse", true);
  OnClick(claim, popup, &RewardPopUp::ClaimReward);

  popup.claimButton = &claim;
  popup.rewardObjectSpace = &space;
  popup.rewardPivot = &pivot;
  popup.itemRewardHolder = &item;
  // Holder and object are the same node here, so a change made through one field also shows
  // through the other.
  popup.currencyRewardHolder = &pouch;
  popup.currencyRewardObject = &pouch;
  popup.currencyTextHolder = &B::RectOf(amountPill);
  popup.currencyText = &amount;
  popup.modelView = &view;
  popup.itemNameText = &name;
}

void MenuScreens::BuildMainMenu(UiRect& screens) {
  MainMenu& menu = K::Screen<MainMenu>(screens, "MainMenu", UiClips::FadeIn(0.2f), UiClips::FadeOut(0.2f));
  UiRect& rect = B::RectOf(menu);
  // Relies on K::Screen having put a UiCanvasGroup on the screen's root object.
  rect.gameObject().GetComponent<UiCanvasGroup>()->blocksRaycasts = true;
  BuildLogo(rect);
  UiImage& levelPill = B::Pill(rect, "NextTrack", {340, 88});
  // The logo starts 150 below the safe line and is 330 high, so it ends at 480; the pill at 560
  // leaves 80 between them.
  B::RectOf(levelPill).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -K::TOP_SAFE - 560});
  UiText& next = B::Text(B::RectOf(levelPill), "Text", "", UiStyle::TEXT, UiStyle::INK);
  B::RectOf(next).Stretch(16, 4, 16, 4);
  next.autoSize = true;
  next.maxSize = UiStyle::TEXT;
  menu.nextTrackText = &next;
  BuildStart(rect, menu);
  BuildExtras(rect, menu);
  BuildCornerButtons(rect, menu);
}

// The rows are stacked by offsets from the panel's top: title 40 to 170, switches 190 to 710,
// steering 720 to 870, name 920 to 1086, follow row from 1130. The consent and debug buttons are
// placed from the bottom edge instead, so a taller panel widens only the gap between the two
// groups.
void MenuScreens::BuildOptions(UiRect& screens) {
  OptionsScreen& screen =
      K::Screen<OptionsScreen>(screens, "OptionsScreen", UiClips::FadeIn(0.2f), UiClips::FadeOut(0.2f));
  UiRect& rect = B::RectOf(screen);
  UiImage& panel = K::Panel(rect, {960, 1640});
  UiRect& p = B::RectOf(panel);
  UiText& title = K::Label(p, "Title", K::Text("settings"), UiStyle::TEXT_TITLE, UiStyle::INK, 6);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({700, 130}).At({0, -40});
  // Unmarked: taps on the title count towards the hidden panel.
  UiImage& secret = B::Image(B::RectOf(title), "SecretButton", UiImage::Shape::Rect, Color(1, 1, 1, 0));
  B::RectOf(secret).Stretch();
  UiButton& secretButton = secret.gameObject().AddComponent<UiButton>();
  // No shrink on press, so the title gives no visible sign that it can be tapped.
  secretButton.pressedScale = 1;
  OnClick(secretButton, screen, &OptionsScreen::SecretButton);
  UiButton& back =
      RoundButton(p, "BackButton", UiIcon::Cross, 110, UiStyle::DANGER, Color::FromBytes(255, 130, 130));
  B::RectOf(back).Anchor({1, 1}).At({-40, -40});
  OnClick(back, screen, &OptionsScreen::BackButton);

  UiRect& grid = B::Node(p, "Toggles");
  grid.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({880, 520}).At({0, -190});
  using T = SettingsButton::SettingType;
  // The switches are 220 apart and 190 wide, leaving 30 between cells. The labels are 220 wide, so
  // neighbours just meet without overlapping.
  Toggle(grid, "SoundButton", "sound", UiIcon::Speaker, T::Audio, {-330, 0});
  Toggle(grid, "MusicButton", "music", UiIcon::Music, T::Music, {-110, 0});
  Toggle(grid, "VibrationButton", "vibration", UiIcon::Vibrate, T::Vibration, {110, 0});
  Toggle(grid, "AutoThrottleButton", "autoThrottle", UiIcon::Gauge, T::AutoThrottle, {330, 0});
  BuildSensitivity(p, screen);
  BuildName(p);
  BuildSocialRow(p);

  UiButton& consent = B::Button(p, "WithdrawConsentButton", K::Text("withdrawConsent"), {600, 110},
                                B::ButtonStyle::Quiet, UiIcon::Shield);
  B::RectOf(consent).Anchor({0.5f, 0}).At({0, 170});
  OnClick(consent, screen, &OptionsScreen::WithdrawConsentButton);
  // Visibility is decided once, when the screen is built. OptionsScreen::DebugButton asks
  // DebugMenu::Allowed again on each press.
  UiButton& debug = B::Button(p, "DebugButton", K::Text("debug"), {300, 90}, B::ButtonStyle::Danger);
  B::RectOf(debug).Anchor({0.5f, 0}).At({0, 60});
  OnClick(debug, screen, &OptionsScreen::DebugButton);
  // Only where the debug menu may open at all.
  debug.gameObject().SetActive(DebugMenu::Allowed());
}

}  // namespace zeno
