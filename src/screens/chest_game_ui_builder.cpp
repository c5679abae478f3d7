/*
 * Builds the node tree of the chest game from plain shapes, icons and texts, and gives its parts
 * the animation clips that ChestGameScreen triggers by name. Build creates the screen, lays out
 * the header, the grid and the bottom buttons, then adds the intro and the big reward panel. The
 * helpers store references to what they make in the fields of the screen or of a ChestButton, and
 * those fields are how the game code reaches the nodes. Clip names and lengths therefore have to
 * stay in step with the triggers and waits in the screen's sequences.
 */
#include "screens/chest_game_ui_builder.h"

#include <array>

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
#include "screens/chest_game_screen.h"
#include "screens/key_indicator.h"
#include "screens/screen_kit.h"
#include "screens/watch_ad_button.h"

namespace zeno {
namespace {

using B = UiBuilder;
using K = ScreenKit;

// The colours come in pairs: the plain one is the bottom of a gradient and the _TOP one its
// lighter upper end. WOOD_DARK serves for outlines and the keyhole.
constexpr Color WOOD = Color::FromBytes(150, 82, 36);
constexpr Color WOOD_TOP = Color::FromBytes(200, 120, 58);
constexpr Color WOOD_DARK = Color::FromBytes(84, 40, 18);
constexpr Color LID = Color::FromBytes(176, 98, 44);
constexpr Color LID_TOP = Color::FromBytes(226, 146, 74);
constexpr Color METAL = Color::FromBytes(255, 196, 52);
constexpr Color METAL_TOP = Color::FromBytes(255, 232, 140);
constexpr Color GLOW = Color::FromBytes(255, 214, 80, 235);

// Makes a decorative shape with a gradient. It does not take taps, so they reach the button of the
// cell behind it. The image is returned so that callers can add outlines and depth.
UiImage& Part(UiRect& parent, const char* name, UiImage::Shape shape, Color bottom, Color top, glm::vec2 size,
              glm::vec2 at, float radius = 0) {
  UiImage& image = B::Image(parent, name, shape, bottom, radius);
  image.gradient = true;
  image.topColor = top;
  image.raycastTarget = false;
  B::RectOf(image).Size(size).At(at);
  return image;
}

// The handles a caller needs after building: root to place the chest, animator to trigger its
// clips, and glow so that ChestButton can hide it again. The nodes belong to the tree, not to this
// struct.
struct ChestLook {
  UiRect* root = nullptr;
  UiAnimator* animator = nullptr;
  UiRect* glow = nullptr;
};

// A wooden chest with metal bands and a lock, whose lid swings open as the chest hops; `size` is its
// width. The chest's animator plays "Land", "Attention" (a wobble), "Resist" (a shake) and "Open".
ChestLook BuildChest(UiRect& parent, const char* name, float size) {
  // The measures below are drawn for a width of 240 and scaled by s. The grid chests use 240, so s
  // is 1; the intro chest uses 420, so s is 1.75 and the 224 wide body becomes 392.
  const float s = size / 240.0f;
  UiRect& root = B::Node(parent, name);
  root.Size({size, size * 0.95f});
  UiImage& shadow = B::Image(root, "Shadow", UiImage::Shape::Circle, Color(0.05f, 0.02f, 0.12f, 0.45f));
  B::RectOf(shadow).Size({210 * s, 46 * s}).At({0, -104 * s});
  shadow.raycastTarget = false;

  UiImage& glow = B::Image(root, "Glow", UiImage::Shape::Circle, GLOW);
  B::RectOf(glow).Size({250 * s, 250 * s}).At({0, 30 * s});
  glow.raycastTarget = false;
  UiAnimator& glowAnimator = glow.gameObject().AddComponent<UiAnimator>();
  UiClip glowOn;
  glowOn.Track(UiProperty::Alpha, {{0, 0}, {0.15f, 1}, {0.6f, 0.85f}});
  glowOn.Track(UiProperty::Scale, {{0, 0.3f}, {0.25f, 1.15f}, {0.6f, 1}}, UiEase::OutBack);
  glowAnimator.SetClip("Open", std::move(glowOn));
  // Stays off until the open clip switches it on, and ResetChest turns it off again.
  glow.gameObject().SetActive(false);

  UiImage& body =
      Part(root, "Body", UiImage::Shape::Rounded, WOOD, WOOD_TOP, {224 * s, 132 * s}, {0, -34 * s}, 18 * s);
  body.outlineWidth = 6 * s;
  body.outlineColor = WOOD_DARK;
  body.depth = 10 * s;
  body.depthColor = Color::FromBytes(60, 26, 10, 200);
  UiRect& bodyRect = B::RectOf(body);
  // Both gradient ends are the same colour, which gives a flat line across the body.
  Part(bodyRect, "Plank", UiImage::Shape::Rect, WOOD_DARK, WOOD_DARK, {208 * s, 5 * s}, {0, -8 * s});
  for (float x : {-70.0f, 70.0f}) {
    UiImage& band =
        Part(bodyRect, "Band", UiImage::Shape::Rect, METAL, METAL_TOP, {26 * s, 132 * s}, {x * s, 0});
    band.outlineWidth = 3 * s;
    band.outlineColor = Color::FromBytes(170, 100, 20);
  }

  // The lid turns about its back edge.
  UiRect& lidPivot = B::Node(root, "Lid");
  // With the pivot on the lower edge, the lid tilts from where it meets the body. The body is 132
  // high around -34, so its top is at 32; the lid starts at 30 and overlaps it by 2, leaving no
  // gap.
  lidPivot.Pivot({0.5f, 0}).Size({236 * s, 96 * s}).At({0, 30 * s});
  UiImage& lid =
      Part(lidPivot, "Face", UiImage::Shape::Rounded, LID, LID_TOP, {236 * s, 96 * s}, {0, 0}, 44 * s);
  // Stretch replaces the size given above: the face fills the pivot node and so follows its turns.
  B::RectOf(lid).Stretch();
  lid.outlineWidth = 6 * s;
  lid.outlineColor = WOOD_DARK;
  for (float x : {-70.0f, 70.0f}) {
    UiImage& band = Part(B::RectOf(lid), "Band", UiImage::Shape::Rect, METAL, METAL_TOP, {26 * s, 92 * s},
                         {x * s, -2 * s});
    band.outlineWidth = 3 * s;
    band.outlineColor = Color::FromBytes(170, 100, 20);
  }
  UiAnimator& lidAnimator = lidPivot.gameObject().AddComponent<UiAnimator>();
  UiClip lidOpen;
  // Position tracks are offsets from the resting place: they start at 0 although the lid rests at
  // 30 * s. The lid shoots up to 70, settles at 58 and stays there, since an opened chest remains
  // open.
  lidOpen.Track(UiProperty::Y, {{0, 0}, {0.12f, 70 * s}, {0.3f, 58 * s}}, UiEase::EaseOut);
  lidOpen.Track(UiProperty::Rotation, {{0, 0}, {0.12f, 28}, {0.3f, 20}}, UiEase::OutBack);
  lidOpen.Track(UiProperty::X, {{0, 0}, {0.3f, -18 * s}});
  lidOpen.Track(UiProperty::ScaleY, {{0, 1}, {0.3f, 0.72f}});
  lidAnimator.SetClip("Open", std::move(lidOpen));

  UiImage& lock =
      Part(root, "Lock", UiImage::Shape::Rounded, METAL, METAL_TOP, {50 * s, 62 * s}, {0, 26 * s}, 12 * s);
  lock.outlineWidth = 4 * s;
  lock.outlineColor = Color::FromBytes(150, 86, 16);
  UiImage& hole = B::Image(B::RectOf(lock), "Keyhole", UiImage::Shape::Circle, WOOD_DARK);
  B::RectOf(hole).Size({16 * s, 16 * s}).At({0, 6 * s});
  hole.raycastTarget = false;
  UiImage& slot = B::Image(B::RectOf(lock), "Slot", UiImage::Shape::Rect, WOOD_DARK);
  B::RectOf(slot).Size({6 * s, 18 * s}).At({0, -6 * s});
  slot.raycastTarget = false;
  UiAnimator& lockAnimator = lock.gameObject().AddComponent<UiAnimator>();
  UiClip lockOpen;
  // The lock drops and turns while it fades between 0.1 and 0.25 seconds. It ends invisible but
  // still active, so rewinding the animator is enough to bring it back.
  lockOpen.Track(UiProperty::Y, {{0, 0}, {0.25f, -50 * s}}, UiEase::EaseIn);
  lockOpen.Track(UiProperty::Rotation, {{0, 0}, {0.25f, -50}});
  lockOpen.Track(UiProperty::Alpha, {{0, 1}, {0.1f, 1}, {0.25f, 0}});
  lockAnimator.SetClip("Open", std::move(lockOpen));

  UiAnimator& animator = root.gameObject().AddComponent<UiAnimator>();
  animator.SetClip("Land", UiClips::PopIn(0.3f));
  UiClip wobble;
  // The swings shrink from 7 to 6, 4 and 2 degrees and end at 0, so the chest stands straight
  // again and the clip can be repeated.
  wobble.Track(UiProperty::Rotation, {{0, 0}, {0.08f, 7}, {0.18f, -6}, {0.28f, 4}, {0.38f, -2}, {0.46f, 0}});
  wobble.Track(UiProperty::ScaleY, {{0, 1}, {0.1f, 1.08f}, {0.25f, 0.96f}, {0.46f, 1}});
  animator.SetClip(ChestButton::ATTENTION_TRIGGER, std::move(wobble));
  UiClip resist;
  // Both ends are at 0, so a refused tap leaves the chest where it was. The offsets are not
  // multiplied by s, so the shake is equally wide for any chest size.
  resist.Track(UiProperty::X,
               {{0, 0}, {0.04f, -14}, {0.1f, 14}, {0.16f, -10}, {0.22f, 8}, {0.28f, -4}, {0.34f, 0}},
               UiEase::Linear);
  animator.SetClip(ChestButton::RESIST_TRIGGER, std::move(resist));
  UiClip open;
  // The chest crouches until 0.08 seconds, peaks at 0.22 and lands at 0.4. ScaleX widens while
  // ScaleY shrinks and the other way round, which makes it look soft but of constant bulk.
  open.Track(UiProperty::Y, {{0, 0}, {0.08f, -8}, {0.22f, 46}, {0.4f, 0}, {0.48f, -4}, {0.56f, 0}});
  open.Track(UiProperty::ScaleY, {{0, 1}, {0.08f, 0.86f}, {0.22f, 1.1f}, {0.4f, 0.9f}, {0.56f, 1}});
  open.Track(UiProperty::ScaleX, {{0, 1}, {0.08f, 1.1f}, {0.22f, 0.94f}, {0.4f, 1.08f}, {0.56f, 1}});
  // The parts have animators of their own, so the hop starts them just before its peak. The lid is
  // done at 0.2 + 0.3 = 0.5 seconds, ahead of the prize, which PrizeSequence shows after 0.667.
  // The references skip parts that are gone by then.
  open.Event(0.2f, [l = Ref<UiAnimator>(&lidAnimator), g = Ref<UiAnimator>(&glowAnimator),
                    k = Ref<UiAnimator>(&lockAnimator)] {
    // The glow is inactive until now, so it has to be switched on before its trigger is set.
    if (UiAnimator* live = g.get()) live->gameObject().SetActive(true);
    for (const Ref<UiAnimator>& a : {l, g, k})
      if (UiAnimator* live = a.get()) live->SetTrigger("Open");
  });
  animator.SetClip(ChestButton::OPEN_TRIGGER, std::move(open));
  return {&root, &animator, &B::RectOf(glow)};
}

// Covers the whole parent. Unlike the decorations, it does not have raycastTarget turned off.
void Dim(UiRect& parent, float alpha) {
  UiImage& dim = B::Image(parent, "Dim", UiImage::Shape::Rect, Color(0.04f, 0.02f, 0.1f, alpha));
  B::RectOf(dim).Stretch();
}

UiImage& Panel(UiRect& parent, const char* name, glm::vec2 size, glm::vec2 at) {
  UiImage& panel = B::Image(parent, name, UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS_LARGE);
  panel.gradient = true;
  panel.topColor = UiStyle::PANEL_TOP;
  panel.shadow = true;
  panel.depth = 12;
  B::RectOf(panel).Size(size).At(at);
  return panel;
}

// Ties a click to a member function of the screen. The listener holds a Ref, so a click after the
// screen is gone does nothing.
template <class F>
void OnClick(UiButton& button, ChestGameScreen& screen, F call) {
  button.onClick.AddListener([s = Ref<ChestGameScreen>(&screen), call] {
    if (ChestGameScreen* live = s.get()) (live->*call)();
  });
}

// Builds one cell of the grid: a tap area, the chest, the prize that rises from it and the sign
// that a key is missing. It then fills in the ChestButton that ties them together.
void BuildChestButton(UiRect& grid, ChestGameScreen& screen, int index, glm::vec2 at) {
  UiRect& cell = B::Node(grid, "Chest" + std::to_string(index));
  cell.Size({290, 280}).At(at);
  ChestButton& chest = cell.gameObject().AddComponent<ChestButton>();
  // A fully transparent image over the whole cell, so the tap area is 290 by 280 and a little
  // larger than the 240 by 228 chest.
  UiImage& hit = B::Image(cell, "Hit", UiImage::Shape::Rect, Color(1, 1, 1, 0));
  B::RectOf(hit).Stretch();
  UiButton& button = cell.gameObject().AddComponent<UiButton>();
  button.pressedScale = 0.96f;
  button.onClick.AddListener([c = Ref<ChestButton>(&chest)] {
    if (ChestButton* live = c.get()) live->OpenChestButton();
  });

  ChestLook look = BuildChest(cell, "ChestModel", 240);
  look.root->At({0, -10});

  // The prize is a sibling of the chest model, not its child, so the hop and the wobble of the
  // chest do not move it.
  UiRect& prize = B::Node(cell, "Prize");
  prize.Size({260, 200}).At({0, 60});
  UiAnimator& prizeAnimator = prize.gameObject().AddComponent<UiAnimator>();
  UiClip rise;
  // Starts 60 below its place, inside the chest, overshoots to 20 above and settles at 0.
  rise.Track(UiProperty::Y, {{0, -60}, {0.35f, 20}, {0.5f, 0}}, UiEase::EaseOut);
  rise.Track(UiProperty::Scale, {{0, 0.2f}, {0.35f, 1.15f}, {0.5f, 1}}, UiEase::OutBack);
  rise.Track(UiProperty::Alpha, {{0, 0}, {0.15f, 1}});
  prizeAnimator.SetClip("Appear", std::move(rise));
  // Currency and BestItem fill the same space, so just one of them may be shown. ResetChest hides
  // both, then ShowCurrency or GiveMainPrize turns one on.
  UiRect& currency = B::Node(prize, "Currency");
  currency.Stretch();
  UiImage& icon = B::Icon(currency, "Icon", UiIcon::Coin, 120);
  B::RectOf(icon).At({0, 30});
  UiText& amount = B::Text(currency, "Amount", "", 60, UiStyle::INK);
  B::RectOf(amount).Size({260, 70}).At({0, -60});
  K::Outlined(amount, 5);
  UiRect& best = B::Node(prize, "BestItem");
  best.Stretch();
  UiImage& trophy = B::Icon(best, "Icon", UiIcon::Trophy, 150);
  B::RectOf(trophy).At({0, 20});
  UiText& bestName = B::Text(best, "Name", "", 40, UiStyle::PRIMARY_TOP);
  B::RectOf(bestName).Size({280, 56}).At({0, -70});
  bestName.autoSize = true;
  bestName.maxSize = 40;
  K::Outlined(bestName, 4);

  UiImage& need = B::Pill(cell, "NeedKey", {150, 90});
  B::RectOf(need).At({70, 110});
  need.raycastTarget = false;
  UiImage& needIcon = B::Icon(B::RectOf(need), "Key", UiIcon::Key, 64);
  B::RectOf(needIcon).At({-28, 0});
  UiImage& cross = B::Icon(B::RectOf(need), "Cross", UiIcon::Cross, 48);
  B::RectOf(cross).At({34, 0});
  UiAnimator& needAnimator = need.gameObject().AddComponent<UiAnimator>();
  UiClip pop = UiClips::PopIn(0.25f);
  // The sign stays solid until 1.1 seconds and is gone at 1.4.
  pop.Track(UiProperty::Alpha, {{0, 0}, {0.1f, 1}, {1.1f, 1}, {1.4f, 0}});
  // Switches the sign off at the moment its fade ends; ResistSequence turns it on again for the
  // next refused tap.
  pop.Event(1.4f, [n = Ref<UiAnimator>(&needAnimator)] {
    if (UiAnimator* live = n.get()) live->gameObject().SetActive(false);
  });
  needAnimator.SetClip(ChestButton::POP_TRIGGER, std::move(pop));

  chest.chestAnimator = look.animator;
  chest.chestObject = look.root;
  chest.glow = look.glow;
  chest.prizeObject = &prize;
  chest.prizeAnimator = &prizeAnimator;
  chest.needKeyAnimator = &needAnimator;
  chest.currencyIcons.emplace_back(&icon);
  chest.rewards.currency = &currency;
  chest.rewards.currencyAmount = &amount;
  chest.rewards.bestItemPreview = &best;
  chest.rewards.bestItemName = &bestName;
  chest.screen = &screen;
  // Chests are added in index order, and GridAppear lands them in that same order.
  screen.chestButtons.emplace_back(&chest);
}

void BuildIntro(UiRect& rect, ChestGameScreen& screen) {
  UiRect& intro = B::Node(rect, "IntroScreen");
  intro.Stretch();
  UiAnimator& animator = intro.gameObject().AddComponent<UiAnimator>();
  // OpenSequence sets this trigger and hides the intro 1.3 seconds later, so a longer clip must
  // still fit into that time.
  animator.SetClip(ChestGameScreen::INTRO_SCREEN_CLOSE_TRIGGER, UiClips::PopOut(0.35f));
  UiImage& panel = Panel(intro, "IntroPanel", {900, 1080}, {0, 20});
  UiRect& p = B::RectOf(panel);
  UiText& title = B::Text(p, "Title", K::Text("chestGame"), UiStyle::TEXT_TITLE, UiStyle::INK);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({840, 130}).At({0, -50});
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_TITLE;
  K::Outlined(title, 6);
  // Just the look of a chest: it has no ChestButton, so a tap does not open it, and its animator
  // is used for the steady pulse below.
  ChestLook big = BuildChest(p, "IntroChest", 420);
  big.root->At({0, 90});
  UiAnimator& bob = *big.animator;
  bob.SetBoolClip("Bob", UiClips::Pulse(0.04f, 1.6f));
  bob.SetBool("Bob", true);
  UiText& keys = B::Text(p, "KeysText", OrvoLocalizedText::GetLocalizedValue("keysCollected", "3"),
                         UiStyle::TEXT_LARGE, UiStyle::KEY);
  B::RectOf(keys).Size({700, 90}).At({0, -190});
  K::Outlined(keys, 5);
  UiRect& row = B::Node(p, "IntroKeys");
  row.Size({420, 130}).At({0, -300});
  for (int i = 0; i < ChestPrizeDraw::KEYS_PER_TRY; ++i) {
    KeyIndicator& key = KeyIndicator::Build(row, "IntroKey" + std::to_string(i), 120);
    // For three keys this gives x = -140, 0 and 140, centred in the 420 wide row.
    B::RectOf(key).At({-140.0f + 140.0f * static_cast<float>(i), 0});
    screen.introScreenKeyIndicators.emplace_back(&key);
  }
  UiButton& start = B::Button(p, "GetRewardButton", K::Text("openChests"), {560, 160},
                              B::ButtonStyle::Primary, UiIcon::Key);
  B::RectOf(start).Anchor({0.5f, 0}).At({0, 110});
  start.gameObject().AddComponent<UiAnimator>().SetClip("Appear", UiClips::PopIn(0.3f));
  // Open hides this button and IntroSequence shows it once the keys have been counted in.
  OnClick(start, screen, &ChestGameScreen::GetRewardButton);
  screen.introScreen = &intro;
  screen.introAnimator = &animator;
  screen.getRewardButton = &start;
}

void BuildBigReward(UiRect& rect, ChestGameScreen& screen) {
  UiRect& big = B::Node(rect, "BigReward");
  big.Stretch();
  Dim(big, 0.7f);
  UiAnimator& animator = big.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(MenuScreen::OPEN_TRIGGER, UiClips::PopIn(0.35f));
  // ClaimSequence waits 0.2 seconds after this trigger before it hides the panel, so the two
  // lengths belong together.
  animator.SetClip(ChestGameScreen::BIG_REWARD_CLOSE_TRIGGER, UiClips::PopOut(0.2f));

  UiImage& rays = B::Image(big, "Rays", UiImage::Shape::Circle, Color::FromBytes(255, 196, 40, 60));
  B::RectOf(rays).Size({900, 900}).At({0, 160});
  rays.raycastTarget = false;
  rays.gameObject().AddComponent<UiAnimator>().SetBoolClip("Pulse", UiClips::Pulse(0.08f, 1.2f));
  rays.gameObject().GetComponent<UiAnimator>()->SetBool("Pulse", true);

  UiText& header = B::Text(big, "Header", K::Text("newItem"), UiStyle::TEXT_TITLE, UiStyle::PRIMARY_TOP);
  B::RectOf(header).Size({1000, 140}).At({0, 640});
  header.autoSize = true;
  header.maxSize = UiStyle::TEXT_TITLE;
  K::Outlined(header, 7);

  // The preview and the currency node below share the centre at 160. BigRewardSequence shows the
  // preview for a skin and the currency node for the pouch.
  UiRect& preview = B::Node(big, "BigRewardPreview");
  preview.Size({520, 520}).At({0, 160});
  UiImage& prizeIcon = B::Icon(preview, "Icon", UiIcon::Trophy, 380);
  B::RectOf(prizeIcon).At({0, 40});
  UiText& previewName = B::Text(preview, "Name", "", UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(previewName).Size({900, 90}).At({0, -230});
  previewName.autoSize = true;
  previewName.maxSize = UiStyle::TEXT_LARGE;
  K::Outlined(previewName, 5);

  // ClaimSequence also takes the centre of this node as the starting point of the flying coins.
  UiRect& currency = B::Node(big, "BigRewardCurrency");
  currency.Size({700, 420}).At({0, 160});
  // A heap of coins spilling out of a pouch.
  UiImage& pouch = B::Image(currency, "Pouch", UiImage::Shape::Circle, Color::FromBytes(120, 70, 160));
  pouch.gradient = true;
  pouch.topColor = Color::FromBytes(176, 116, 214);
  pouch.outlineWidth = 8;
  pouch.outlineColor = UiStyle::INK_DARK;
  pouch.raycastTarget = false;
  B::RectOf(pouch).Size({330, 300}).At({0, 20});
  UiImage& neck = B::Image(currency, "Neck", UiImage::Shape::Rounded, Color::FromBytes(140, 86, 180), 30);
  neck.gradient = true;
  neck.topColor = Color::FromBytes(190, 130, 226);
  neck.outlineWidth = 7;
  neck.outlineColor = UiStyle::INK_DARK;
  neck.raycastTarget = false;
  B::RectOf(neck).Size({170, 80}).At({0, 195});
  UiImage& tie = B::Image(currency, "Tie", UiImage::Shape::Rounded, UiStyle::PRIMARY, 14);
  tie.gradient = true;
  tie.topColor = UiStyle::PRIMARY_TOP;
  tie.raycastTarget = false;
  B::RectOf(tie).Size({200, 34}).At({0, 160});
  // Each entry holds x, y and the icon size, so {-170, -80, 120} is a coin of 120 to the lower
  // left of the node's centre.
  const std::array<glm::vec3, 7> coins{{{-170, -80, 120},
                                        {-60, -110, 130},
                                        {70, -100, 126},
                                        {180, -70, 116},
                                        {-110, -10, 110},
                                        {120, 0, 112},
                                        {10, -40, 120}}};
  for (const glm::vec3& c : coins) {
    UiImage& coin = B::Icon(currency, "Coin", UiIcon::Coin, c.z);
    B::RectOf(coin).At({c.x, c.y});
  }
  UiImage& pill = B::Pill(currency, "CurrencyPill", {460, 120});
  B::RectOf(pill).At({0, -350});
  UiImage& coinIcon = B::Icon(B::RectOf(pill), "Icon", UiIcon::Coin, 96);
  B::RectOf(coinIcon).Anchor({0, 0.5f}).At({62, 0});
  UiText& amount = B::Text(B::RectOf(pill), "Amount", "", UiStyle::TEXT_LARGE, UiStyle::COIN_LIGHT);
  // The icon is 96 wide around 62 and so ends at 110; the inset of 120 keeps the amount clear of
  // it.
  B::RectOf(amount).Stretch(120, 6, 30, 6);
  K::Outlined(amount, 5);

  UiButton& claim =
      B::Button(big, "ClaimButton", K::Text("claim"), {560, 160}, B::ButtonStyle::Primary, UiIcon::Check);
  B::RectOf(claim).At({0, -520});
  // The button is hidden until BigRewardSequence has filled in the panel, so a claim cannot come
  // before the amount is set.
  OnClick(claim, screen, &ChestGameScreen::ClaimRewardButton);

  screen.bigReward = &big;
  screen.bigRewardAnimator = &animator;
  screen.bigRewardHeader = &header;
  screen.bigRewardPreview = &preview;
  screen.bigRewardPreviewName = &previewName;
  screen.bigRewardCurrency = &currency;
  screen.bigRewardCurrencyText = &amount;
  screen.claimButton = &claim;
}

}  // namespace

void ChestGameUiBuilder::Build(UiRect& screens) {
  ChestGameScreen& screen =
      K::Screen<ChestGameScreen>(screens, "ChestGameScreen", UiClips::FadeIn(0.25f), UiClips::FadeOut(0.2f));
  UiRect& rect = B::RectOf(screen);

  UiImage& back = B::Image(rect, "Background", UiImage::Shape::Rect, Color::FromBytes(22, 12, 50));
  back.gradient = true;
  back.topColor = Color::FromBytes(84, 46, 140);
  B::RectOf(back).Stretch();
  UiImage& halo = B::Image(rect, "Halo", UiImage::Shape::Circle, Color::FromBytes(140, 90, 220, 70));
  B::RectOf(halo).Size({1200, 1200}).At({0, -40});
  halo.raycastTarget = false;

  UiText& title = B::Text(rect, "ChestGameTitle", K::Text("chestGame"), UiStyle::TEXT_TITLE, UiStyle::INK);
  // The header is stacked downwards from TOP_SAFE: the title takes 130 to 260, the main prize pill
  // 270 to 400, the keys 420 to 540, and the line of keys left starts at 540. Changing one height
  // means moving those below it.
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 130}).At({0, -K::TOP_SAFE - 130});
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_TITLE;
  K::Outlined(title, 7);

  UiImage& best = B::Pill(rect, "BestRewardPreview", {600, 130});
  B::RectOf(best).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -K::TOP_SAFE - 270});
  // GridAppear finds this animator through the node and triggers the clip after the last chest has
  // landed.
  best.gameObject().AddComponent<UiAnimator>().SetClip("Appear", UiClips::Appear(0.3f));
  UiImage& bestIcon = B::Icon(B::RectOf(best), "Icon", UiIcon::Trophy, 100);
  B::RectOf(bestIcon).Anchor({0, 0.5f}).At({70, 0});
  UiText& bestLabel =
      B::Text(B::RectOf(best), "Label", K::Text("mainPrize"), UiStyle::TEXT, UiStyle::PRIMARY_TOP);
  B::RectOf(bestLabel).Stretch(140, 60, 24, 6);
  bestLabel.autoSize = true;
  bestLabel.maxSize = UiStyle::TEXT;
  UiText& bestName = B::Text(B::RectOf(best), "Name", "", UiStyle::TEXT_SMALL, UiStyle::INK);
  // BuildPrizeBag writes the pouch as an amount followed by COIN, and this entry shows a coin icon
  // for that word.
  bestName.iconWords = {{"COIN", UiIcon::Coin}};
  // The insets split the 130 high pill into two strips: 130 - 60 - 6 leaves 64 for the label, and
  // 130 - 8 - 66 leaves 56 for the name.
  B::RectOf(bestName).Stretch(140, 8, 24, 66);
  bestName.autoSize = true;
  bestName.maxSize = UiStyle::TEXT_SMALL;

  UiRect& keys = B::Node(rect, "ChestKeys");
  keys.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({420, 120}).At({0, -K::TOP_SAFE - 420});
  for (int i = 0; i < ChestPrizeDraw::KEYS_PER_TRY; ++i) {
    KeyIndicator& key = KeyIndicator::Build(keys, "ChestKey" + std::to_string(i), 110);
    B::RectOf(key).At({-130.0f + 130.0f * static_cast<float>(i), 0});
    screen.keyIndicators.emplace_back(&key);
  }
  UiText& keysLeft = B::Text(rect, "KeysLeft", "", UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(keysLeft).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({600, 50}).At({0, -K::TOP_SAFE - 540});

  UiRect& grid = B::Node(rect, "ChestGrid");
  grid.Size({930, 870}).At({0, -120});
  grid.gameObject().AddComponent<UiAnimator>().SetClip(ChestGameScreen::INTRO_TRIGGER, UiClips::PopIn(0.3f));
  // One chest is built for each place in the bag, so chests and prizes stay equal in number.
  for (int i = 0; i < ChestPrizeDraw::BAG_SIZE; ++i) {
    const int column = i % 3;
    const int row = i / 3;
    // Index 5 is column 2, row 1, which puts it at x = 305, y = 0. The steps of 305 and 290 leave
    // small gaps between cells of 290 by 280. Only three rows fit: a fourth would sit at y = -580,
    // below the grid.
    BuildChestButton(grid, screen, i, {-305.0f + 305.0f * static_cast<float>(column), 290.0f - 290.0f * row});
  }

  UiText& choose =
      B::Text(rect, "ChooseChest", K::Text("chooseChest"), UiStyle::TEXT_LARGE, UiStyle::PRIMARY_TOP);
  B::RectOf(choose).Anchor({0.5f, 0}).Size({1000, 90}).At({0, 300});
  K::Outlined(choose, 5);
  UiRect& tooltip = B::Node(rect, "Tooltip");
  tooltip.Anchor({0.5f, 0}).Size({160, 160}).At({300, 360});
  UiImage& finger = B::Icon(tooltip, "Finger", UiIcon::Finger, 140);
  (void)finger;
  UiAnimator& tooltipAnimator = tooltip.gameObject().AddComponent<UiAnimator>();
  UiClip tap;
  tap.loop = true;
  // The values at 0.7 seconds equal those at 0, so the loop repeats without a jump.
  tap.Track(UiProperty::Y, {{0, 0}, {0.35f, 36}, {0.7f, 0}}, UiEase::Smooth);
  tap.Track(UiProperty::Scale, {{0, 1}, {0.35f, 1.08f}, {0.7f, 1}});
  tooltipAnimator.SetBoolClip("Bob", std::move(tap));

  // The placement is the same constant that MoreKeysAdButton passes when it asks for the advert.
  WatchAdButton& more = K::AdButton(rect, "MoreKeysButton", K::Text("getMoreKeys"), {640, 170},
                                    ChestGameScreen::MORE_KEYS_PLACEMENT, B::ButtonStyle::Secondary);
  B::RectOf(more).Anchor({0.5f, 0}).At({0, 230});
  UiAnimator& moreAnimator = more.gameObject().AddComponent<UiAnimator>();
  // ResistSequence plays this when a chest is tapped without keys, to point the player to the
  // button.
  moreAnimator.SetClip(ChestGameScreen::ATTENTION_TRIGGER, UiClips::Pop(0.18f, 0.35f));
  more.onClick.AddListener([s = Ref<ChestGameScreen>(&screen)] {
    if (ChestGameScreen* live = s.get()) live->MoreKeysAdButton();
  });
  UiButton& noThanks =
      B::Button(rect, "NoThanksButton", K::Text("noThanks"), {420, 100}, B::ButtonStyle::Quiet);
  B::RectOf(noThanks).Anchor({0.5f, 0}).At({0, 90});
  OnClick(noThanks, screen, &ChestGameScreen::NoThanksButton);
  UiButton& next = B::Button(rect, "ContinueButton", K::Text("continue"), {560, 160},
                             B::ButtonStyle::Secondary, UiIcon::ArrowRight);
  // This overlaps the place of the more-keys button, which works because ShowEndScreenButtons
  // shows one or the other.
  B::RectOf(next).Anchor({0.5f, 0}).At({0, 200});
  OnClick(next, screen, &ChestGameScreen::ContinueButton);

  BuildIntro(rect, screen);
  BuildBigReward(rect, screen);

  // The screen checks these references before use, so one left out here raises no error; the
  // element just does not react.
  screen.grid = &grid;
  screen.chooseChest = &B::RectOf(choose);
  screen.tooltipAnimator = &tooltipAnimator;
  screen.moreKeysButton = &more;
  screen.moreKeysButtonAnimator = &moreAnimator;
  screen.noThanksButton = &noThanks;
  screen.continueButton = &next;
  screen.bestRewardPreview = &B::RectOf(best);
  screen.bestRewardName = &bestName;
  screen.bestRewardIcon = &bestIcon;
  screen.keysLeftText = &keysLeft;
  screen.openSound = "chestGameScreenOpen";
}

}  // namespace zeno
