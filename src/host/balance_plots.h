#pragma once

#include <string>
#include <vector>

#include "host/balance_table.h"
#include "host/picture.h"

namespace zeno {

// The balance report's plots: one figure by level, a line per player (dashed for the configuration
// compared), for a designer to take in at a glance.
class BalancePlots {
 public:
  static constexpr int WIDTH = 960;
  static constexpr int HEIGHT = 540;
  static constexpr int LEFT = 80;
  static constexpr int RIGHT = 200;
  static constexpr int TOP = 56;
  static constexpr int BOTTOM = 64;

  static constexpr Picture::Colour BACKGROUND{250, 250, 252};
  static constexpr Picture::Colour INK{40, 42, 52};
  static constexpr Picture::Colour GRID{222, 224, 230};

  // Where the levels and the values land on a plot.
  struct Axes {
    int firstLevel = 1;
    int lastLevel = 1;
    double low = 0;
    double high = 1;
    float X(int level) const;
    float Y(double value) const;
  };

  // The share of races won (0 to 100 %).
  static Picture WinRate(const std::vector<BalanceTable::Cell>& cells);
  static Picture CoinsPerRace(const std::vector<BalanceTable::Cell>& cells);
  // The opponents' pace each player's races started from (0.5 to 1).
  static Picture PlayerSkill(const std::vector<BalanceTable::Cell>& cells);

  // The axes a plot of these cells uses for values from `low` to at least `high`.
  static Axes AxesFor(const std::vector<BalanceTable::Cell>& cells, double low, double high);
  static Picture::Colour PlayerColour(const std::string& player);
};

}  // namespace zeno
