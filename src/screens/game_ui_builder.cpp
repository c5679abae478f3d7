/*
 * Builds the whole UI tree in code under one canvas: the HUD and its read-outs, the screens, and
 * the layers that lie over everything. The helpers create nodes, attach components and clips, and
 * store the parts in the references of HudUI, GameUI or the widget concerned, which is how those
 * find them at run time. Later siblings draw over earlier ones, so the order of the calls in Build
 * decides what covers what. Build ends by having GameUI register the screens, which must exist by
 * then.
 */
#include "screens/game_ui_builder.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_world_follower.h"
#include "screens/after_race_screens.h"
#include "screens/chest_game_ui_builder.h"
#include "screens/currency_effects_holder.h"
#include "screens/currency_ui.h"
#include "screens/dialogs_ui_builder.h"
#include "screens/environment_progression_hud_ui.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "screens/in_game_screen.h"
#include "screens/interactivity_blocker.h"
#include "screens/key_indicator.h"
#include "screens/keys_ui.h"
#include "screens/letters_ui_builder.h"
#include "screens/level_time_counter_ui.h"
#include "screens/menu_screens.h"
#include "screens/screen_kit.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;

// --- the HUD

void BuildProgressBar(UiRect& hudRoot, HudUI& hud) {
  UiRect& bar = B::Node(hudRoot, "ProgressBar");
  bar.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({660, 96}).At({0, -K::TOP_SAFE - 124});
  UiImage& track = B::Image(bar, "Track", UiImage::Shape::Rounded, UiStyle::TRACK, 22);
  // Anchored across the bar's full width, the track takes -120 as an inset: 660 - 120 = 540,
  // shifted 10 to the right. It runs from 70 to 610, so its ends tuck under the badge, which
  // reaches 96, and the flag, which begins at 580.
  B::RectOf(track).Anchor({0, 0.5f}, {1, 0.5f}).Size({-120, 44}).At({10, 0});
  // Images that are only looked at give up their raycast target, here and below, so they do not
  // catch touches meant for what lies behind them.
  track.raycastTarget = false;
  UiImage& fill = B::Image(B::RectOf(track), "Fill", UiImage::Shape::Rounded, UiStyle::PROGRESS, 18);
  B::RectOf(fill).Stretch(5, 5, 5, 5);
  fill.gradient = true;
  fill.topColor = UiStyle::PROGRESS_TOP;
  // Progress shows by cutting the image off at fillAmount, not by resizing it, so the rectangle
  // stays stretched inside the track. It starts empty.
  fill.fillMethod = UiImage::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;

  UiImage& badge = B::Image(bar, "LevelBadge", UiImage::Shape::Circle, UiStyle::SECONDARY_EDGE);
  B::RectOf(badge).Anchor({0, 0.5f}).Size({96, 96}).At({48, 0});
  badge.raycastTarget = false;
  UiImage& badgeFace = B::Image(B::RectOf(badge), "Face", UiImage::Shape::Circle, UiStyle::SECONDARY);
  B::RectOf(badgeFace).Stretch(6, 6, 6, 6);
  badgeFace.raycastTarget = false;
  UiText& level = B::Text(B::RectOf(badge), "LevelText", "1", 50, UiStyle::INK);
  B::RectOf(level).Stretch(4, 4, 4, 4);
  // The number is fitted to the badge, with 50 as the largest size, so that more digits shrink
  // instead of spilling over the edge.
  level.autoSize = true;
  level.maxSize = 50;
  K::Outlined(level, 3);

  UiImage& flag = B::Icon(bar, "Finish", UiIcon::Flag, 80);
  B::RectOf(flag).Anchor({1, 0.5f}).At({-40, 6});

  // The HUD gets the fill and the whole bar separately: the first carries the progress, the second
  // takes the track, badge and flag along when it is switched.
  hud.progressBar = &fill;
  hud.progressBarObject = &bar;
  hud.levelText = &level;
}

void BuildPlaceText(UiRect& hudRoot, HudUI& hud) {
  UiText& place = B::Text(hudRoot, "PlaceText", "", UiStyle::TEXT_HUGE, UiStyle::INK);
  // Anchor, pivot and alignment all sit on the left, so a longer text grows to the right while its
  // start stays in place.
  B::RectOf(place).Anchor({0, 1}).Pivot({0, 1}).Size({520, 200}).At({56, -K::TOP_SAFE - 250});
  place.hAlign = UiText::HAlign::Left;
  K::Outlined(place, 8);
  UiAnimator& animator = place.gameObject().AddComponent<UiAnimator>();
  animator.SetClip("Pop", UiClips::Pop(0.25f, 0.3f));
  animator.SetClip("Show", UiClips::PopIn());
  animator.SetClip("Hide", UiClips::PopOut());
  hud.placeText = &place;
  hud.placeTextAnimator = &animator;
}

void BuildFinger(UiRect& hudRoot, HudUI& hud) {
  UiRect& holder = B::Node(hudRoot, "TutorialFinger");
  holder.Anchor({0.5f, 0}).Size({200, 200}).At({0, 420});
  UiImage& finger = B::Icon(holder, "Finger", UiIcon::Finger, 190);
  (void)finger;
  UiAnimator& animator = holder.gameObject().AddComponent<UiAnimator>();
  UiClip swipe;
  swipe.loop = true;
  // One round takes 1.8 seconds: 0.45 to reach 180 on the left, 0.9 to cross to 180 on the right,
  // 0.45 back to the middle. Each leg averages 400 units a second, and the last key equals the
  // first, so the loop closes without a jump.
  swipe.Track(UiProperty::X, {{0, 0}, {0.45f, -180}, {1.35f, 180}, {1.8f, 0}}, UiEase::Smooth);
  animator.SetBoolClip("Swipe", std::move(swipe));
  animator.SetClip(HudUI::HIDE_TRIGGER, UiClips::FadeOut(0.45f));
  hud.tutorialFinger = &holder;
  hud.tutorialFingerAnimator = &animator;
}

void BuildDebug(UiRect& hudRoot, HudUI& hud, GameUI& ui) {
  UiRect& debug = B::Node(hudRoot, "DebugContent");
  debug.Anchor({0, 0}).Pivot({0, 0}).Size({520, 220}).At({24, 24});
  UiImage& track = B::Image(debug, "SpeedBar", UiImage::Shape::Rounded, UiStyle::TRACK, 8);
  B::RectOf(track).Anchor({0, 1}).Pivot({0, 1}).Size({360, 16}).At({0, 0});
  UiImage& speed = B::Image(B::RectOf(track), "Fill", UiImage::Shape::Rounded, UiStyle::SECONDARY, 8);
  B::RectOf(speed).Stretch();
  speed.fillMethod = UiImage::FillMethod::Horizontal;
  // Each line hangs from its top left corner. At -24, -60 and -96 they lie 36 apart with a height
  // of 34, below the speed bar that takes the first 16.
  auto line = [&](const char* name, float y) -> UiText& {
    UiText& t = B::Text(debug, name, "", 26, UiStyle::INK.WithAlpha(0.85f));
    B::RectOf(t).Anchor({0, 1}).Pivot({0, 1}).Size({520, 34}).At({0, y});
    t.hAlign = UiText::HAlign::Left;
    t.bold = false;
    t.shadowColor = UiStyle::SHADOW;
    t.shadowOffset = {0, -2};
    return t;
  };
  hud.speedBarImage = &speed;
  hud.speedText = &line("SpeedText", -24);
  hud.AddedDownHillText = &line("DownhillText", -60);
  hud.addedTempMaxText = &line("BoostText", -96);
  // The timer is switched on its own, so it lives beside the read-outs rather than among them.
  UiText& timer = B::Text(hudRoot, "LevelTimeCounter", "", 30, UiStyle::INK.WithAlpha(0.85f));
  B::RectOf(timer).Anchor({0, 0}).Pivot({0, 0}).Size({360, 40}).At({24, 250});
  timer.hAlign = UiText::HAlign::Left;
  timer.shadowColor = UiStyle::SHADOW;
  timer.shadowOffset = {0, -2};
  LevelTimeCounterUI& counter = timer.gameObject().AddComponent<LevelTimeCounterUI>();
  counter.counterText = &timer;
  hud.debugContent = &debug;
  // The counter goes to GameUI and not to HudUI, because the manager is what starts, stops and
  // shows the timer.
  ui.levelTimeCounter = &counter;
}

EnvironmentProgressionLevel& StageMarker(GameObject& parent, bool final) {
  UiRect& rect = B::Node(parent, final ? "FinalLevel" : "Level");
  // Both kinds of marker are built here: the final one is a star in a square of 84, the others are
  // circles in one of 56.
  const float size = final ? 84 : 56;
  rect.Size({size, size});
  EnvironmentProgressionLevel& level = rect.gameObject().AddComponent<EnvironmentProgressionLevel>();
  UiImage& ring = B::Image(rect, "Ring", UiImage::Shape::Circle, UiStyle::INK_DARK);
  // Negative insets push the ring 6 beyond the marker on each side, so a marker of 56 gets a ring
  // of 68. Built before the dot, it lies behind it as an outline.
  B::RectOf(ring).Stretch(-6, -6, -6, -6);
  ring.raycastTarget = false;
  UiImage& dot = B::Image(rect, "Dot", final ? UiImage::Shape::Icon : UiImage::Shape::Circle, UiStyle::INK);
  B::RectOf(dot).Stretch(final ? 6 : 4, final ? 6 : 4, final ? 6 : 4, final ? 6 : 4);
  dot.icon = UiIcon::Star;
  dot.raycastTarget = false;
  level.rectTransform = &rect;
  // The strip recolours this image alone, so the dark ring looks the same on done and open stages.
  level.image = &dot;
  // These replace the component's default colours and have to be set before the builder returns,
  // since the strip picks one of the two right afterwards.
  level.completeColor = final ? Color(1, 1, 1, 1) : UiStyle::PROGRESS;
  level.incompleteColor = final ? Color(0.5f, 0.5f, 0.55f, 1) : Color::FromBytes(90, 84, 130);
  return level;
}

void BuildEnvironmentStrip(UiRect& hudRoot, GameUI& ui) {
  UiRect& strip = B::Node(hudRoot, "EnvironmentProgression");
  strip.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({700, 200}).At({0, -K::TOP_SAFE - 540});
  EnvironmentProgressionHudUI& hud = strip.gameObject().AddComponent<EnvironmentProgressionHudUI>();
  UiText& level = B::Text(strip, "LevelText", "", UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(level).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({700, 80});
  K::Outlined(level, 4);
  UiRect& bar = B::Node(strip, "Bar");
  bar.Anchor({0.5f, 0}).Size({600, 90}).At({0, 50});
  UiImage& line = B::Image(bar, "Line", UiImage::Shape::Rounded, UiStyle::INK_DARK, 6);
  B::RectOf(line).Size({560, 12});
  line.raycastTarget = false;
  UiRect& templates = B::Node(strip, "Templates");
  hud.progressionBarRect = &bar;
  hud.levelText = &level;
  hud.templatesHolder = &templates;
  // A lambda without captures converts to the plain function pointer that MarkerBuilder is;
  // capturing anything, such as the strip, would no longer compile.
  hud.envProgressionLevelTemplate = [](GameObject& parent) -> EnvironmentProgressionLevel& {
    return StageMarker(parent, false);
  };
  hud.finalLevelTemplate = [](GameObject& parent) -> EnvironmentProgressionLevel& {
    return StageMarker(parent, true);
  };
  ui.environmentProgressionHud = &hud;
}

void BuildKeys(UiRect& root, GameUI& ui) {
  UiRect& keys = B::Node(root, "Keys");
  // Anchor and pivot share the top right corner, so the offsets are distances from that corner of
  // the canvas.
  keys.Anchor({1, 1}).Pivot({1, 1}).Size({270, 90}).At({-30, -K::TOP_SAFE - 262});
  KeysUI& widget = keys.gameObject().AddComponent<KeysUI>();
  UiAnimator& animator = keys.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(KeysUI::HIDE_TRIGGER, UiClips::PopOut(0.15f));
  UiImage& back = B::Pill(keys, "Back", {270, 90});
  B::RectOf(back).Stretch();
  constexpr int SLOTS = 3;
  for (int i = 0; i < SLOTS; ++i) {
    KeyIndicator& indicator = KeyIndicator::Build(keys, "KeySlot" + std::to_string(i), 76);
    // The slot centres fall at 48, 135 and 222 in a pill 270 wide, which leaves 48 at either end.
    // Another slot count needs a new width or spacing.
    B::RectOf(indicator).Anchor({0, 0.5f}).At({48 + 87.0f * i, 0});
    widget.keyIndicators.emplace_back(&indicator);
  }
  widget.animator = &animator;
  widget.keysHolder = &keys;
  ui.keys = &widget;
}

void BuildGainList(UiRect& root, GameUI& ui) {
  UiRect& holder = B::Node(root, "CurrencyEffectsHolder");
  // With the anchor in the canvas corner and the pivot at the bottom middle, a position given to
  // the holder is where the foot of the list stands, and the list rises above it.
  holder.Anchor({0, 0}).Pivot({0.5f, 0}).Size({440, 320});
  UiRect& list = B::Node(holder, "List");
  list.Stretch();
  list.gameObject().AddComponent<UiLayoutGroup>().spacing = 4;
  CurrencyEffectsHolder& effects = list.gameObject().AddComponent<CurrencyEffectsHolder>();
  // The follower sits on the holder while the layout group works on the list inside it, so moving
  // the holder carries the entries along and the two do not compete for one rectangle.
  UiWorldFollower& follower = holder.gameObject().AddComponent<UiWorldFollower>();
  effects.worldToCanvasRect = &follower;
  ui.currencyEffectHolder = &effects;
}

void BuildTutorialHint(UiRect& root, GameUI& ui) {
  UiRect& hint = B::Node(root, "InGameTutorial");
  hint.Anchor({0.5f, 0}).Size({900, 120}).At({0, 250});
  UiCanvasGroup& group = hint.gameObject().AddComponent<UiCanvasGroup>();
  // The hint is up while the race is already being played, so touches have to pass through it.
  group.blocksRaycasts = false;
  UiText& text = B::Text(hint, "Text", K::Text("swipeToSteer"), UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(text).Stretch();
  K::Outlined(text, 5);
  // Off until gameplay begins: GameUI's tutorial fade switches it on and, once it has faded out,
  // off again.
  hint.gameObject().SetActive(false);
  ui.inGameTutorial = &group;
}

// --- the screens

UiText& PopText(UiRect& parent, const char* name, float y, Ref<UiAnimator>& animator) {
  UiText& text = B::Text(parent, name, "", UiStyle::TEXT_TITLE, UiStyle::PRIMARY_TOP);
  B::RectOf(text).Anchor({0.5f, 0.5f}).Size({1000, 140}).At({0, y});
  K::Outlined(text, 7);
  UiAnimator& a = text.gameObject().AddComponent<UiAnimator>();
  a.SetClip(InGameScreen::APPEAR_TRIGGER, UiClips::Appear(0.3f));
  a.SetClip(InGameScreen::HIDE_TRIGGER, UiClips::Disappear());
  // The animator goes back through the reference parameter and the label through the return value,
  // so a caller binds both in one statement.
  animator = &a;
  return text;
}

void BuildInGameScreen(UiRect& screens, GameUI& ui) {
  InGameScreen& screen =
      K::Screen<InGameScreen>(screens, "InGameScreen", UiClips::FadeIn(0.15f), UiClips::FadeOut(0.15f));
  UiRect& rect = B::RectOf(screen);
  // The race runs under this screen, so its group must not swallow touches. The group has to exist
  // by now: it comes with K::Screen, and the pointer is used without a check.
  rect.gameObject().GetComponent<UiCanvasGroup>()->blocksRaycasts = false;
  screen.congratsText = &PopText(rect, "CongratsText", 420, screen.congratsAnimator);
  screen.multiplierText = &PopText(rect, "MultiplierText", 300, screen.multiplierAnimator);
  screen.boostText = &PopText(rect, "BoostText", 180, screen.boostTextAnimator);
  ui.ingameScreen = &screen;
}

// --- over everything

UiImage& Balance(UiRect& parent, const char* name, UiIcon icon, float x, Ref<UiText>& text,
                 Ref<UiRect>& landing) {
  UiImage& pill = B::Pill(parent, name, {290, 92});
  // The pill hangs from the right edge of its parent, so x is 0 or negative and moves it to the
  // left.
  B::RectOf(pill).Anchor({1, 1}).Pivot({1, 1}).At({x, 0});
  UiImage& image = B::Icon(B::RectOf(pill), "Icon", icon, 96);
  B::RectOf(image).Anchor({0, 0.5f}).At({40, 2});
  UiText& label = B::Text(B::RectOf(pill), "Text", "0", 54, UiStyle::INK);
  // The left 86 of the pill are kept for the icon; the number is aligned to the right and shrinks
  // to fit what remains.
  B::RectOf(label).Stretch(86, 4, 26, 4);
  label.hAlign = UiText::HAlign::Right;
  label.autoSize = true;
  label.maxSize = 54;
  label.shadowColor = UiStyle::SHADOW;
  text = &label;
  // The rectangle handed out is the icon's and not the pill's, so its position is that of the coin
  // or gem itself.
  landing = &B::RectOf(image);
  return pill;
}

void BuildCurrency(UiRect& root, GameUI& ui) {
  UiRect& bar = B::Node(root, "Currency");
  bar.Anchor({1, 1}).Pivot({1, 1}).Size({640, 100}).At({-30, -K::TOP_SAFE});
  CurrencyUI& currency = bar.gameObject().AddComponent<CurrencyUI>();
  UiAnimator& animator = bar.gameObject().AddComponent<UiAnimator>();
  // Clips are found by the name of the trigger, so this string has to match the one UnhideCurrency
  // sets.
  animator.SetClip("Pop", UiClips::PopIn(0.25f));
  animator.SetClip(GameUI::HIDE_TRIGGER, UiClips::PopOut(0.2f));
  UiImage& coins = Balance(bar, "Coins", UiIcon::Coin, 0, currency.coinsText, currency.coinIconTransform);
  // The gems sit 330 to the left of the coins: the pill's own 290 and a gap of 40. Together the
  // two take 620 of the bar's 640.
  UiImage& gems = Balance(bar, "Gems", UiIcon::Gem, -330, currency.gemsText, currency.gemIconTransform);
  currency.coinsHolder = &B::RectOf(coins);
  currency.gemsHolder = &B::RectOf(gems);

  // The bonus counter is a child of the root and not of the bar, so switching the bar off does not
  // take it along; it has to be hidden on its own.
  UiImage& bonus = B::Pill(root, "BonusCurrency", {420, 120});
  B::RectOf(bonus).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -K::TOP_SAFE - 130});
  UiImage& bonusIcon = B::Icon(B::RectOf(bonus), "Icon", UiIcon::Coin, 120);
  B::RectOf(bonusIcon).Anchor({0, 0.5f}).At({50, 0});
  UiText& bonusText = B::Text(B::RectOf(bonus), "Text", "0", 80, UiStyle::COIN_LIGHT);
  B::RectOf(bonusText).Stretch(110, 6, 24, 6);
  K::Outlined(bonusText, 5);
  UiAnimator& bonusAnimator = bonus.gameObject().AddComponent<UiAnimator>();
  bonusAnimator.SetClip("Hide", UiClips::PopOut(0.1f));
  bonus.gameObject().SetActive(false);
  currency.bonusCurrencyAnimator = &bonusAnimator;
  currency.bonusCurrencyText = &bonusText;
  currency.bonusCurrencyTransform = &B::RectOf(bonus);
  currency.animator = &animator;
  ui.currency = &currency;
}

void BuildBlocker(UiRect& root, GameUI& ui) {
  // Unlike the decorative images, this one does not have its raycast target switched off:
  // stretched over the canvas, it is there to catch the touches.
  UiImage& image = B::Image(root, "InteractivityBlocker", UiImage::Shape::Rect, UiStyle::BLOCKER);
  B::RectOf(image).Stretch();
  InteractivityBlocker& blocker = image.gameObject().AddComponent<InteractivityBlocker>();
  UiText& text = B::Text(B::RectOf(image), "Text", "", UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(text).Size({960, 400});
  text.wrap = true;
  blocker.blockerImage = &image;
  blocker.blockerText = &text;
  // Starts switched off, or it would cover the screens before anyone asked for it.
  image.gameObject().SetActive(false);
  ui.interactivityBlocker = &blocker;
}

void BuildFade(UiRect& root, GameUI& ui) {
  UiImage& fade = B::Image(root, "Fade", UiImage::Shape::Rect, Color::FromBytes(16, 10, 36));
  B::RectOf(fade).Stretch();
  UiCanvasGroup& group = fade.gameObject().AddComponent<UiCanvasGroup>();
  // Only a look: touches go through to what it uncovers.
  group.blocksRaycasts = false;
  fade.raycastTarget = false;
  UiAnimator& animator = fade.gameObject().AddComponent<UiAnimator>();
  // The clip's length and the time of its event are both 0.45 and have to change together: an
  // earlier event would cut the fade short, a later one would leave the clear image active for
  // longer.
  UiClip open = UiClips::FadeOut(0.45f);
  // Once clear, the fade leaves the screen so it never swallows a touch.
  open.Event(0.45f, [f = Ref<UiCanvasGroup>(&group)] {
    // The event holds a Ref and checks it when it fires, as the fade may be gone by then.
    if (UiCanvasGroup* g = f.get()) g->gameObject().SetActive(false);
  });
  animator.SetClip(GameUI::OPEN_GAME, std::move(open));
  // The closing clip has no such event, so the cover stays up after fading in until the opening
  // one is played.
  animator.SetClip(GameUI::CLOSE_GAME, UiClips::FadeIn(0.3f));
  ui.fadeAnimator = &animator;
}

}  // namespace

GameUI& GameUiBuilder::Build(Engine& engine) {
  GameObject& object = engine.CreateObject("UI");
  UiCanvas& canvas = object.AddComponent<UiCanvas>();
  UiRect& root = canvas.root();
  // The manager is added ahead of the widgets because most of the builders below store what they
  // make in its references.
  GameUI& ui = object.AddComponent<GameUI>();
  UiRect& hudRoot = B::Node(root, "HUD");
  hudRoot.Stretch();
  HudUI& hud = hudRoot.gameObject().AddComponent<HudUI>();
  BuildEnvironmentStrip(hudRoot, ui);
  BuildProgressBar(hudRoot, hud);
  BuildPlaceText(hudRoot, hud);
  BuildFinger(hudRoot, hud);
  BuildDebug(hudRoot, hud, ui);
  LettersUiBuilder::BuildHudWord(hudRoot, ui);
  // The keys, the gain list and the hint hang from the root beside the HUD node, so switching that
  // node off leaves them showing.
  BuildKeys(root, ui);
  BuildGainList(root, ui);
  BuildTutorialHint(root, ui);
  // Coming after the HUD parts, the screens draw over them.
  UiRect& screens = B::Node(root, "Screens");
  screens.Stretch();
  MenuScreens::BuildMainMenu(screens);
  MenuScreens::BuildOptions(screens);
  MenuScreens::BuildRewardPopUp(screens);
  BuildInGameScreen(screens, ui);
  AfterRaceScreens::BuildLevelComplete(screens);
  AfterRaceScreens::BuildGameOver(screens);
  ChestGameUiBuilder::Build(screens);
  LettersUiBuilder::Build(screens);
  DialogsUiBuilder::Build(screens, ui);
  // The last three layers are stacked on purpose: the currency stays visible over an open screen,
  // the blocker covers both, and the fade covers everything, the blocker included.
  BuildCurrency(root, ui);
  BuildBlocker(root, ui);
  BuildFade(root, ui);
  ui.hud = &hud;
  ui.canvas = &canvas;
  ui.canvasRect = &root;
  // Built outside a scene load the manager was created before its screens: register them now.
  ui.Setup();
  return ui;
}

}  // namespace zeno
