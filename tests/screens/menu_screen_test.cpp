/*
 * Exercises opening, closing and going back between menu screens on a bare engine, without booting
 * the game. A test adds its screens under the shared root, calls Register to hand that root to
 * MenuScreen, and then opens and closes them. The current and active screens are static state of
 * MenuScreen, so the tests check these handles as well as the screens' own flags. Animated closing
 * takes frames, so Run has to pass before a closed screen is expected to be inactive. The last
 * test plays an AnimationSequence on the same fixture.
 */
#include "screens/menu_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_rect.h"
#include "screens/animation_sequence.h"

namespace zeno {
namespace {

// One 120th of a second in whole microseconds, rounded down to 8333, so 120 frames fall 40
// microseconds short of a second.
constexpr std::int64_t FRAME = 1'000'000 / 120;

// Screens under one root, registered as the screen manager does, on a headless engine.
class MenuScreenTest : public testing::Test {
 protected:
  void SetUp() override { backend.Install(engine); }
  // The engine is shut down while its backend is still installed, the reverse of the order in
  // SetUp.
  void TearDown() override {
    engine.Shutdown();
    backend.Uninstall();
  }
  // With animated false the screen has no UiAnimator but keeps its canvas group, which gives the
  // tests a screen with no close animation to wait for.
  MenuScreen& AddScreen(const char* name, bool animated = true) {
    GameObject& o = engine.CreateObject(name, &root.transform());
    o.AddComponent<UiRect>();
    o.AddComponent<UiCanvasGroup>();
    if (animated) {
      UiAnimator& a = o.AddComponent<UiAnimator>();
      a.SetClip(MenuScreen::OPEN_TRIGGER, UiClips::FadeIn());
      a.SetClip(MenuScreen::CLOSE_TRIGGER, UiClips::FadeOut());
    }
    return o.AddComponent<MenuScreen>();
  }
  // Call it after the last AddScreen, since the screens are taken from what is under root at that
  // moment.
  void Register() {
    MenuScreen::SetupMenuScreens(root);
    Run(1);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(FRAME);
  }
  static bool Active(const MenuScreen& s) { return s.gameObject().activeSelf(); }

  // Declared before root, whose initializer already creates an object in this engine.
  Engine engine;
  HeadlessBackend backend;
  GameObject& root = engine.CreateObject("UI");
};

TEST_F(MenuScreenTest, OpeningOneClosesTheOthersAndBackReturnsAlongTheChain) {
  MenuScreen& menu = AddScreen("MainMenu");
  MenuScreen& shop = AddScreen("ShopScreen");
  Register();
  EXPECT_FALSE(Active(menu)) << "a screen that does not open itself is put away at registration";

  EXPECT_EQ(MenuScreen::Open("MainMenu", true), &menu);
  EXPECT_TRUE(menu.open);
  EXPECT_EQ(MenuScreen::currentMenu.get(), &menu);
  EXPECT_EQ(MenuScreen::Open(&menu, true), nullptr) << "opening the open current menu again";
  EXPECT_EQ(MenuScreen::Open("NoSuchScreen", true), nullptr);

  MenuScreen::Open(&shop, true);
  EXPECT_FALSE(menu.open);
  EXPECT_TRUE(shop.open);
  EXPECT_EQ(shop.previousMenu.get(), &menu);
  Run(60);
  EXPECT_FALSE(Active(menu)) << "a closed screen stays active after its close animation";

  // Back finds its way through previousMenu, which opening the shop over the menu has set.
  shop.Back(false);
  EXPECT_FALSE(shop.open);
  EXPECT_TRUE(menu.open);
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_FALSE(MenuScreen::IsOpen("ShopScreen"));
  EXPECT_FALSE(MenuScreen::IsOpen("NoSuchScreen"));
}

TEST_F(MenuScreenTest, AScreenReopenedDuringItsCloseStaysAndOneWithoutAnimatorGoesAtOnce) {
  MenuScreen& animated = AddScreen("Animated");
  MenuScreen& plain = AddScreen("Plain", false);
  Register();
  animated.Open(true, false);
  animated.Close(true);
  EXPECT_TRUE(Active(animated)) << "the close animation needs the screen a little longer";
  // Ten frames leave the close unfinished. The 60 frames after the reopening outlast it, so a
  // leftover deactivation from the first close would show up here.
  Run(10);
  animated.Open(true, false);
  Run(60);
  EXPECT_TRUE(Active(animated));
  EXPECT_TRUE(animated.open);
  animated.Close(true);
  // Converts the duration to frames and adds three for the rounding down of both the cast and
  // FRAME: 0.25 s would give 30 + 3 = 33 frames.
  Run(static_cast<int>(animated.closeDuration * 120) + 3);
  EXPECT_FALSE(Active(animated));

  plain.Open(true, false);
  plain.Close(true);
  EXPECT_FALSE(Active(plain));
  // Opened without animation, it is left at the alpha the open animation would have raised.
  plain.Open(false, false);
  EXPECT_EQ(plain.canvasGroup->alpha, 0.0f);
}

// Closing leaves currentMenu pointing at the menu, so Open must look at the open flag too; going
// by currentMenu alone would refuse to open it.
TEST_F(MenuScreenTest, TheCurrentMenuClosedByOtherMeansOpensAgain) {
  MenuScreen& menu = AddScreen("MainMenu");
  Register();
  MenuScreen::Open(&menu, true);
  menu.Close(false);
  ASSERT_EQ(MenuScreen::currentMenu.get(), &menu);
  EXPECT_EQ(MenuScreen::Open(&menu, true), &menu);
  EXPECT_TRUE(menu.open);
  EXPECT_TRUE(Active(menu));
}

TEST_F(MenuScreenTest, ADialogOverAScreenLeavesItOpenAndCancellingReturnsToIt) {
  MenuScreen& game = AddScreen("InGameScreen");
  MenuScreen& exit = AddScreen("ExitGameScreen");
  // Marks the dialog as an overlay, which is what keeps the game screen open beneath it, unlike
  // the menu and shop pair above.
  exit.overlay = true;
  Register();
  MenuScreen::Open(&game, true);
  exit.Open(true, true);
  EXPECT_TRUE(game.open) << "the dialog closed the screen under it";
  exit.Back(false);
  Run(60);
  EXPECT_TRUE(game.open);
  EXPECT_TRUE(Active(game));
  EXPECT_FALSE(Active(exit));
  // The static form keeps it too.
  MenuScreen::Open(&exit, true);
  EXPECT_TRUE(game.open);
}

TEST_F(MenuScreenTest, TheSharedHandlesReadEmptyOnceTheScreensAreGone) {
  MenuScreen& menu = AddScreen("MainMenu");
  Register();
  MenuScreen::Open(&menu, true);
  ASSERT_EQ(MenuScreen::activeScreen.get(), &menu);
  engine.Destroy(root);
  Run(1);
  EXPECT_EQ(MenuScreen::activeScreen.get(), nullptr);
  EXPECT_EQ(MenuScreen::currentMenu.get(), nullptr);
  EXPECT_EQ(MenuScreen::GetByName("MainMenu"), nullptr);
  EXPECT_FALSE(MenuScreen::IsOpen("MainMenu"));
  // Nothing is checked after these two calls: the test passes if they return normally with no
  // screens left.
  MenuScreen::OpenPrevious();
  MenuScreen::CloseAll(true, true);
}

// A step's delay is waited and its end action called, with or without an animator.
class SequenceHost : public Component {};

TEST_F(MenuScreenTest, AnAnimationSequenceWaitsEachDelayAndCallsEveryEndAction) {
  MenuScreen& screen = AddScreen("Screen");
  Register();
  std::vector<std::string> log;
  AnimationSequence sequence;
  GameObject& part = engine.CreateObject("Part", &screen.gameObject().transform());
  part.AddComponent<UiRect>();
  UiAnimator& animator = part.AddComponent<UiAnimator>();
  // The delays follow one another: the first action is due after 0.1 s and the second 0.2 s later,
  // at 0.3 s. The checks come after 6, 18 and 48 frames, or about 0.05, 0.15 and 0.4 s, so they
  // fall before, between and after the actions.
  sequence.sequenceDatas.push_back({&animator, "Show", {[&] { log.push_back("first"); }}, 0.1f});
  sequence.sequenceDatas.push_back({nullptr, "", {[&] { log.push_back("second"); }}, 0.2f});
  GameObject& host = engine.CreateObject("Host");
  host.AddComponent<SequenceHost>().StartSequence(sequence.StartAnimation());
  EXPECT_FALSE(part.activeSelf()) << "the steps' objects are put away first";
  Run(6);
  EXPECT_TRUE(log.empty());
  Run(12);
  ASSERT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_TRUE(part.activeSelf());
  EXPECT_EQ(animator.lastTrigger(), "Show");
  Run(30);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace zeno
