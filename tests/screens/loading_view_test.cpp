/*
 * Checks the loading view twice: its static helpers directly with edge values, then the view
 * inside a booted GameHost stepped frame by frame. The second test gathers what it sees in flags
 * and a minimum, and judges them after the loop, because the view is gone by then.
 */
#include "screens/loading_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/game_host.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "save/game_save_data.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

TEST(LoadingViewTest, BarShowsTheFillClampedToItsRange) {
  struct Case {
    float fill;
    const char* percent;
    float shown;
  };
  // Finite fills are clamped, so 1.7 shows as 1 and -0.2 as 0. Infinity reads as 0 like NaN, not
  // as a very large fill that would show 100%.
  const Case cases[] = {{0, "0%", 0},     {0.5f, "50%", 0.5f},      {1, "100%", 1},     {1.7f, "100%", 1},
                        {-0.2f, "0%", 0}, {std::nanf(""), "0%", 0}, {INFINITY, "0%", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(LoadingView::PercentText(c.fill), c.percent);
    EXPECT_EQ(LoadingView::ShownFill(c.fill), c.shown);
  }
}

// The loading scene fades in, fills its bar and fades out again before the game scene takes over.
TEST(LoadingViewTest, TheLoadingSceneFadesInFillsTheBarAndFadesOut) {
  testing_support::FreshSaveFolder folder("zeno-loading-view");
  GameHost::Options options;
  options.seed = 3;
  options.servicesStartSeconds = 0.3;
  GameHost host(options);
  ASSERT_TRUE(host.Boot());
  LoadingView* view = host.engine().FindComponent<LoadingView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->fade(), nullptr);
  ASSERT_NE(view->bar(), nullptr);
  UiCanvasGroup* cover = view->fade()->gameObject().GetComponent<UiCanvasGroup>();
  ASSERT_NE(cover, nullptr);

  bool opened = false;
  bool filled = false;
  bool closedAfterFilled = false;
  float lowest = 1;
  for (int frame = 0; frame < 2000 && host.engine().FindComponent<LoadingView>() == view; ++frame) {
    host.Frame();
    // The frame just run may have ended the loading scene, so the view is looked up again before
    // view and cover are read.
    if (host.engine().FindComponent<LoadingView>() != view) break;
    lowest = std::min(lowest, cover->alpha);
    opened = opened || view->fade()->lastTrigger() == "OpenGame";
    filled = filled || view->bar()->fillAmount >= 1;
    // filled is updated first, so a close trigger read in the same frame as the full bar counts,
    // while one read before the bar has filled does not.
    closedAfterFilled = closedAfterFilled || (filled && view->fade()->lastTrigger() == "CloseGame");
  }
  EXPECT_TRUE(opened);
  EXPECT_LT(lowest, 0.05f) << "the fade cleared to show the bar";
  EXPECT_TRUE(filled);
  EXPECT_TRUE(closedAfterFilled);
  EXPECT_EQ(host.engine().FindComponent<LoadingView>(), nullptr) << "the game scene took over";
  ZenoRallyInitializer::ResetStaticData();
}

}  // namespace
}  // namespace zeno
