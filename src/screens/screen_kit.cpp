/*
 * Assembles ready-styled pieces of interface through UiBuilder and returns a reference to the part
 * the caller goes on to fill or configure. Label and AdButton both pass their text through
 * Outlined, so a change there reaches both. Object, clip and trigger names given here act as
 * lookup keys: MenuScreen's triggers select the clips of a screen root, and LabelOf finds a
 * button's text by its object name.
 */
#include "screens/screen_kit.h"

#include "localization/orvo_localized_text.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/watch_ad_button.h"

namespace zeno {

using B = UiBuilder;

std::string ScreenKit::Text(const char* key) {
  return OrvoLocalizedText::GetLocalizedValue(key);
}

// Restyles the given text in place and returns the same object, so calls can be chained.
UiText& ScreenKit::Outlined(UiText& text, float outline) {
  text.outlineWidth = outline;
  text.outlineColor = UiStyle::INK_DARK;
  text.shadowColor = UiStyle::SHADOW;
  text.shadowOffset = {0, -6};
  return text;
}

// The requested size becomes the ceiling for automatic sizing, so a long translation can shrink to
// fit but short text never grows past it.
UiText& ScreenKit::Label(UiRect& parent, const char* name, std::string text, float size, const Color& color,
                         float outline) {
  UiText& label = B::Text(parent, name, std::move(text), size, color);
  label.autoSize = true;
  label.maxSize = size;
  return Outlined(label, outline);
}

// The group and animator are attached here, before Screen adds the screen component itself, so
// both already exist when that component is created.
UiRect& ScreenKit::ScreenRoot(UiRect& parent, const char* name, UiClip open, UiClip close) {
  UiRect& rect = B::Node(parent, name);
  rect.Stretch();
  rect.gameObject().AddComponent<UiCanvasGroup>();
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(MenuScreen::OPEN_TRIGGER, std::move(open));
  animator.SetClip(MenuScreen::CLOSE_TRIGGER, std::move(close));
  return rect;
}

UiImage& ScreenKit::Panel(UiRect& screen, glm::vec2 size) {
  // The backdrop is created before the panel so that the panel lies over it.
  UiImage& dim = B::Image(screen, "Dim", UiImage::Shape::Rect, Color(0.05f, 0.03f, 0.12f, 0.55f));
  B::RectOf(dim).Stretch();
  UiImage& panel = B::Image(screen, "Panel", UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS_LARGE);
  panel.gradient = true;
  panel.topColor = UiStyle::PANEL_TOP;
  panel.shadow = true;
  panel.depth = 12;
  B::RectOf(panel).Size(size).At({0, 60});
  UiAnimator& pop = panel.gameObject().AddComponent<UiAnimator>();
  pop.SetClip("Appear", UiClips::PopIn(0.35f));
  return panel;
}

// Nearly every measure follows from the height, so the button scales as a whole. At a height of
// 200 the badge is 132 across and placed at x 100, the label starts at 190 and the loading wheel
// is 100.
WatchAdButton& ScreenKit::AdButton(UiRect& parent, const char* name, std::string label, glm::vec2 size,
                                   const char* placement, UiBuilder::ButtonStyle style, UiIcon trailing) {
  UiRect& rect = B::Node(parent, name);
  rect.Size(size);
  UiImage& face = rect.gameObject().AddComponent<UiImage>();
  face.shape = UiImage::Shape::Rounded;
  // Half the height is the largest useful radius, as it already makes the ends full semicircles.
  face.cornerRadius = std::min(UiStyle::RADIUS_LARGE, size.y * 0.5f);
  face.gradient = true;
  face.depth = UiStyle::BUTTON_DEPTH;
  face.shadow = true;
  // Only Primary is told apart; every other style takes the success colours.
  const bool primary = style == UiBuilder::ButtonStyle::Primary;
  face.color = primary ? UiStyle::PRIMARY : UiStyle::SUCCESS;
  face.topColor = primary ? UiStyle::PRIMARY_TOP : Color::FromBytes(150, 240, 120);
  WatchAdButton& button = rect.gameObject().AddComponent<WatchAdButton>();
  button.adKey = placement;

  UiRect& content = B::Node(rect, "Content");
  content.Stretch();
  // The advert badge as each store draws it: a disc on Android, a rounded square on iOS.
  const float badgeSize = size.y * 0.66f;
  UiImage& android =
      B::Image(content, "WatchAdAndroid", UiImage::Shape::Circle, UiStyle::INK_DARK.WithAlpha(0.35f));
  UiImage& ios = B::Image(content, "WatchAdIOS", UiImage::Shape::Rounded, UiStyle::INK_DARK.WithAlpha(0.35f),
                          badgeSize * 0.28f);
  for (UiImage* badge : {&android, &ios}) {
    B::RectOf(*badge).Anchor({0, 0.5f}).Size({badgeSize, badgeSize}).At({size.y * 0.5f, 0});
    // The badge and its icon lie over the button's face, so they are taken out of hit testing and
    // leave taps to the face.
    badge->raycastTarget = false;
    B::Icon(B::RectOf(*badge), "Icon", UiIcon::Advert, size.y * 0.42f).raycastTarget = false;
  }
  // The Android badge is the one visible at first. Both are handed to the button below, so it can
  // choose between them.
  ios.gameObject().SetActive(false);
  UiText& text = B::Text(content, "Label", std::move(label), std::min(UiStyle::TEXT_LARGE, size.y * 0.42f),
                         UiStyle::INK);
  text.autoSize = true;
  text.maxSize = text.fontSize;
  text.minSize = 20;
  // These words in a label are tied to icons, so the text has to keep them in exactly this
  // spelling.
  text.iconWords = {{"GEM", UiIcon::Gem}, {"COIN", UiIcon::Coin}};
  Outlined(text, 4);
  // At a height of 200 the label's right inset is 24 without a trailing icon and 24 + 124 = 148
  // with one.
  const float trailingSpace = trailing == UiIcon::None ? 0 : size.y * 0.62f;
  B::RectOf(text).Stretch(size.y * 0.95f, 8, 24 + trailingSpace, 8);
  if (trailing != UiIcon::None) {
    UiImage& after = B::Icon(content, "Trailing", trailing, size.y * 0.55f);
    B::RectOf(after).Anchor({1, 0.5f}).At({-24 - size.y * 0.3f, 0});
  }

  // Loading sits beside Content and not inside it, so either can be hidden without the other.
  UiRect& loading = B::Node(rect, "Loading");
  loading.Stretch();
  UiImage& wheel = B::Icon(loading, "Wheel", UiIcon::Cog, size.y * 0.5f);
  UiAnimator& spin = wheel.gameObject().AddComponent<UiAnimator>();
  UiClip turn;
  turn.loop = true;
  // One full turn takes 1.2 seconds. The end angle of -360 looks the same as 0 and the speed is
  // constant, so the loop shows no jump.
  turn.Track(UiProperty::Rotation, {{0, 0}, {1.2f, -360}}, UiEase::Linear);
  spin.SetBoolClip("Spin", std::move(turn));
  spin.SetBool("Spin", true);
  loading.gameObject().SetActive(false);

  button.contentHolder = &content;
  button.loadingHolder = &loading;
  button.watchAdAndroid = &B::RectOf(android);
  button.watchAdIOS = &B::RectOf(ios);
  return button;
}

// Returns the first text whose object is named "Label", the name AdButton gives its own, or null
// if there is none. Renaming that object in a builder would make this lookup fail.
UiText* ScreenKit::LabelOf(const Component& button) {
  for (UiText* text : button.gameObject().GetComponentsInChildren<UiText>(true))
    if (text->gameObject().name() == "Label") return text;
  return nullptr;
}

}  // namespace zeno
