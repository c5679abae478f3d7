/*
 * Builds the row of four round social buttons, all through one helper, so they differ only in
 * name, page, glyph, colour and place. Each circle carries both the UiButton that takes the press
 * and the SocialButton that acts on it; the latter also gets the dot and the gem label to hide
 * once the page is visited.
 */
#include "screens/social_row.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/screen_kit.h"
#include "screens/social_button.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;

SocialButton& Social(UiRect& row, const char* name, SocialButton::TypeOfSocial type, const char* glyph,
                     const Color& face, float x) {
  UiRect& cell = B::Node(row, std::string(name) + "Cell");
  // Cells are 180 wide and placed 200 apart, which leaves 20 between neighbours. The outer ones
  // reach 390 from the middle, inside the row's half width of 410.
  cell.Size({180, 210}).At({x, 0});
  UiImage& circle = B::Image(cell, name, UiImage::Shape::Circle, face);
  B::RectOf(circle).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({130, 130});
  circle.gradient = true;
  circle.topColor = face.WithAlpha(1) * Color(1.25f, 1.25f, 1.25f, 1);
  circle.depth = 8;
  circle.shadow = true;
  UiButton& button = circle.gameObject().AddComponent<UiButton>();
  UiText& mark = K::Label(B::RectOf(circle), "Glyph", glyph, 70, UiStyle::INK, 3);
  B::RectOf(mark).Stretch(8, 8, 8, 8);
  UiImage& dot = B::Image(B::RectOf(circle), "Unvisited", UiImage::Shape::Circle, UiStyle::DANGER);
  B::RectOf(dot).Anchor({1, 1}).Size({36, 36}).At({-14, -14});
  dot.raycastTarget = false;
  // The amount is only a placeholder: SocialButton::Initialize writes the configured one if the
  // visit is still unpaid.
  UiText& gems = K::Label(cell, "Gems", "+25 GEM", 36, UiStyle::GEM_LIGHT, 3);
  B::RectOf(gems).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({200, 60});
  gems.iconWords = {{"GEM", UiIcon::Gem}};
  SocialButton& social = circle.gameObject().AddComponent<SocialButton>();
  // Has to be set before the first frame, when Initialize uses it to look up the visited flag.
  social.typeOfSocial = type;
  social.button = &button;
  social.unvisitedImage = &B::RectOf(dot);
  social.coins = &gems;
  button.onClick.AddListener([s = Ref<SocialButton>(&social)] {
    if (SocialButton* live = s.get()) live->VisitAndGetCoins();
  });
  return social;
}

}  // namespace

std::vector<SocialButton*> SocialRow::Build(UiRect& row) {
  using T = SocialButton::TypeOfSocial;
  const Color blue = Color::FromBytes(60, 100, 220);
  const Color pink = Color::FromBytes(220, 70, 150);
  // A braced list is evaluated in order, so the cells are created left to right, as they are
  // returned.
  return {
      &Social(row, "StudioFacebookButton", T::BrekkoFacebook, "f", blue, -300),
      &Social(row, "StudioInstagramButton", T::BrekkoInstagram, "@", pink, -100),
      &Social(row, "PublisherFacebookButton", T::HollinFacebook, "f", blue, 100),
      &Social(row, "PublisherInstagramButton", T::HollinInstagram, "@", pink, 300),
  };
}

}  // namespace zeno
