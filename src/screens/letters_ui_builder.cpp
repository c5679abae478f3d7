/*
 * Creates the scene nodes of the letter challenge in code, for the race's HUD and for the
 * challenge screen. Build and BuildHudWord place the parts, register clips under the trigger names
 * that the screen classes declare, and store references to the parts in LettersScreen, LetterUI
 * and GameUI, which drive them from then on. Parts that share a place are built together, and
 * choosing between them is left to the screen. Markers are the exception: the screen receives a
 * function that makes one on demand. Button listeners reach the screen through a Ref and do
 * nothing once it is gone.
 */
#include "screens/letters_ui_builder.h"

#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/game_ui.h"
#include "screens/letter_ui.h"
#include "screens/letter_word_clock.h"
#include "screens/letter_word_view.h"
#include "screens/letters_screen.h"
#include "screens/screen_kit.h"
#include "screens/watch_ad_button.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;

// The listener holds a Ref and looks it up at the click, so a button that outlives its screen
// calls nothing. The capture copies the member function pointer; capturing the parameters by
// reference would leave them dangling after this function returns.
template <class F>
void OnClick(UiButton& button, LettersScreen& screen, F call) {
  button.onClick.AddListener([s = Ref<LettersScreen>(&screen), call] {
    if (LettersScreen* live = s.get()) (live->*call)();
  });
}

// Builds one look of a marker as a ring with a disc inset by 10 on each side: on the 112 marker
// the disc is 92 wide and the edge colour shows as a band of 10. Face and icon hang under the
// ring, so the returned rect stands for the whole look and can be switched as one. None of the
// parts takes raycasts.
UiRect& Graphic(UiRect& marker, const char* name, Color face, Color edge, UiIcon icon, Color iconColor) {
  UiImage& ring = B::Image(marker, name, UiImage::Shape::Circle, edge);
  B::RectOf(ring).Stretch();
  ring.raycastTarget = false;
  UiImage& disc = B::Image(B::RectOf(ring), "Face", UiImage::Shape::Circle, face);
  B::RectOf(disc).Stretch(10, 10, 10, 10);
  disc.raycastTarget = false;
  if (icon != UiIcon::None) {
    UiImage& mark = B::Icon(B::RectOf(ring), "Icon", icon, 64);
    mark.color = iconColor;
  }
  return B::RectOf(ring);
}

// Stacks the four looks in the same rect and leaves one of them chosen. SetInActive comes after
// the four graphics are assigned because it chooses among those references.
LettersScreenChallenge& Marker(UiRect& parent) {
  UiRect& rect = B::Node(parent, "Challenge");
  rect.Size({112, 112});
  LettersScreenChallenge& marker = rect.gameObject().AddComponent<LettersScreenChallenge>();
  marker.completedGraphics = &Graphic(rect, "Completed", UiStyle::SUCCESS, Color::FromBytes(30, 120, 40),
                                      UiIcon::Check, UiStyle::INK);
  marker.activeGraphics =
      &Graphic(rect, "Active", UiStyle::PRIMARY, UiStyle::INK, UiIcon::Star, UiStyle::INK);
  marker.activeDisabledGraphics = &Graphic(rect, "ActiveDisabled", Color::FromBytes(90, 90, 110),
                                           UiStyle::PRIMARY_EDGE, UiIcon::Star, UiStyle::INK.WithAlpha(0.6f));
  marker.inActiveGraphics = &Graphic(rect, "InActive", UiStyle::TRACK, Color::FromBytes(255, 255, 255, 50),
                                     UiIcon::None, UiStyle::INK);
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(LettersScreenChallenge::POP_TRIGGER, UiClips::Pop(0.35f, 0.3f));
  UiClip special;
  // The keys are pairs of time and value. The scale swells to 1.6 at 0.15 s, dips to 0.9 and
  // settles at 1 by 0.6 s. The turn ends at 360, which looks the same as 0, so the marker does not
  // jump when the rotation is reset.
  special.Track(UiProperty::Scale, {{0, 1}, {0.15f, 1.6f}, {0.45f, 0.9f}, {0.6f, 1}}, UiEase::Smooth);
  special.Track(UiProperty::Rotation, {{0, 0}, {0.3f, 360}}, UiEase::EaseOut);
  animator.SetClip(LettersScreenChallenge::POP_SPECIAL_TRIGGER, std::move(special));
  marker.animator = &animator;
  marker.SetInActive();
  return marker;
}

// Builds two prize displays in the same 600 by 260 space, gems and a named item, and hides
// neither. The screen has to show the one that fits the prize through prizeCurrencyObject and
// prizeImageObject.
void BuildPrize(UiRect& rect, LettersScreen& screen) {
  UiImage& panel = B::Image(rect, "Prize", UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS_LARGE);
  panel.gradient = true;
  panel.topColor = UiStyle::PANEL_TOP;
  panel.shadow = true;
  panel.depth = 12;
  B::RectOf(panel).Size({620, 360}).At({0, 300});
  UiAnimator& zoom = panel.gameObject().AddComponent<UiAnimator>();
  UiClip zoomIn;
  // The last keys are 1.15 and -80, not the starting 1 and 0, so the clip leaves the panel
  // enlarged and moved instead of bringing it back.
  zoomIn.Track(UiProperty::Scale, {{0, 1}, {0.35f, 1.35f}, {0.8f, 1.15f}}, UiEase::OutBack);
  zoomIn.Track(UiProperty::Y, {{0, 0}, {0.5f, -80}}, UiEase::Smooth);
  zoom.SetClip(LettersScreen::REWARD_ZOOM_TRIGGER, std::move(zoomIn));
  UiRect& p = B::RectOf(panel);
  UiText& title = B::Text(p, "PrizeTitle", K::Text("mainPrize"), UiStyle::TEXT, UiStyle::PRIMARY_TOP);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({580, 70}).At({0, -18});
  K::Outlined(title, 4);

  UiRect& currency = B::Node(p, "PrizeCurrency");
  currency.Size({600, 260}).At({0, -30});
  // x and y place a gem and z is its size: two of 130 at the sides and one of 170 between them, 30
  // higher.
  const glm::vec3 gems[] = {{-90, -20, 130}, {90, -20, 130}, {0, 10, 170}};
  for (const glm::vec3& g : gems) {
    UiImage& gem = B::Icon(currency, "Gem", UiIcon::Gem, g.z);
    B::RectOf(gem).At({g.x, g.y});
  }
  UiImage& pill = B::Pill(currency, "AmountPill", {300, 80});
  B::RectOf(pill).At({0, -100});
  UiImage& icon = B::Icon(B::RectOf(pill), "Icon", UiIcon::Gem, 64);
  B::RectOf(icon).Anchor({0, 0.5f}).At({44, 0});
  UiText& amount = B::Text(B::RectOf(pill), "Amount", "", 50, UiStyle::GEM_LIGHT);
  // The icon is 64 wide and centred 44 from the pill's left edge, so it reaches to 76. The text
  // begins at 84 to stay clear of it; a larger icon needs a larger left inset.
  B::RectOf(amount).Stretch(84, 4, 20, 4);
  K::Outlined(amount, 4);

  UiRect& item = B::Node(p, "PrizeItem");
  item.Size({600, 260}).At({0, -30});
  UiImage& star = B::Icon(item, "Icon", UiIcon::Star, 170);
  B::RectOf(star).At({0, 20});
  UiText& name = B::Text(item, "Name", "", UiStyle::TEXT, UiStyle::INK);
  B::RectOf(name).Size({580, 70}).At({0, -100});
  // Item names differ in length, so the text may shrink to fit its 580 by 70 box, but it does not
  // grow past the normal text size.
  name.autoSize = true;
  name.maxSize = UiStyle::TEXT;
  K::Outlined(name, 4);

  screen.prizeCurrencyObject = &currency;
  screen.currencyIcon = &icon;
  screen.currencyText = &amount;
  screen.prizeImageObject = &item;
  screen.prizeNameText = &name;
  screen.rewardAnimator = &zoom;
}

}  // namespace

// LetterUI sits on the stretched holder and the clips on the pill inside it. Hiding the word
// switches off the pill alone, so the LetterUI component stays on an active object and can bring
// the word back.
void LettersUiBuilder::BuildHudWord(UiRect& hudRoot, GameUI& ui) {
  UiRect& holder = B::Node(hudRoot, "LetterUI");
  holder.Stretch();
  LetterUI& letters = holder.gameObject().AddComponent<LetterUI>();
  UiImage& back = B::Pill(holder, "LetterWord", {960, 150});
  UiRect& container = B::RectOf(back);
  container.Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -K::TOP_SAFE - 260});
  back.raycastTarget = false;
  UiRect& row = B::Node(container, "Tiles");
  row.Size({920, 120});
  LetterWordView& view = row.gameObject().AddComponent<LetterWordView>();
  view.maxTileSize = 96;
  UiAnimator& animator = container.gameObject().AddComponent<UiAnimator>();
  // The word comes in from 900 on the left and leaves to 900 on the right, so it crosses the
  // screen in one direction.
  animator.SetClip(LetterUI::SHOW_TRIGGER, UiClips::SlideIn({-900, 0}, 0.3f));
  animator.SetClip(LetterUI::HIDE_TRIGGER, UiClips::SlideOut({900, 0}, 0.3f));
  letters.letterContainerObj = &container;
  letters.word = &view;
  letters.textAnimator = &animator;
  // The word starts hidden. LetterUI holds the container's reference by now, which is what it
  // needs to show it.
  container.gameObject().SetActive(false);
  ui.letters = &letters;
  // The next word comes while the player is in the menu.
  ui.gameObject().AddComponent<LetterWordClock>();
}

// Lays out the whole challenge screen. The word and the countdown share one place, and the
// continue and advert buttons overlap at the bottom, so the screen must keep one of each pair
// hidden.
void LettersUiBuilder::Build(UiRect& screens) {
  LettersScreen& screen =
      K::Screen<LettersScreen>(screens, "LettersScreen", UiClips::FadeIn(0.25f), UiClips::FadeOut(0.2f));
  UiRect& rect = B::RectOf(screen);

  UiImage& back = B::Image(rect, "Background", UiImage::Shape::Rect, Color::FromBytes(12, 30, 70));
  back.gradient = true;
  back.topColor = Color::FromBytes(34, 110, 170);
  B::RectOf(back).Stretch();

  UiButton& backButton =
      B::Button(rect, "BackButton", "", {120, 120}, B::ButtonStyle::Quiet, UiIcon::ArrowLeft);
  B::RectOf(backButton).Anchor({0, 1}).Pivot({0, 1}).At({30, -K::TOP_SAFE});
  OnClick(backButton, screen, &LettersScreen::BackButton);

  UiText& title =
      B::Text(rect, "LettersTitle", K::Text("letterChallenge"), UiStyle::TEXT_TITLE, UiStyle::INK);
  // Heights at the top count down from TOP_SAFE: the title covers 140 to 270, the word count 280
  // to 360 and the markers 380 to 510. Making one of them taller means moving those below it.
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 130}).At({0, -K::TOP_SAFE - 140});
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_TITLE;
  K::Outlined(title, 7);
  UiText& words = B::Text(rect, "WordsCompleted", "", UiStyle::TEXT_LARGE, UiStyle::PRIMARY_TOP);
  B::RectOf(words).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({800, 80}).At({0, -K::TOP_SAFE - 280});
  K::Outlined(words, 5);
  UiRect& holder = B::Node(rect, "ChallengeHolder");
  holder.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({900, 130}).At({0, -K::TOP_SAFE - 380});

  BuildPrize(rect, screen);

  UiImage& container = B::Image(rect, "LetterTextContainer", UiImage::Shape::Rounded,
                                Color::FromBytes(60, 40, 130), UiStyle::RADIUS_LARGE);
  container.gradient = true;
  container.topColor = Color::FromBytes(110, 80, 200);
  container.shadow = true;
  container.depth = 12;
  container.outlineWidth = 6;
  container.outlineColor = Color::FromBytes(255, 255, 255, 90);
  B::RectOf(container).Size({1000, 230}).At({0, -110});
  UiRect& row = B::Node(B::RectOf(container), "Tiles");
  row.Size({940, 150});
  LetterWordView& view = row.gameObject().AddComponent<LetterWordView>();
  UiText& goal = B::Text(rect, "GoalText", K::Text("collectLetters"), UiStyle::TEXT, UiStyle::INK);
  B::RectOf(goal).Size({1000, 70}).At({0, -280});
  goal.autoSize = true;
  goal.maxSize = UiStyle::TEXT;
  K::Outlined(goal, 4);

  // Has the same height and position as the letter container, so swapping word and countdown does
  // not shift the rest of the layout.
  UiImage& countdown = B::Pill(rect, "NewWordIn", {760, 230});
  B::RectOf(countdown).At({0, -110});
  // The caption is set once here and the screen gets no reference to it. The remaining time has a
  // text of its own, so a tick changes just that one.
  UiText& label =
      B::Text(B::RectOf(countdown), "Label", OrvoLocalizedText::GetLocalizedValue("nextWordIn", ""),
              UiStyle::TEXT, UiStyle::INK);
  B::RectOf(label).Size({720, 70}).At({0, 55});
  UiText& timer = B::Text(B::RectOf(countdown), "Timer", "", UiStyle::TEXT_TITLE, UiStyle::PRIMARY_TOP);
  B::RectOf(timer).Size({720, 120}).At({0, -30});
  K::Outlined(timer, 6);

  UiButton& next = B::Button(rect, "ContinueButton", K::Text("continue"), {560, 160},
                             B::ButtonStyle::Secondary, UiIcon::ArrowRight);
  B::RectOf(next).Anchor({0.5f, 0}).At({0, 300});
  // This trigger name is a bare string, not a constant of the screen class, so code that fires it
  // must spell it the same way.
  next.gameObject().AddComponent<UiAnimator>().SetClip("Appear", UiClips::PopIn(0.3f));
  OnClick(next, screen, &LettersScreen::ContinueButton);
  WatchAdButton& now = K::AdButton(rect, "StartNowButton", K::Text("startNow"), {600, 160},
                                   LettersScreen::SKIP_WAIT_PLACEMENT, B::ButtonStyle::Secondary);
  B::RectOf(now).Anchor({0.5f, 0}).At({0, 320});
  // The advert button is a WatchAdButton, which the OnClick helper does not accept, so the same
  // Ref guard is written out here.
  now.onClick.AddListener([s = Ref<LettersScreen>(&screen)] {
    if (LettersScreen* live = s.get()) live->StartNowButton();
  });
  UiButton& noThanks =
      B::Button(rect, "NoThanksButton", K::Text("noThanks"), {420, 100}, B::ButtonStyle::Quiet);
  B::RectOf(noThanks).Anchor({0.5f, 0}).At({0, 170});
  // NoThanksButton forwards to ContinueButton, so declining the advert and continuing take the
  // same way out.
  OnClick(noThanks, screen, &LettersScreen::NoThanksButton);

  // From here on the screen knows its parts by these references alone. A part added to the layout
  // has to be assigned here before the screen can use it.
  screen.letterTextContainer = &B::RectOf(container);
  screen.containerImage = &container;
  screen.word = &view;
  screen.goalTextObj = &B::RectOf(goal);
  screen.newWordInContainer = &B::RectOf(countdown);
  screen.newWordInTimerText = &timer;
  screen.challengeHolder = &holder;
  // The number of markers is not fixed in the layout, so the screen gets a factory instead of
  // finished markers. The explicit reference return type matters: deduction would give a value,
  // not the marker that stands in the scene.
  screen.challengeTemplate = [](UiRect& parent) -> LettersScreenChallenge& { return Marker(parent); };
  screen.continueButtonObject = &next;
  screen.continueButtonText = B::LabelOf(next);
  screen.adButton = &now;
  screen.noThanksButtonObject = &noThanks;
  screen.wordsCompleted = &words;
}

}  // namespace zeno
