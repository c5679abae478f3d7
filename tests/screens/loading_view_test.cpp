#include "screens/loading_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zeno {
namespace {

TEST(LoadingViewTest, BarShowsTheFillClampedToItsRange) {
  struct Case {
    float fill;
    const char* percent;
    int filledCells;
  };
  const Case cases[] = {{0, "  0%", 0},     {0.5f, " 50%", 10}, {1, "100%", 20},
                        {1.7f, "100%", 20}, {-0.2f, "  0%", 0}, {std::nanf(""), "  0%", 0}};
  for (const Case& c : cases) {
    const std::string text = LoadingView::Text(c.fill);
    SCOPED_TRACE(text);
    EXPECT_NE(text.find(c.percent), std::string::npos);
    const size_t open = text.find('[');
    ASSERT_NE(open, std::string::npos);
    const std::string bar = text.substr(open + 1, LoadingView::BAR_CELLS);
    EXPECT_EQ(static_cast<int>(std::count(bar.begin(), bar.end(), '#')), c.filledCells);
  }
}

}  // namespace
}  // namespace zeno
