/*
 * Drives the UI toolkit through a headless engine and checks layout, touch, scrolling, animation,
 * text, drawing, model previews, sprite packing and number formatting. Fixture tests call Start
 * first, which installs the backend and creates the canvas, then build widgets under the canvas
 * root. Input reaches them either as scripted events keyed to future frame numbers, which take
 * effect as Run advances the engine, or directly through the canvas's Press by name. Tests of
 * parsing, sanitizing, packing and number formatting need no engine and call the code directly.
 * Many tests are tables of cases, with the input printed when a check fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/math/number_suffix.h"
#include "platform/render/camera.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_rich_text.h"
#include "platform/ui/ui_scroll_area.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_sprite_atlas.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"

namespace zeno {
namespace {

// Integer division gives 8333, so 120 frames add up to 999,960 rather than a full million.
constexpr std::int64_t FRAME = 1'000'000 / 120;

// A canvas on a headless engine of a given screen size, with scripted touches.
class UiTest : public testing::Test {
 protected:
  // Each test calls this itself rather than through SetUp, so it can pick its screen size. The
  // backend goes in before the canvas is created, and one frame runs before the test reads or
  // touches anything.
  void Start(int width = 540, int height = 1170) {
    backend = std::make_unique<HeadlessBackend>(width, height);
    backend->Install(engine);
    canvas = &engine.CreateObject("Canvas").AddComponent<UiCanvas>();
    Run(1);
  }
  // The engine shuts down while its backend still exists. Left to the destructors, the order would
  // be the reverse: backend is declared after engine and would be destroyed first.
  void TearDown() override {
    engine.Shutdown();
    backend.reset();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(FRAME);
  }
  // The name serves as both object name and label, so Press can find the button by it. The
  // listener keeps the raw clicks pointer, so the counter must outlive the button.
  UiButton& AddButton(const char* name, glm::vec2 at, int* clicks) {
    UiButton& b = UiBuilder::Button(canvas->root(), name, name, {300, 120}, UiBuilder::ButtonStyle::Primary);
    UiBuilder::RectOf(b).At(at);
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // A finger down at one canvas point and up at another, `hold` frames later.
  void Touch(glm::vec2 down, glm::vec2 up, int hold = 3) {
    // Events are booked for frames that have not run yet. With frameCount at 10 and hold 3, the
    // finger goes down at 11, moves at 12 and lifts at 14; Run(5) then reaches 15, one frame past
    // the release.
    const std::int64_t f = engine.time().frameCount + 1;
    backend->script().AtFrame(f, InputEvent::FingerDown(0, canvas->CanvasToScreen(down)));
    // The move is a single jump one frame after the press, so hold must exceed 1 for the finger to
    // arrive before it lifts. A larger hold leaves it resting at the end point.
    if (up != down) backend->script().AtFrame(f + 1, InputEvent::FingerMove(0, canvas->CanvasToScreen(up)));
    backend->script().AtFrame(f + hold, InputEvent::FingerUp(0, canvas->CanvasToScreen(up)));
    Run(hold + 2);
  }
  // Touch points count from the canvas corner, while At offsets count from the anchors. A button
  // placed at {0, 0} is therefore touched at half the canvas size.
  glm::vec2 Centre() const { return canvas->size() * 0.5f; }

  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  // Belongs to the engine's Canvas object, so it must not be used once the engine has shut down.
  UiCanvas* canvas = nullptr;
};

TEST_F(UiTest, TheReferenceScreenFitsWholeOnPhonesAndLandscapeWindows) {
  struct Case {
    int width, height;
  };
  for (const Case& c : std::vector<Case>{{540, 1170}, {720, 1280}, {1280, 720}, {1080, 1920}}) {
    Start(c.width, c.height);
    const glm::vec2 size = canvas->size();
    // Both sides must reach the reference size, so a layout made for it is not cut off at any of
    // these aspect ratios. The 0.01 absorbs float rounding.
    EXPECT_GE(size.x + 0.01f, UiCanvas::REFERENCE_WIDTH) << c.width << "x" << c.height;
    EXPECT_GE(size.y + 0.01f, UiCanvas::REFERENCE_HEIGHT) << c.width << "x" << c.height;
    // One side matches exactly: the canvas fills the screen, no more.
    EXPECT_NEAR(std::min(size.x / UiCanvas::REFERENCE_WIDTH, size.y / UiCanvas::REFERENCE_HEIGHT), 1.0f,
                1e-4f);
    EXPECT_NEAR(canvas->CanvasToScreen(size).x, static_cast<float>(c.width), 0.01f);
    // The next Start replaces the backend, so the engine has to let go of the old one first. After
    // the last case TearDown calls Shutdown a second time.
    engine.Shutdown();
  }
}

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceRectanglesInTheirParent) {
  Start();
  UiRect& panel = UiBuilder::Node(canvas->root(), "Panel");
  panel.Anchor({0, 0}).Pivot({0, 0}).Size({400, 300}).At({100, 50});
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, size, position;
    glm::vec2 expectMin, expectMax;  // canvas units
  };
  // The panel spans x 100 to 500 and y 50 to 350. In the second case the anchor is its top left
  // corner (100, 350); the offset moves the pivot to (110, 340), and 50 units right and down give
  // (110, 290) to (160, 340). Where the anchors are apart, size is added to the span between them:
  // in the third case 400 - 20 is 380 wide, centred, so x runs from 110 to 490.
  const std::vector<Case> cases = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0}, {250, 180}, {350, 220}},
      {{0, 1}, {0, 1}, {0, 1}, {50, 50}, {10, -10}, {110, 290}, {160, 340}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {110, 60}, {490, 340}},
      {{1, 0}, {1, 1}, {1, 0.5f}, {80, 0}, {0, 0}, {420, 50}, {500, 350}},
  };
  for (const Case& c : cases) {
    UiRect& child = UiBuilder::Node(panel, "Child");
    child.Anchor(c.anchorMin, c.anchorMax).Pivot(c.pivot).Size(c.size).At(c.position);
    // No frame runs between placing the child and reading its bounds, so the layout is brought up
    // to date by hand.
    canvas->UpdateLayout();
    glm::vec2 lo, hi;
    child.CanvasBounds(lo, hi);
    EXPECT_NEAR(lo.x, c.expectMin.x, 0.01f);
    EXPECT_NEAR(lo.y, c.expectMin.y, 0.01f);
    EXPECT_NEAR(hi.x, c.expectMax.x, 0.01f);
    EXPECT_NEAR(hi.y, c.expectMax.y, 0.01f);
    engine.DestroyImmediate(child.gameObject());
  }
  // Scale and rotation turn about the pivot.
  UiRect& spun = UiBuilder::Node(panel, "Spun");
  spun.Size({100, 20}).At({0, 0});
  spun.localRotation = 90;
  spun.localScale = {2, 1};
  canvas->UpdateLayout();
  glm::vec2 lo, hi;
  spun.CanvasBounds(lo, hi);
  // Doubling x makes the 100 by 20 rectangle 200 by 20, and the quarter turn swaps the sides to 20
  // by 200. Its middle stays at the panel's middle, x 300.
  EXPECT_NEAR(hi.x - lo.x, 20, 0.01f);
  EXPECT_NEAR(hi.y - lo.y, 200, 0.01f);
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 300, 0.01f);
}

TEST_F(UiTest, ATapClicksOnReleaseInsideTheWidgetItWentDownOn) {
  Start();
  int clicks = 0;
  int other = 0;
  // The offset works out to zero, which puts the button in the middle of the screen, where
  // Centre() points.
  AddButton("Go", Centre() - canvas->size() * 0.5f, &clicks);
  AddButton("Other", glm::vec2(0, 400), &other);
  const glm::vec2 go = Centre();
  Touch(go, go);
  EXPECT_EQ(clicks, 1);
  // Slid off before lifting: no click. Down elsewhere and up on it: no click either.
  Touch(go, go + glm::vec2(0, 300));
  // The press lands on Other, 400 units up, and the release on Go. Neither counts a click, because
  // press and release must fall on the same widget.
  Touch(go + glm::vec2(0, 400), go);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(UiTest, PressByNameActsOnlyOnAShownInteractableUncoveredWidget) {
  Start();
  int clicks = 0;
  UiButton& button = AddButton("StartButton", {0, 0}, &clicks);
  EXPECT_TRUE(canvas->Press("StartButton"));
  EXPECT_EQ(clicks, 1);

  button.interactable = false;
  EXPECT_FALSE(canvas->Press("StartButton"));
  button.interactable = true;

  // The group sits on the canvas object, above the button, so this checks that a group's setting
  // reaches the widgets below it.
  UiCanvasGroup& group = canvas->gameObject().AddComponent<UiCanvasGroup>();
  group.interactable = false;
  EXPECT_FALSE(canvas->Press("StartButton")) << "a group that is not interactable still took the press";
  group.interactable = true;

  // A later sibling drawn over it takes the touch; one that lets touches through does not.
  UiImage& cover = UiBuilder::Image(canvas->root(), "Cover", UiImage::Shape::Rect, Color(0, 0, 0, 0.5f));
  // Created after the button and stretched over the whole root, the cover lies on top of it
  // everywhere.
  UiBuilder::RectOf(cover).Stretch();
  EXPECT_FALSE(canvas->Press("StartButton"));
  cover.raycastTarget = false;
  EXPECT_TRUE(canvas->Press("StartButton"));

  button.gameObject().SetActive(false);
  EXPECT_FALSE(canvas->Press("StartButton"));
  EXPECT_FALSE(canvas->Press("NoSuchButton"));
  // Two presses went through: the very first, and the one under the cover once it let touches
  // pass.
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ToggleAndSliderFollowTouches) {
  Start();
  UiRect& sliderRect = UiBuilder::Node(canvas->root(), "Slider");
  sliderRect.Size({800, 60});
  sliderRect.gameObject().AddComponent<UiImage>();
  UiSlider& slider = sliderRect.gameObject().AddComponent<UiSlider>();
  UiRect& fill = UiBuilder::Node(sliderRect, "Fill");
  slider.fill = &fill;
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Run(1);
  const glm::vec2 mid = Centre();
  // The slider is 800 wide and centred, so its left edge is 400 left of the middle. Pressing at
  // -200 is 200/800, or 0.25, and sliding to +200 is 600/800, or 0.75.
  Touch(mid + glm::vec2(-200, 0), mid + glm::vec2(200, 0), 4);
  EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
  // The fill follows the value through its right anchor, so its width is a share of the slider's
  // and needs no size in units.
  EXPECT_NEAR(fill.anchorMax.x, 0.75f, 1e-3f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.front(), 0.25f, 1e-3f);
  // Values above the range are clamped to 1, not refused.
  slider.SetValue(7);
  EXPECT_EQ(slider.value(), 1.0f);

  UiRect& toggleRect = UiBuilder::Node(canvas->root(), "Toggle");
  toggleRect.At({0, 500});
  toggleRect.gameObject().AddComponent<UiImage>();
  UiToggle& toggle = toggleRect.gameObject().AddComponent<UiToggle>();
  UiRect& check = UiBuilder::Node(toggleRect, "Check");
  toggle.checkmark = &check;
  // The toggle gets a frame to bring its newly assigned checkmark in line with its state, which
  // starts as off.
  Run(1);
  EXPECT_FALSE(check.gameObject().activeSelf());
  EXPECT_TRUE(canvas->Press("Toggle"));
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.gameObject().activeSelf());
}

TEST_F(UiTest, AScrollAreaDragsItsContentWithinItsEndsAndCancelsTheRowsTap) {
  Start();
  UiRect& window = UiBuilder::Node(canvas->root(), "List");
  window.Size({600, 400});
  window.gameObject().AddComponent<UiImage>();
  UiScrollArea& scroll = window.gameObject().AddComponent<UiScrollArea>();
  UiRect& content = UiBuilder::Node(window, "Content");
  scroll.content = &content;
  // The window is 400 high, so content of 1000 leaves 600 to scroll, the maxOffset checked below.
  scroll.SetContentHeight(1000);
  int clicks = 0;
  UiButton& row = UiBuilder::Button(content, "Row", "Row", {500, 100}, UiBuilder::ButtonStyle::Secondary);
  UiBuilder::RectOf(row).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At({0, -20});
  row.onClick.AddListener([&] { ++clicks; });
  Run(1);
  canvas->UpdateLayout();
  const glm::vec2 onRow = UiBuilder::RectOf(row).CanvasCenter();
  // The finger jumps 250 up, then rests for eleven frames before lifting. With no speed left at
  // the release nothing glides, and the offset stays at the distance dragged.
  Touch(onRow, onRow + glm::vec2(0, 250), 12);
  EXPECT_EQ(clicks, 0) << "a drag clicked the row it started on";
  EXPECT_NEAR(scroll.scrollOffset(), 250, 1);
  // A flick glides on after the finger lifts, and stops at the end.
  const std::int64_t f = engine.time().frameCount + 1;
  for (int i = 0; i < 4; ++i)
    backend->script().AtFrame(
        f + i, i == 0 ? InputEvent::FingerDown(0, canvas->CanvasToScreen(onRow))
                      : InputEvent::FingerMove(0, canvas->CanvasToScreen(onRow + glm::vec2(0, 40.0f * i))));
  // This release comes one frame after the last move, with the finger still travelling. The drag
  // covers 160 at most, from 250 to 410, so the glide has to supply the remaining 190 to reach the
  // end at 600.
  backend->script().AtFrame(f + 4,
                            InputEvent::FingerUp(0, canvas->CanvasToScreen(onRow + glm::vec2(0, 160))));
  Run(120);
  // A close match with maxOffset also shows that the glide does not run past the end of the
  // content.
  EXPECT_NEAR(scroll.scrollOffset(), scroll.maxOffset(), 0.01f);
  EXPECT_NEAR(scroll.maxOffset(), 600, 0.01f);
  // The row scrolled out of the window cannot be touched there any more.
  EXPECT_FALSE(canvas->Press("Row"));
}

TEST_F(UiTest, AnimatorPlaysTheClipOfATriggerAndFiresItsEventsOnce) {
  Start();
  UiRect& rect = UiBuilder::Node(canvas->root(), "Popped");
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  int ends = 0;
  UiClip pop = UiClips::Pop(0.5f, 0.2f);
  // The event sits at the very end of the clip, and the later Advance(0.5f) steps far beyond it in
  // one go. It must still fire, since an event can fall between two steps.
  pop.Event(0.2f, [&] { ++ends; });
  animator.SetClip("Pop", pop);
  animator.SetBoolClip("PulsateBool", UiClips::Pulse(0.1f, 0.5f));
  animator.SetTrigger("Pop");
  // The pop peaks 40% of the way through, at 0.08 of its 0.2 length, where the scale is 1 + 0.5.
  animator.Advance(0.08f);
  EXPECT_NEAR(rect.animScale.x, 1.5f, 1e-3f);
  animator.Advance(0.5f);
  EXPECT_NEAR(rect.animScale.x, 1.0f, 1e-3f);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(animator.playing().empty());
  animator.Advance(1);
  EXPECT_EQ(ends, 1);

  animator.SetBool("PulsateBool", true);
  animator.Advance(1.25f);  // two and a half periods: at the top of a swell
  EXPECT_NEAR(rect.animScale.x, 1.1f, 1e-3f);
  EXPECT_EQ(animator.playing(), "PulsateBool");
  // Switching the bool off restores the scale at once; no Advance comes before the check.
  animator.SetBool("PulsateBool", false);
  EXPECT_EQ(rect.animScale.x, 1.0f);

  // A trigger without a clip is remembered, and changes nothing.
  animator.SetTrigger("Nothing");
  EXPECT_EQ(animator.lastTrigger(), "Nothing");
  EXPECT_EQ(rect.animScale.x, 1.0f);
}

TEST_F(UiTest, AFadeFollowsTheCanvasGroupThatJoinsOrLeavesWhileItPlays) {
  Start();
  UiRect& rect = UiBuilder::Node(canvas->root(), "Faded");
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  // Moved by hand only, so the frames that remove the group leave the clip's time alone.
  animator.SetEnabled(false);
  // A linear ramp from 0 to 1 over a length of 1, so the expected alpha at each step is simply the
  // time advanced so far.
  animator.SetClip("Fade", UiClip().Track(UiProperty::Alpha, {{0, 0}, {1, 1}}, UiEase::Linear));
  animator.SetTrigger("Fade");
  animator.Advance(0.25f);
  EXPECT_FLOAT_EQ(rect.animAlpha, 0.25f);
  auto& group = rect.gameObject().AddComponent<UiCanvasGroup>();
  // From here the fade writes to the group, at 0.5, while the rectangle's own alpha stays at its
  // last value of 0.25. Driving both would apply the fade twice.
  animator.Advance(0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "the fade missed the group that joined";
  EXPECT_FLOAT_EQ(rect.animAlpha, 0.25f);
  // Destroy takes effect when a frame runs, so the group can still be read below. The fade must
  // already turn back to the rectangle. After Run(1) the reference is dead and must not be used.
  engine.Destroy(group);
  animator.Advance(0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "the fade went on driving a group that is going";
  EXPECT_FLOAT_EQ(rect.animAlpha, 0.75f);
  Run(1);  // the group is gone for good
  animator.Advance(0.125f);
  EXPECT_FLOAT_EQ(rect.animAlpha, 0.875f);
}

TEST(UiRichTextTest, TheTagSubsetIsAppliedAndAnythingElseShownAsWritten) {
  struct Case {
    const char* text;
    const char* plain;
    bool tags;
  };
  // A tag with a bad value, an unknown name or no opening partner stays in the text as written. An
  // icon becomes one placeholder character, U+FFFC, so it takes one place among the characters.
  // Its literal is split in two because a hex escape swallows following hex digits and would take
  // the 5 as well.
  const std::vector<Case> cases = {
      {"plain", "plain", false},
      {"1<size=50>st</size>", "1st", true},
      {"<color=#ff0000>red</color> ok", "red ok", true},
      {"<b>bold</b>", "bold", true},
      {"<size=abc>x</size>", "<size=abc>x</size>", false},
      {"a < b > c", "a < b > c", false},
      {"</size>", "</size>", false},
      {"<unknown>x", "<unknown>x", false},
      {"<color=#12>x</color>", "<color=#12>x</color>", false},
      {"<icon=coin>5",
       "\xEF\xBF\xBC"
       "5",
       true},
      {"<icon=nothing>", "<icon=nothing>", false},
      {"<size=60%>half", "half", true},
  };
  for (const Case& c : cases) {
    const UiRichText parsed = UiRichText::Parse(c.text, true);
    EXPECT_EQ(parsed.plain, c.plain) << c.text;
    EXPECT_EQ(parsed.hadTags, c.tags) << c.text;
  }
  // Tags leave no entry in chars: the plain text is "1st2", so index 1 is the s at size 50 and
  // index 3 the final 2. A size of 0 means no tag set one.
  const UiRichText place = UiRichText::Parse("1<size=50>st</size>2", true);
  ASSERT_EQ(place.chars.size(), 4u);
  EXPECT_EQ(place.chars[0].size, 0);
  EXPECT_EQ(place.chars[1].size, 50);
  EXPECT_EQ(place.chars[3].size, 0);
  const UiRichText coloured = UiRichText::Parse("<color=#00ff0080>g</color>w", true);
  ASSERT_EQ(coloured.chars.size(), 2u);
  EXPECT_TRUE(coloured.chars[0].hasColor);
  EXPECT_NEAR(coloured.chars[0].color.g, 1.0f, 1e-3f);
  // The last two of the eight hex digits are the alpha: 80 in hex is 128 of 255.
  EXPECT_NEAR(coloured.chars[0].color.a, 128 / 255.0f, 1e-3f);
  EXPECT_FALSE(coloured.chars[1].hasColor);
  // With rich text off, even well formed tags are kept as plain characters.
  EXPECT_EQ(UiRichText::Parse("<b>x</b>", false).plain, "<b>x</b>");
}

TEST_F(UiTest, TextWrapsAndShrinksToStayInsideItsRectangle) {
  Start();
  UiText& text = UiBuilder::Text(canvas->root(), "Label", "", 80, UiStyle::INK);
  UiRect& rect = UiBuilder::RectOf(text);
  rect.Size({400, 200});
  canvas->UpdateLayout();
  struct Case {
    const char* text;
    bool wrap, autoSize;
  };
  const std::vector<Case> cases = {
      {"Short", false, false},
      {"A much longer line that cannot fit", true, true},
      {"Unbreakablewordthatislong", true, true},
      {"One line shrunk to the width", false, true},
  };
  for (const Case& c : cases) {
    text.SetText(c.text);
    text.wrap = c.wrap;
    text.autoSize = c.autoSize;
    text.minSize = 10;
    text.maxSize = 80;
    // The settings above are assigned directly, so the label is marked stale before Rebuild is
    // called by hand in place of a frame.
    text.MarkDirty();
    text.Rebuild(rect.localMin(), rect.localMax());
    EXPECT_LE(text.textExtent().x, 400.5f) << c.text;
    EXPECT_LE(text.textExtent().y, 200.5f) << c.text << " at " << text.shownSize();
    // Each parsed character has a rectangle, including the spaces where a line wraps, so an index
    // into the text is also an index into charRects.
    EXPECT_EQ(text.charRects().size(), UiRichText::Parse(c.text, true).chars.size()) << c.text;
    // Every character lies inside the rectangle, left to right on a line.
    for (const auto& [lo, hi] : text.charRects()) {
      // The rectangle is 400 wide around its pivot, so local x runs from -200 to 200, with half a
      // unit of slack.
      EXPECT_GE(lo.x, -200.5f) << c.text;
      EXPECT_LE(hi.x, 200.5f) << c.text;
    }
  }
  // Checks the last case in the table: its single line is too wide at 80 and may not wrap, so it
  // has to shrink.
  EXPECT_LT(text.shownSize(), 80.0f);
}

TEST(UiInputFieldTest, WhateverBytesComeInWhatItHoldsIsPrintableUtf8WithinTheLimit) {
  struct Case {
    std::string in;
    int limit;
    std::string out;
  };
  // A limit of 0 means none, and otherwise it counts characters, not bytes: four two-byte letters
  // cut to 2 leave four bytes. Malformed sequences are dropped while the text around them stays,
  // which is why double spaces remain. The case with a zero byte passes its length, as the literal
  // would otherwise end there.
  const std::vector<Case> cases = {
      {"Zeno", 0, "Zeno"},
      {"Jürgen Öst", 0, "Jürgen Öst"},
      {"line\nbreak\ttab\r", 0, "linebreaktab"},
      {std::string("nul\0byte", 8), 0, "nulbyte"},
      {"\xff\xfe bad \xc0\xaf overlong \xed\xa0\x80 surrogate \xf4\x90\x80\x80 high", 0,
       " bad  overlong  surrogate  high"},
      {"cut\xe2\x82", 0, "cut"},
      {"\xe2\x82\xac\xf0\x9f\x8f\x81 ok", 0, "\xe2\x82\xac\xf0\x9f\x8f\x81 ok"},
      {"abcdef", 3, "abc"},
      {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", 2, "\xc3\xa4\xc3\xb6"},
      {"<size=900>big</size>", 0, "<size=900>big</size>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiInputField::Sanitize(c.in, c.limit), c.out) << c.in;
  }
}

TEST_F(UiTest, AFieldTakesTypedTextWhileEditedAndEndsOnReturnOrATapElsewhere) {
  Start();
  UiInputField& field = UiBuilder::InputField(canvas->root(), "Name", "Your name", {600, 100}, 8);
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  Run(1);
  // Books the event for the next frame and runs one frame more, so its effect is in place when the
  // call returns.
  auto type = [&](InputEvent e) {
    backend->script().AtFrame(engine.time().frameCount + 1, std::move(e));
    Run(2);
  };
  type(InputEvent::Text("ignored"));
  EXPECT_EQ(field.text(), "") << "text typed before the field was tapped";
  EXPECT_TRUE(field.placeholder->gameObject().activeSelf());

  EXPECT_TRUE(canvas->Press("Name"));
  EXPECT_TRUE(field.editing());
  EXPECT_TRUE(backend->input().textInputActive());
  type(InputEvent::Text("Zoë"));
  type(InputEvent::Text(" the \xff<b>fast</b>"));
  // "Zoë" is three characters and " the " five more, which fills the limit of 8; the tag after
  // them is cut off. In bytes the text is 9 long, since ë takes two.
  EXPECT_EQ(field.text(), "Zoë the ") << "cut at eight characters, the stray byte dropped";
  EXPECT_FALSE(field.placeholder->gameObject().activeSelf());
  // Compares the beginning alone, because a caret may follow the text while the field is being
  // edited.
  EXPECT_EQ(field.textComponent->text().find("Zoë the "), 0u);
  EXPECT_FALSE(field.textComponent->richText) << "typed tags must show as typed";
  type(InputEvent::KeyDown(KeyCode::Backspace));
  type(InputEvent::KeyUp(KeyCode::Backspace));
  type(InputEvent::KeyDown(KeyCode::Backspace));
  EXPECT_EQ(field.text(), "Zoë th");
  type(InputEvent::KeyDown(KeyCode::Return));
  EXPECT_FALSE(field.editing());
  EXPECT_FALSE(backend->input().textInputActive());
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], "Zoë th");
  EXPECT_EQ(field.textComponent->text(), "Zoë th") << "no caret left behind";

  // A tap elsewhere ends an edit too; one on the field keeps it going.
  EXPECT_TRUE(canvas->Press("Name"));
  Touch(UiBuilder::RectOf(field).CanvasCenter(), UiBuilder::RectOf(field).CanvasCenter());
  EXPECT_TRUE(field.editing());
  Touch(Centre() + glm::vec2(0, 600), Centre() + glm::vec2(0, 600));
  EXPECT_FALSE(field.editing());
  EXPECT_EQ(ended.size(), 2u);
  // Text set by code goes through the same limit of eight characters as typed text.
  field.SetText("Set by code, long");
  EXPECT_EQ(field.text(), "Set by c");
}

TEST_F(UiTest, SiblingOrderChangesAtRunTimeAndDecidesWhatIsOnTop) {
  Start();
  int under = 0, over = 0;
  UiButton& a = AddButton("A", {0, 0}, &under);
  AddButton("B", {0, 0}, &over);
  const glm::vec2 at = Centre();
  Touch(at, at);
  EXPECT_EQ(over, 1) << "the later sibling is on top";
  a.transform().SetAsLastSibling();
  Touch(at, at);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  // Out of range indices are clamped: -5 becomes the first place and 99 the last, which is 1 with
  // two children.
  a.transform().SetSiblingIndex(-5);
  EXPECT_EQ(a.transform().GetSiblingIndex(), 0);
  a.transform().SetSiblingIndex(99);
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

// A renderer that keeps what each frame queued on the screen, so the UI builds its meshes.
class KeepingRenderer final : public Renderer {
 public:
  int CombineStatic(GameObject& /*root*/) override { return 0; }
  // The same size as Start's default screen, so positions on the screen keep their scale when this
  // renderer takes over.
  int screenWidth() const override { return 540; }
  int screenHeight() const override { return 1170; }
  // Copies the frame's list and then empties it. Without the Clear each frame would be added to
  // the ones before, and no two frames would compare equal.
  void OnFrameEnd(Engine& /*engine*/) override {
    last = screen_.vertices();
    lastIndices = screen_.indices();
    screen_.Clear();
  }
  std::vector<ScreenDrawList::Vertex> last;
  std::vector<std::uint32_t> lastIndices;
};

// The canvas keeps each graphic's triangles between frames: a change to anything they are built
// from shows at once, a move shifts them, and nothing else changes what is drawn.
TEST_F(UiTest, KeptMeshesFollowEveryChangeAndAMoveShiftsThem) {
  Start();
  KeepingRenderer renderer;
  DrawnFrames drawn;
  // The renderer and drawn are locals of this test, yet the engine holds pointers to them. They
  // are taken back out at the end, because TearDown shuts the engine down after both are gone.
  engine.Provide<Renderer>(&renderer);
  engine.AddSystem(&renderer);
  engine.context().Offer<FrameDrawing>(drawn);
  UiImage& image = UiBuilder::Image(canvas->root(), "Panel", UiImage::Shape::Rounded, UiStyle::PANEL, 30);
  UiBuilder::RectOf(image).Size({400, 200});
  UiText& label = UiBuilder::Text(canvas->root(), "Label", "Ready", UiStyle::TEXT, UiStyle::INK);
  UiBuilder::RectOf(label).At({0, 300});
  Run(1);
  // Taken as a copy, since the renderer overwrites last on the next frame.
  const auto first = renderer.last;
  Run(1);
  auto same = [](const std::vector<ScreenDrawList::Vertex>& x, const std::vector<ScreenDrawList::Vertex>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (glm::length(x[i].position - y[i].position) > 1e-3f || !(x[i].color == y[i].color) ||
          x[i].uv != y[i].uv)
        return false;
    return true;
  };
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(same(first, renderer.last));

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes pile up, as none is undone. Each is compared with the frame just before it, so it
  // has to show on top of all the earlier ones.
  const std::vector<Change> changes = {
      {"colour", [&] { image.color = UiStyle::DANGER; }},
      {"corner radius", [&] { image.cornerRadius = 80; }},
      {"fill",
       [&] {
         image.fillMethod = UiImage::FillMethod::Horizontal;
         image.fillAmount = 0.4f;
       }},
      {"size",
       [&] {
         UiBuilder::RectOf(image).Size({300, 200});
       }},
      {"scale",
       [&] {
         UiBuilder::RectOf(image).animScale = {1.2f, 1.2f};
       }},
      {"group alpha", [&] { canvas->gameObject().AddComponent<UiCanvasGroup>().alpha = 0.5f; }},
      {"text", [&] { label.SetText("Steady"); }},
      {"text colour", [&] { label.color = UiStyle::COIN; }},
  };
  for (const Change& c : changes) {
    const auto before = renderer.last;
    c.apply();
    Run(1);
    EXPECT_FALSE(same(before, renderer.last)) << c.what << " did not show";
  }

  const auto before = renderer.last;
  UiBuilder::RectOf(image).anchoredPosition += glm::vec2(40, -20);
  UiBuilder::RectOf(label).anchoredPosition += glm::vec2(40, -20);
  Run(1);
  ASSERT_EQ(before.size(), renderer.last.size());
  // An offset can be converted like a point because canvas (0, 0) maps to screen (0, 0), leaving a
  // pure scale. Image and label both moved by it, so every vertex on the screen must shift
  // equally.
  const glm::vec2 shift = canvas->CanvasToScreen({40, -20});
  for (size_t i = 0; i < before.size(); ++i)
    ASSERT_LT(glm::length(renderer.last[i].position - before[i].position - shift), 1e-3f) << i;
  // Puts the backend's own renderer back before the locals go out of scope, so the shutdown in
  // TearDown finds a live one.
  engine.context().Withdraw<FrameDrawing>(drawn);
  engine.RemoveSystem(&renderer);
  engine.Provide<Renderer>(&backend->renderer());
}

TEST_F(UiTest, AModelViewShowsACopyOfTheLookOnlyOnItsOwnLayer) {
  Start();
  GameObject& pawn = engine.CreateObject("Pawn");
  // The pawn stands away from the origin, so the position check below would notice a copy that
  // kept the pawn's place in the world.
  pawn.transform().SetPosition({5, 0, 40});
  GameObject& body = engine.CreateObject("Body", &pawn.transform());
  body.AddComponent<MeshFilter>(Primitives::Box(glm::vec3(1), Color::RED));
  body.AddComponent<MeshRenderer>(std::make_shared<Material>());
  body.transform().SetLocalPosition({0, 0.5f, 0});
  engine.CreateObject("Hidden", &pawn.transform()).SetActive(false);
  UiModelView& view = UiBuilder::ModelView(canvas->root(), "Preview", {300, 300});
  view.spinSpeed = 90;

  GameObject& copy = view.ShowCopyOf(pawn);
  Run(1);
  ASSERT_EQ(copy.transform().childCount(), 1) << "only what shows is copied";
  GameObject& copiedBody = copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(copiedBody.layer(), Camera::UI_MODEL_LAYER);
  EXPECT_EQ(copiedBody.transform().localPosition(), glm::vec3(0, 0.5f, 0));
  // The mesh is shared between original and copy, not duplicated.
  EXPECT_EQ(copiedBody.GetComponent<MeshFilter>()->sharedMesh(),
            body.GetComponent<MeshFilter>()->sharedMesh());
  EXPECT_EQ(copy.transform().position(), view.stage().transform().position())
      << "the copy stands on the stage";
  EXPECT_TRUE(view.camera().drawnByUi());
  // The two masks are complementary: this camera draws the model layer and nothing else, while an
  // ordinary camera leaves that layer out, so the preview does not appear in the scene.
  EXPECT_EQ(view.camera().cullingMask(), 1 << Camera::UI_MODEL_LAYER);
  EXPECT_NE(Camera::main(), &view.camera());
  Camera& scene = engine.CreateObject("Scene Camera").AddComponent<Camera>();
  EXPECT_EQ(scene.cullingMask() & (1 << Camera::UI_MODEL_LAYER), 0)
      << "the scene's cameras leave the stage out";

  const glm::quat turned = view.stage().transform().localRotation();
  Run(30);
  EXPECT_NE(view.stage().transform().localRotation(), turned) << "the stage turns";
  view.ShowCopyOf(pawn);
  int shown = 0;
  // No frame has run since the second copy was made, so the first may still be a child of the
  // stage. It must already be inactive, or both would be drawn; after the next frame it is gone
  // altogether.
  for (Transform* child : view.stage().transform().children())
    shown += child->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1) << "the old copy still shows beside the new one";
  Run(1);
  EXPECT_EQ(view.stage().transform().childCount(), 1) << "a new copy replaces the old one";
}

TEST(UiSpriteAtlasTest, PicturesPackApartAndBadOnesAreLeftOut) {
  UiSpriteAtlas atlas(64);
  // Four bytes per pixel, all of one shade, so a single texel is enough to tell which picture it
  // came from.
  auto picture = [](int w, int h, std::uint8_t shade) {
    return std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4), shade);
  };
  const auto wide = picture(40, 10, 200);
  const auto tall = picture(30, 20, 90);
  const UiSprite a = atlas.Add("wide", 40, 10, wide);
  // The widths 40 and 30 make 70, more than the atlas's 64, so the two cannot lie side by side and
  // the second has to go above or below the first.
  const UiSprite b = atlas.Add("tall", 30, 20, tall);
  ASSERT_TRUE(a.texture && b.texture);
  EXPECT_EQ(a.texture, b.texture) << "one texture, so images batch";
  // Apart, each with its own pixels.
  const bool apart =
      a.uvMax.x <= b.uvMin.x || b.uvMax.x <= a.uvMin.x || a.uvMax.y <= b.uvMin.y || b.uvMax.y <= a.uvMin.y;
  EXPECT_TRUE(apart);
  // Turns the picture's lower corner from uv back into pixels and steps one pixel inside, away
  // from its border.
  auto texel = [&](const UiSprite& s) {
    return atlas.texture()->GetPixel(static_cast<int>(s.uvMin.x * 64) + 1,
                                     static_cast<int>(s.uvMin.y * 64) + 1);
  };
  EXPECT_NEAR(texel(a).r, 200 / 255.0f, 1e-3f);
  EXPECT_NEAR(texel(b).r, 90 / 255.0f, 1e-3f);
  EXPECT_EQ(atlas.Find("tall").uvMin, b.uvMin);
  EXPECT_FALSE(atlas.Find("none").texture);

  // 10 by 9 pixels give 360 bytes where a 10 by 10 picture needs 400; the sprite comes back
  // without a texture.
  EXPECT_FALSE(atlas.Add("short", 10, 10, picture(10, 9, 1)).texture) << "too few bytes";
  EXPECT_FALSE(atlas.Add("empty", 0, 10, {}).texture);
  EXPECT_FALSE(atlas.Add("huge", 65, 1, picture(65, 1, 1)).texture);
  // This one would fit an empty atlas, but not beside the two pictures already packed.
  EXPECT_FALSE(atlas.Add("no room", 60, 60, picture(60, 60, 1)).texture);
  // The size and pixels passed here are those of the other picture, yet the name decides and the
  // first sprite is returned.
  EXPECT_EQ(atlas.Add("wide", 30, 20, tall).uvMin, a.uvMin) << "a name keeps its first picture";
}

TEST(NumberSuffixTest, AmountsReadShortAndSafely) {
  struct Case {
    double n;
    const char* text;
  };
  // One decimal is shown up to two digits before the point and dropped at three: 15000 reads
  // 15.0K, 150000 reads 150K. Negative amounts read as 0.
  const std::vector<Case> cases = {
      {0, "0"},          {-5, "0"},       {7, "7"},         {250, "250"},     {999, "999"},
      {1000, "1.0K"},    {1500, "1.5K"},  {2000, "2.0K"},   {15000, "15.0K"}, {150000, "150K"},
      {2500000, "2.5M"}, {3.2e9, "3.2B"}, {4.5e12, "4.5T"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNumberWithSuffix(c.n), c.text) << c.n;
  }
  // Infinity and NaN cannot be scaled to a suffix, so they read as 0 as well.
  EXPECT_EQ(GetNumberWithSuffix(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(GetNumberWithSuffix(std::nan("")), "0");
  // Beyond the last suffix the number grows instead.
  EXPECT_EQ(GetNumberWithSuffix(2e36), "2000DC");
  // The size of 30 wraps the suffix in a size tag that rich text understands; the -1 in the calls
  // below leaves it bare.
  EXPECT_EQ(GetNumberWithSuffix(1500, 1, true, 30, true), "1.5 <size=30>k</size>");
  // The direction matters where a digit is lost: 1.55 goes down to 1.5, and 1.51 goes up to 1.6
  // although it lies nearer 1.5.
  EXPECT_EQ(GetNumberWithSuffix(1550, 1, false, -1, false, RoundingType::Down), "1.5K");
  EXPECT_EQ(GetNumberWithSuffix(1510, 1, false, -1, false, RoundingType::Up), "1.6K");
}

}  // namespace
}  // namespace zeno
