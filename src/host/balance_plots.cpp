/*
 * Draws one figure of the balance cells against the level. The public plots choose the axes, the
 * figure and the tick text, and Plot does all the drawing. Axes alone turns levels and values into
 * pixels, so grid, dots and lines agree. The order of the cells matters: line width and dash
 * follow the order in which players and configurations first appear, and dots are joined only
 * where a line's levels come in rising order.
 */
#include "host/balance_plots.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace zeno {

namespace {

using Cell = BalanceTable::Cell;

constexpr float TITLE_SIZE = 20;
constexpr float LABEL_SIZE = 14;
// Used by both Plot and CoinsPerRace, so that the rounded top of the coin axis fits the grid drawn
// over it.
constexpr int Y_TICKS = 5;

// Distinct values of one text field, in order of first appearance rather than sorted; the first
// configuration found is the one drawn solid.
std::vector<std::string> Ordered(const std::vector<Cell>& cells, std::string Cell::*field) {
  std::vector<std::string> names;
  for (const Cell& cell : cells)
    if (std::find(names.begin(), names.end(), cell.*field) == names.end()) names.push_back(cell.*field);
  return names;
}

// A round step for about `ticks` grid lines over `span`.
double NiceStep(double span, int ticks) {
  // The span must be above zero for the logarithm. A span of 37 with 5 ticks gives 7.4, magnitude
  // 1 and a step of 10; a span of 1 gives 0.2, magnitude 0.1 and a step of 0.2.
  const double raw = span / ticks;
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= factor * magnitude) return factor * magnitude;
  return 10 * magnitude;
}

Picture Plot(const std::vector<Cell>& cells, const std::string& title, BalancePlots::Axes axes,
             const std::function<double(const Cell&)>& value,
             const std::function<std::string(double)>& tick) {
  Picture picture(BalancePlots::WIDTH, BalancePlots::HEIGHT, BalancePlots::BACKGROUND);
  picture.Text(title, BalancePlots::LEFT, 34, TITLE_SIZE, BalancePlots::INK);
  const int plotLeft = BalancePlots::LEFT;
  const int plotRight = BalancePlots::WIDTH - BalancePlots::RIGHT;
  const int plotTop = BalancePlots::TOP;
  const int plotBottom = BalancePlots::HEIGHT - BalancePlots::BOTTOM;
  // The value grid with its labels.
  const double step = NiceStep(axes.high - axes.low, Y_TICKS);
  // The small allowance keeps the top grid line when repeated addition lands a hair above the high
  // end.
  for (double v = axes.low; v <= axes.high + step * 1e-6; v += step) {
    const int y = static_cast<int>(std::lround(axes.Y(v)));
    picture.FillRect(plotLeft, y, plotRight + 1, y + 1, BalancePlots::GRID);
    const std::string label = tick(v);
    picture.Text(label, static_cast<float>(plotLeft) - 8 - Picture::TextWidth(label, LABEL_SIZE),
                 static_cast<float>(y) + 5, LABEL_SIZE, BalancePlots::INK);
  }
  // The levels along the bottom, thinned out so the labels never overlap.
  const int levels = axes.lastLevel - axes.firstLevel + 1;
  // Each label is given 34 pixels of the 680 pixel wide plot, so up to 20 levels are all labelled.
  // With 50 levels the quotient is 2.5, rounded up to every third.
  const int every = std::max(1, static_cast<int>(std::ceil(levels * 34.0 / (plotRight - plotLeft))));
  for (int level = axes.firstLevel; level <= axes.lastLevel; ++level) {
    const int x = static_cast<int>(std::lround(axes.X(level)));
    picture.FillRect(x, plotBottom, x + 1, plotBottom + 5, BalancePlots::INK);
    // Levels without a label still get the tick mark drawn above.
    if ((level - axes.firstLevel) % every != 0) continue;
    const std::string label = std::to_string(level);
    picture.Text(label, static_cast<float>(x) - Picture::TextWidth(label, LABEL_SIZE) / 2,
                 static_cast<float>(plotBottom) + 22, LABEL_SIZE, BalancePlots::INK);
  }
  picture.Text("level", static_cast<float>(plotLeft + plotRight) / 2 - 16,
               static_cast<float>(plotBottom) + 48, LABEL_SIZE, BalancePlots::INK);
  picture.FillRect(plotLeft, plotTop, plotLeft + 1, plotBottom + 1, BalancePlots::INK);
  picture.FillRect(plotLeft, plotBottom, plotRight + 1, plotBottom + 1, BalancePlots::INK);
  // A line per configuration and player, with a dot at every level measured, and its legend entry.
  const std::vector<std::string> configs = Ordered(cells, &Cell::config);
  const std::vector<std::string> players = Ordered(cells, &Cell::player);
  int legendRow = 0;
  for (size_t c = 0; c < configs.size(); ++c)
    for (size_t p = 0; p < players.size(); ++p) {
      const std::string& player = players[p];
      const Picture::Colour colour = BalancePlots::PlayerColour(player);
      const int dash = c == 0 ? 0 : 7;
      // Each line drawn is thinner than the one before, so where players score the same every
      // colour still shows.
      const float width = std::max(2.0f, 6.0f - 2.0f * static_cast<float>(p));
      // Keeps the dot wider than its line: widths of 6, 4 and 2 give radii of 4, 3 and 2.
      const int dot = static_cast<int>(width / 2) + 1;
      bool started = false;
      float lastX = 0, lastY = 0;
      int lastLevel = 0;
      for (const Cell& cell : cells) {
        if (cell.config != configs[c] || cell.player != player) continue;
        const float x = axes.X(cell.level);
        // A value beyond the axes is drawn on the edge instead of outside the plot; a skill of 0.4
        // sits on the 0.5 line.
        const float y = axes.Y(std::clamp(value(cell), axes.low, axes.high));
        // Only neighbouring levels are joined, so a level without data shows as a gap: with levels
        // 3, 4 and 6, a line joins 3 and 4 and 6 stands alone.
        if (started && cell.level == lastLevel + 1) picture.Line(lastX, lastY, x, y, colour, width, dash);
        picture.Disc(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), dot, colour);
        started = true;
        lastX = x, lastY = y, lastLevel = cell.level;
      }
      // A pair without any cell takes no legend row, as the row only advances below.
      if (!started) continue;
      const float legendY = static_cast<float>(plotTop + 12 + 24 * legendRow++);
      const float legendX = static_cast<float>(plotRight + 20);
      picture.Line(legendX, legendY, legendX + 28, legendY, colour, 3, dash);
      const std::string name = configs.size() > 1 ? player + " (" + configs[c] + ")" : player;
      picture.Text(name, legendX + 36, legendY + 5, LABEL_SIZE, BalancePlots::INK);
    }
  return picture;
}

}  // namespace

// The inset of 12 pixels keeps the outer dots off the frame, so levels spread from x 92 to 748. A
// single level has no range to divide by and is centred at 420.
float BalancePlots::Axes::X(int level) const {
  const float left = static_cast<float>(LEFT) + 12;
  const float right = static_cast<float>(WIDTH - RIGHT) - 12;
  if (lastLevel <= firstLevel) return (left + right) / 2;
  return left +
         (right - left) * static_cast<float>(level - firstLevel) / static_cast<float>(lastLevel - firstLevel);
}

float BalancePlots::Axes::Y(double value) const {
  const double top = TOP;
  const double bottom = HEIGHT - BOTTOM;
  const double span = high > low ? high - low : 1;
  return static_cast<float>(bottom - (bottom - top) * (value - low) / span);
}

// Scans for the smallest and largest level, so the cells need not be sorted; without cells the
// default of level 1 to 1 stays.
BalancePlots::Axes BalancePlots::AxesFor(const std::vector<Cell>& cells, double low, double high) {
  Axes axes;
  axes.low = low;
  axes.high = high;
  if (cells.empty()) return axes;
  axes.firstLevel = cells.front().level;
  axes.lastLevel = cells.front().level;
  for (const Cell& cell : cells) {
    axes.firstLevel = std::min(axes.firstLevel, cell.level);
    axes.lastLevel = std::max(axes.lastLevel, cell.level);
  }
  return axes;
}

Picture BalancePlots::WinRate(const std::vector<Cell>& cells) {
  return Plot(
      cells, "Win rate by level", AxesFor(cells, 0, 1), [](const Cell& c) { return c.winRate; },
      [](double v) { return fmt::format("{:.0f} %", v * 100); });
}

Picture BalancePlots::CoinsPerRace(const std::vector<Cell>& cells) {
  double most = 0;
  for (const Cell& cell : cells)
    most = std::max(most, cell.coinsPerRace);
  Axes axes = AxesFor(cells, 0, 1);
  const double step = NiceStep(std::max(10.0, most), Y_TICKS);
  // Rounds the top up to a whole step: a highest value of 37 gives a step of 10 and a top of 40.
  // When all values are zero the step of 2 becomes the top, so the axis never has an empty range.
  axes.high = std::max(step, std::ceil(most / step) * step);
  return Plot(
      cells, "Coins per race by level", axes, [](const Cell& c) { return c.coinsPerRace; },
      [](double v) { return fmt::format("{:g}", v); });
}

Picture BalancePlots::PlayerSkill(const std::vector<Cell>& cells) {
  return Plot(
      cells, "Opponents' pace (playerSkill) at the start of each level", AxesFor(cells, 0.5, 1),
      [](const Cell& c) { return c.playerSkill; }, [](double v) { return fmt::format("{:.1f}", v); });
}

// Keyed by name rather than position, so a player keeps one colour across the plots; other names
// are grey.
Picture::Colour BalancePlots::PlayerColour(const std::string& player) {
  if (player == "novice") return {220, 70, 60};
  if (player == "casual") return {235, 160, 20};
  if (player == "expert") return {40, 120, 220};
  return {120, 120, 130};
}

}  // namespace zeno
