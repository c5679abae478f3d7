#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/balance_table.h"

namespace zeno {

// The balance report's Markdown summary: how each player got to the levels, and the figures of
// every level by player, two configurations side by side ("base → compare") when there are two.
class BalanceSummary {
 public:
  struct Config {
    std::string label;
    std::string description;
  };
  struct Header {
    int firstLevel = 1;
    int lastLevel = 1;
    int runs = 1;
    std::uint32_t seed = 1;
    // Straight losses after which the expert won a level for a player.
    int maxTries = 12;
    std::vector<Config> configs;
  };
  // One player's way through the levels on one configuration.
  struct Campaign {
    std::string config;
    std::string player;
    int races = 0;
    // Regular levels lost on the way (each replayed).
    int losses = 0;
    // Levels the player could not win and the expert then won for it.
    std::vector<int> helpedLevels;
    // The last level whose save was kept.
    int lastReached = 0;
    // A level not even the expert won; 0 when none.
    int stuckAt = 0;
  };

  // The levels over which the casual player's win rate is judged.
  static constexpr int JUDGED_FIRST = 4;
  static constexpr int JUDGED_LAST = 20;
  // The casual player's win rate there should lie in this range.
  static constexpr double CASUAL_LOW = 0.3;
  static constexpr double CASUAL_HIGH = 0.8;

  static void Write(const Header& header, const std::vector<BalanceTable::Cell>& cells,
                    const std::vector<Campaign>& campaigns, std::ostream& out);
  // A few lines for the terminal: each player's win rate over all levels, per configuration.
  static std::string Headline(const std::vector<BalanceTable::Cell>& cells,
                              const std::vector<Campaign>& campaigns);
  // The wins over the races of `player` on `config` from level `first` to `last`; -1 without races.
  static double WinRate(const std::vector<BalanceTable::Cell>& cells, const std::string& config,
                        const std::string& player, int first, int last);
};

}  // namespace zeno
