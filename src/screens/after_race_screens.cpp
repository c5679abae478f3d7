/*
 * Builds the widget trees of the level complete and game over screens in code. BuildLevelComplete
 * creates the screen, then passes it through helpers that each add nodes under a given parent and
 * store pointers to the parts in the screen's members. Texts such as "+0" or "0%" are only
 * starting values behind those pointers. Clicks travel the other way, from a button through a
 * checked Ref into a method of the screen. Several blocks share the same place, so showing one of
 * them goes with hiding its neighbours.
 */
#include "screens/after_race_screens.h"

#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/game_over_screen.h"
#include "screens/level_complete_screen.h"
#include "screens/screen_kit.h"
#include "screens/watch_ad_button.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;
using L = LevelCompleteScreen;

// A button group: a node the size of the screen's bottom area, switched on and off as one.
UiRect& Group(UiRect& bottom, const char* name) {
  // Groups stretch over the same bottom node and therefore lie on top of one another. The "Show"
  // clip is only registered here; something has to set the trigger before it plays.
  UiRect& group = B::Node(bottom, name);
  group.Stretch();
  group.gameObject().AddComponent<UiAnimator>().SetClip("Show", UiClips::PopIn(0.3f));
  return group;
}

// The handler is a pointer to a member of LevelCompleteScreen, called on whatever the Ref yields
// at the click. The listener keeps a Ref instead of the reference it was given, so a click after
// the screen is gone does nothing.
template <class F>
void OnClick(UiButton& button, LevelCompleteScreen& screen, F handler) {
  button.onClick.AddListener([s = Ref<LevelCompleteScreen>(&screen), handler] {
    if (LevelCompleteScreen* live = s.get()) (live->*handler)();
  });
}

// The four advert groups share this button and its one handler, so NoThanksButton gets no argument
// telling which offer was declined and has to know it from the screen's own state.
UiButton& NoThanks(UiRect& group, LevelCompleteScreen& screen, float y) {
  UiButton& button =
      B::Button(group, "NoThanksButton", K::Text("noThanks"), {440, 110}, B::ButtonStyle::Quiet);
  B::RectOf(button).Anchor({0.5f, 0}).At({0, y});
  // The button may have no label, hence the test before dimming it.
  if (UiText* label = B::LabelOf(button)) label->color = UiStyle::INK.WithAlpha(0.85f);
  button.gameObject().AddComponent<UiAnimator>().SetClip("Show", UiClips::FadeIn(0.3f));
  OnClick(button, screen, &L::NoThanksButton);
  return button;
}

// Stacks the place, the congratulation and the hint from the top down inside 560 units: the holder
// takes 0 to 300, the congratulation 300 to 400 and the hint 410 to 520. A taller part means
// moving those below it.
void BuildFinish(UiRect& rect, LevelCompleteScreen& screen) {
  UiRect& finish = B::Node(rect, "FinishContent");
  finish.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 560}).At({0, -K::TOP_SAFE - 90});
  UiRect& holder = B::Node(finish, "PlaceHolder");
  holder.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({600, 300});
  UiText& number = K::Label(holder, "PlaceNumber", "1", 290, UiStyle::PRIMARY_TOP, 12);
  B::RectOf(number).Anchor({0.5f, 0.5f}).Size({320, 300}).At({-50, 0});
  // The number is aligned to the right and the suffix to the left, so they meet at a fixed seam
  // and a wider number grows away from the suffix.
  number.hAlign = UiText::HAlign::Right;
  UiText& suffix = K::Label(holder, "PlaceSuffix", "st", 120, UiStyle::PRIMARY_TOP, 8);
  B::RectOf(suffix).Anchor({0.5f, 0.5f}).Pivot({0, 0.5f}).Size({220, 140}).At({115, 58});
  suffix.hAlign = UiText::HAlign::Left;
  UiAnimator& pop = holder.gameObject().AddComponent<UiAnimator>();
  pop.SetClip("Show", UiClips::PopIn(0.4f));
  // This is the one "Show" trigger set during building; the other blocks only register their clip.
  pop.SetTrigger("Show");

  UiText& congrats = K::Label(finish, "CongratsText", "", UiStyle::TEXT_LARGE + 6, UiStyle::INK, 6);
  B::RectOf(congrats).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({960, 100}).At({0, -300});
  UiText& hint = B::Text(finish, "HintText", K::Text("levelCompleteHint"), UiStyle::TEXT_SMALL + 2,
                         UiStyle::INK.WithAlpha(0.92f));
  B::RectOf(hint).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({900, 110}).At({0, -410});
  // The hint is a translated sentence of unknown length, so it wraps within its 900 by 110 box.
  hint.wrap = true;
  hint.shadowColor = UiStyle::SHADOW;
  hint.shadowOffset = {0, -3};

  screen.finishContent = &finish;
  screen.finishContentHolder = &holder;
  screen.placeNumberText = &number;
  screen.placeSuffixText = &suffix;
  screen.congratsText = &congrats;
  screen.hintText = &hint;
}

// Stands in for the finish block and covers the same part of the screen: this one runs from 160 to
// 580 units below TOP_SAFE, the finish block from 90 to 650. It therefore starts hidden, and the
// two should not be shown together.
void BuildPractice(UiRect& rect, LevelCompleteScreen& screen) {
  UiRect& practice = B::Node(rect, "PracticeContent");
  practice.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 420}).At({0, -K::TOP_SAFE - 160});
  UiImage& check = B::Image(practice, "Check", UiImage::Shape::Circle, UiStyle::SUCCESS);
  B::RectOf(check).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({180, 180});
  check.shadow = true;
  check.depth = 8;
  UiImage& mark = B::Icon(B::RectOf(check), "Icon", UiIcon::Check, 110);
  (void)mark;
  UiText& title = K::Label(practice, "Title", K::Text("levelComplete"), UiStyle::TEXT_TITLE, UiStyle::INK, 8);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({980, 130}).At({0, -200});
  UiText& sub =
      K::Label(practice, "Subtitle", K::Text("practiceRace"), UiStyle::TEXT, UiStyle::PRIMARY_TOP, 4);
  B::RectOf(sub).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({900, 70}).At({0, -330});
  practice.gameObject().AddComponent<UiAnimator>().SetClip("Show", UiClips::PopIn(0.35f));
  practice.gameObject().SetActive(false);
  screen.practiceContent = &practice;
}

// Makes two pills at the same spot, the gems active and the bonus coins hidden, so whoever shows
// the coins must hide the gems.
void BuildReceived(UiRect& bottom, LevelCompleteScreen& screen) {
  UiImage& gems = B::Pill(bottom, "ReceivedGems", {500, 150});
  B::RectOf(gems).Anchor({0.5f, 1}).Pivot({0.5f, 1});
  UiImage& icon = B::Icon(B::RectOf(gems), "GemIcon", UiIcon::Gem, 130);
  B::RectOf(icon).Anchor({0, 0.5f}).At({90, 4});
  UiText& amount = K::Label(B::RectOf(gems), "GemsReceived", "+0", 100, UiStyle::GEM_LIGHT, 6);
  // The large first inset keeps the amount clear of the icon: of the 500 wide pill, 500 - 170 - 30
  // = 300 units remain for the text. The coin pill below is 560 wide and leaves 360.
  B::RectOf(amount).Stretch(170, 8, 30, 8);
  gems.gameObject().AddComponent<UiAnimator>().SetClip("Show", UiClips::PopIn(0.35f));
  screen.receivedGemsHolderObject = &B::RectOf(gems);
  screen.gemIconTransform = &B::RectOf(icon);
  screen.gemsReceivedText = &amount;

  UiImage& coins = B::Pill(bottom, "BonusCoins", {560, 150});
  B::RectOf(coins).Anchor({0.5f, 1}).Pivot({0.5f, 1});
  UiImage& coin = B::Icon(B::RectOf(coins), "CoinIcon", UiIcon::Coin, 130);
  B::RectOf(coin).Anchor({0, 0.5f}).At({90, 4});
  UiText& base = K::Label(B::RectOf(coins), "BonusCurrency", "0", 100, UiStyle::COIN_LIGHT, 6);
  B::RectOf(base).Stretch(170, 8, 30, 8);
  // Despite its name, bonusCurrencyHolder is the coin icon alone. The whole pill, which is what
  // gets switched on and off, is bonusReceivedHolderObject.
  screen.bonusCurrencyHolder = &B::RectOf(coin);
  screen.bonusCurrencyText = &base;
  coins.gameObject().AddComponent<UiAnimator>().SetClip("Show", UiClips::PopIn(0.35f));
  coins.gameObject().SetActive(false);
  screen.bonusReceivedHolderObject = &B::RectOf(coins);
}

// Lays out the progress bar on the left and the reward preview on the right of one panel. The
// panel is 330 high, so it fits the 400 high node it is placed in, where it shares the top edge
// with the pills from BuildReceived.
void BuildRewardBar(UiRect& bottom, LevelCompleteScreen& screen) {
  UiImage& panel =
      B::Image(bottom, "RewardContent", UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS_LARGE);
  panel.gradient = true;
  panel.topColor = UiStyle::PANEL_TOP;
  panel.shadow = true;
  panel.depth = 10;
  UiRect& p = B::RectOf(panel);
  p.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 330});
  UiText& title = K::Label(p, "Title", K::Text("newItem"), UiStyle::TEXT, UiStyle::INK, 4);
  B::RectOf(title).Anchor({0, 1}).Pivot({0, 1}).Size({600, 80}).At({40, -26});
  title.hAlign = UiText::HAlign::Left;

  UiImage& track = B::Image(p, "BarTrack", UiImage::Shape::Rounded, UiStyle::TRACK, 34);
  // The extra 16 is the frame: BarArea is inset by 8 on both sides, which leaves exactly 650 units
  // for the fill. Change the width and the insets together, along with whatever BAR_EMPTY_OFFSET
  // assumes about that length.
  B::RectOf(track).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Size({650 + 16, 84}).At({32, -30});
  track.raycastTarget = false;
  UiRect& area = B::Node(B::RectOf(track), "BarArea");
  area.Stretch(8, 8, 8, 8);
  UiImage& fill = B::Image(area, "BarFill", UiImage::Shape::Rounded, UiStyle::PROGRESS, 30);
  // With anchors at both ends the width is an offset to the area's own width, not a length: 0
  // means a full bar and BAR_EMPTY_OFFSET an empty one. The pivot on the left edge holds that side
  // still while the right side moves.
  B::RectOf(fill).Anchor({0, 0}, {1, 1}).Pivot({0, 0.5f}).Size({L::BAR_EMPTY_OFFSET, 0});
  fill.gradient = true;
  fill.topColor = UiStyle::PROGRESS_TOP;
  fill.raycastTarget = false;
  UiText& percent = K::Label(B::RectOf(track), "RewardProgress", "0%", 52, UiStyle::INK, 4);
  B::RectOf(percent).Stretch(10, 4, 10, 4);

  UiRect& space = B::Node(p, "RewardObjectSpace");
  space.Anchor({1, 0.5f}).Size({240, 240}).At({-150, 10});
  UiImage& glow = B::Image(space, "Glow", UiImage::Shape::Circle, UiStyle::PRIMARY_TOP.WithAlpha(0.35f));
  // Negative insets push the glow 10 units past each side, making it 260 across behind the 240
  // wide space.
  B::RectOf(glow).Stretch(-10, -10, -10, -10);
  glow.raycastTarget = false;
  UiAnimator& pulse = glow.gameObject().AddComponent<UiAnimator>();
  pulse.SetBoolClip("Pulse", UiClips::Pulse(0.08f, 1.3f));
  // The bool is set at once and not touched again here, so the glow pulses without the screen
  // having to start it.
  pulse.SetBool("Pulse", true);
  UiRect& pivot = B::Node(space, "RewardPivot");
  pivot.Stretch();
  // The item and the currency reward both fill the same pivot and both start active; only one fits
  // the reward on offer, so the other has to be switched off.
  UiRect& item = B::Node(pivot, "ItemReward");
  item.Stretch();
  UiImage& itemIcon = B::Icon(item, "Icon", UiIcon::Star, 170);
  UiText& name = K::Label(item, "Name", "", UiStyle::TEXT_SMALL, UiStyle::INK, 3);
  // The top edge of the name sits 6 units above the bottom of the item box, so 44 of its 50 units
  // hang below it, under the icon.
  B::RectOf(name).Anchor({0.5f, 0}).Pivot({0.5f, 1}).Size({300, 50}).At({0, 6});
  UiRect& pouch = B::Node(pivot, "CurrencyReward");
  pouch.Stretch();
  UiImage& gem = B::Icon(pouch, "Icon", UiIcon::Gem, 160);
  // Raised a little to make room for the amount along the bottom edge.
  B::RectOf(gem).At({0, 18});
  UiText& amount = K::Label(pouch, "Amount", "+100", 56, UiStyle::GEM_LIGHT, 5);
  B::RectOf(amount).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({260, 70}).At({0, -4});

  panel.gameObject().AddComponent<UiAnimator>().SetClip("Show", UiClips::PopIn(0.35f));
  panel.gameObject().SetActive(false);
  screen.rewardContent = &p;
  screen.rewardProgressBar = &B::RectOf(fill);
  screen.rewardProgressText = &percent;
  screen.rewardObjectSpace = &space;
  screen.rewardPivot = &pivot;
  screen.itemRewardHolder = &item;
  screen.currencyRewardHolder = &pouch;
  // currencyHolder and currencyRewardHolder are the same node, so moving, scaling or hiding one
  // does it to the other.
  screen.currencyHolder = &pouch;
  screen.currencyText = &amount;
  screen.rewardIcon = &itemIcon;
  screen.rewardNameText = &name;
}

// Makes five overlapping groups: a plain continue button, and four offers that pair an advert
// button with a "no thanks" button. Each advert button carries its own placement constant, which
// must match the offer its handler pays out. All groups leave here active, so the code using the
// stored pointers has to choose which one stays visible.
void BuildButtons(UiRect& bottom, LevelCompleteScreen& screen) {
  // Continue
  UiRect& cont = Group(bottom, "ContinueContent");
  UiButton& next = B::Button(cont, "ContinueButton", K::Text("continue"), {600, 170},
                             B::ButtonStyle::Secondary, UiIcon::ArrowRight);
  B::RectOf(next).Anchor({0.5f, 0}).At({0, 300});
  OnClick(next, screen, &L::ContinueButton);
  screen.continueButtonContent = &cont;
  screen.continueButton = &next;

  // More gems for an advert
  UiRect& more = Group(bottom, "MoreGemsContent");
  WatchAdButton& moreButton = K::AdButton(more, "MoreGemsButton", "+0", {640, 180}, L::MORE_GEMS_PLACEMENT,
                                          B::ButtonStyle::Secondary, UiIcon::Gem);
  B::RectOf(moreButton).Anchor({0.5f, 0}).At({0, 330});
  UiAnimator& moreAnimator = moreButton.gameObject().AddComponent<UiAnimator>();
  moreAnimator.SetBoolClip("Pulse", UiClips::Pulse(0.04f, 1.2f));
  // Shares the animator with the endless pulse, so the screen can replay the pop through
  // watchAdButtonAnimator, for instance when the amount on the label changes.
  moreAnimator.SetClip(L::RESET_TRIGGER, UiClips::Pop(0.1f, 0.2f));
  moreAnimator.SetBool("Pulse", true);
  OnClick(moreButton, screen, &L::MoreGemsButton);
  UiButton& moreNo = NoThanks(more, screen, 150);
  screen.moreGemsButtonContent = &more;
  screen.moreGemsButton = &moreButton;
  screen.moreGemsNoThanksButton = &moreNo;
  screen.adGemsText = K::LabelOf(moreButton);
  screen.watchAdButtonAnimator = &moreAnimator;
  // Finds the animator that NoThanks added for its fade; if that one is dropped there, this
  // pointer has nothing to refer to.
  screen.noThanksButtonAnimator = moreNo.gameObject().GetComponent<UiAnimator>();

  // Double experience for an advert
  UiRect& twice = Group(bottom, "DoubleContent");
  WatchAdButton& doubleButton = K::AdButton(twice, "DoubleButton", K::Text("doubleXp"), {640, 180},
                                            L::DOUBLE_XP_PLACEMENT, B::ButtonStyle::Secondary);
  B::RectOf(doubleButton).Anchor({0.5f, 0}).At({0, 330});
  UiImage& badge = B::Image(B::RectOf(doubleButton), "Badge", UiImage::Shape::Rounded, UiStyle::DANGER, 30);
  B::RectOf(badge).Anchor({1, 1}).Size({170, 64}).At({-20, 4});
  // The badge lies over the button's corner and would otherwise catch presses meant for the
  // button.
  badge.raycastTarget = false;
  UiText& badgeText = K::Label(B::RectOf(badge), "Amount", "+0%", 42, UiStyle::INK, 3);
  B::RectOf(badgeText).Stretch(6, 2, 6, 2);
  OnClick(doubleButton, screen, &L::DoubleXpButton);
  UiButton& twiceNo = NoThanks(twice, screen, 150);
  screen.doubleButtonContent = &twice;
  screen.doubleButton = &doubleButton;
  screen.doubleNoThanksButton = &twiceNo;
  // This is the text on the badge, not the button's label, which keeps its translated wording.
  screen.doubleButtonText = &badgeText;

  // The prize of a full bar for an advert
  UiRect& prize = Group(bottom, "RewardButtonContent");
  WatchAdButton& claim = K::AdButton(prize, "GetRewardButton", K::Text("claim"), {640, 180},
                                     L::PRIZE_PLACEMENT, B::ButtonStyle::Primary);
  B::RectOf(claim).Anchor({0.5f, 0}).At({0, 330});
  UiAnimator& claimPulse = claim.gameObject().AddComponent<UiAnimator>();
  claimPulse.SetBoolClip("Pulse", UiClips::Pulse(0.05f, 1.0f));
  claimPulse.SetBool("Pulse", true);
  OnClick(claim, screen, &L::AdRewardButton);
  UiButton& prizeNo = NoThanks(prize, screen, 150);
  UiText& lose = B::Text(prize, "LoseRewardText", K::Text("loseReward"), UiStyle::TEXT_SMALL,
                         UiStyle::DANGER.WithAlpha(0.95f));
  // The two lines under the buttons occupy the same spot: the loss warning starts hidden and the
  // decline text visible. Showing one requires hiding the other.
  B::RectOf(lose).Anchor({0.5f, 0}).Size({900, 50}).At({0, 70});
  lose.shadowColor = UiStyle::SHADOW;
  lose.gameObject().SetActive(false);
  UiText& decline = B::Text(prize, "DeclineRewardText", K::Text("declineReward"), UiStyle::TEXT_SMALL,
                            UiStyle::INK.WithAlpha(0.8f));
  B::RectOf(decline).Anchor({0.5f, 0}).Size({900, 50}).At({0, 70});
  screen.rewardButtonContent = &prize;
  screen.getRewardButton = &claim;
  screen.rewardNoThanksButton = &prizeNo;
  screen.loseRewardText = &lose;
  screen.declineRewardText = &decline;

  // Five times the bonus coins for an advert
  UiRect& bonus = Group(bottom, "BonusLevelButtonContent");
  WatchAdButton& bonusButton = K::AdButton(bonus, "BonusLevelAdButton", "0", {640, 180},
                                           L::MORE_BONUS_PLACEMENT, B::ButtonStyle::Secondary, UiIcon::Coin);
  B::RectOf(bonusButton).Anchor({0.5f, 0}).At({0, 330});
  UiImage& times = B::Image(B::RectOf(bonusButton), "Badge", UiImage::Shape::Rounded, UiStyle::DANGER, 30);
  B::RectOf(times).Anchor({1, 1}).Size({120, 64}).At({-20, 4});
  times.raycastTarget = false;
  // The "x5" is fixed text with no pointer kept, so a different multiplier has to be changed here
  // as well. The amount itself goes into the button's label through bonusAdRewardText.
  UiText& timesText = K::Label(B::RectOf(times), "Times", "x5", 44, UiStyle::INK, 3);
  B::RectOf(timesText).Stretch(4, 2, 4, 2);
  OnClick(bonusButton, screen, &L::BonusAdButton);
  UiButton& bonusNo = NoThanks(bonus, screen, 150);
  screen.bonusLevelButtonContent = &bonus;
  screen.bonusLevelAdButton = &bonusButton;
  screen.bonusNoThanksButton = &bonusNo;
  screen.bonusAdRewardText = K::LabelOf(bonusButton);
}

}  // namespace

// The order matters in one respect: the screen has to exist before the helpers, because they write
// their pointers into it. The result and reward blocks hang from the top edge and the buttons from
// the bottom edge, so on a taller display the gap between them grows and their own spacing stays.
void AfterRaceScreens::BuildLevelComplete(UiRect& screens) {
  LevelCompleteScreen& screen = K::Screen<LevelCompleteScreen>(screens, "LevelCompleteScreen",
                                                               UiClips::FadeIn(0.3f), UiClips::FadeOut(0.2f));
  UiRect& rect = B::RectOf(screen);
  // K::Screen must already have attached the animator, since the lookup is dereferenced directly.
  UiAnimator& animator = *rect.gameObject().GetComponent<UiAnimator>();
  // A second way out beside the 0.2 second fade given to K::Screen: this one takes 0.3 seconds and
  // starts by its own trigger.
  animator.SetClip(L::HIDE_TRIGGER, UiClips::FadeOut(0.3f));

  // The race's colour at the edges, clear in the middle where the racer stands.
  UiImage& vignette = B::Image(rect, "Vignette", UiImage::Shape::Rect, Color(0, 0, 0, 0.7f));
  B::RectOf(vignette).Stretch();
  vignette.gradient = true;
  vignette.topColor = Color(0, 0, 0, 0.3f);
  // The image covers the whole screen and takes the pointer hits that no button claims, so they do
  // not reach anything beneath it.
  vignette.raycastTarget = true;
  screen.vignette = &vignette;

  BuildFinish(rect, screen);
  BuildPractice(rect, screen);
  // The rewards under the result, clear of the racer; the buttons at the thumb's reach.
  UiRect& middle = B::Node(rect, "Rewards");
  // The finish block ends 90 + 560 = 650 units below TOP_SAFE, so starting at 680 leaves a gap of
  // 30. The anchors span the full width, which is why the width given is 0.
  middle.Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 400}).At({0, -K::TOP_SAFE - 680});
  BuildReceived(middle, screen);
  BuildRewardBar(middle, screen);
  UiRect& bottom = B::Node(rect, "Bottom");
  // The highest button sits at 330 and is 180 high, so it stays below 510 and fits into the 600
  // units.
  bottom.Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 600});
  BuildButtons(bottom, screen);
}

// Builds a single panel with a badge on its top edge, a title and a retry button. The title ends
// 110 + 140 = 250 units from the top of the 560 high panel, and the button reaches at most 120 +
// 160 = 280 from the bottom, so the two stay apart.
void AfterRaceScreens::BuildGameOver(UiRect& screens) {
  GameOverScreen& screen =
      K::Screen<GameOverScreen>(screens, "GameOverScreen", UiClips::FadeIn(0.25f), UiClips::FadeOut(0.2f));
  UiRect& rect = B::RectOf(screen);
  UiImage& panel = K::Panel(rect, {880, 560});
  UiRect& p = B::RectOf(panel);
  UiImage& badge = B::Image(p, "Badge", UiImage::Shape::Circle, UiStyle::DANGER);
  B::RectOf(badge).Anchor({0.5f, 1}).Size({170, 170}).At({0, 10});
  badge.shadow = true;
  badge.depth = 8;
  UiImage& cross = B::Icon(B::RectOf(badge), "Icon", UiIcon::Cross, 100);
  (void)cross;
  UiText& title = K::Label(p, "Title", K::Text("gameOver"), UiStyle::TEXT_TITLE, UiStyle::INK, 6);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({820, 140}).At({0, -110});
  UiButton& retry =
      B::Button(p, "RetryButton", K::Text("tryAgain"), {560, 160}, B::ButtonStyle::Primary, UiIcon::Play);
  B::RectOf(retry).Anchor({0.5f, 0}).At({0, 120});
  // Written out because OnClick accepts only a LevelCompleteScreen; the Ref guards against a
  // vanished screen in the same way.
  retry.onClick.AddListener([s = Ref<GameOverScreen>(&screen)] {
    if (GameOverScreen* live = s.get()) live->Retry();
  });
  screen.retryButton = &retry;
}

}  // namespace zeno
