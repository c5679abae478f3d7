/*
 * Turns the measured cells and the players' campaigns into Markdown and into a few lines for the
 * terminal. Write prints the settings and campaigns, stops there when there are no cells, and
 * otherwise takes the configuration and player names from the cells and hands them to the section
 * writers. The level tables look each figure up again by configuration, player and level, so a
 * missing combination becomes a dash and shifts no column. No state is kept between calls: the
 * order of the cells alone decides the order of the names.
 */
#include "host/balance_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>

namespace zeno {

namespace {

using Cell = BalanceTable::Cell;

// Distinct values of one text field, in order of first appearance. A sorted set would lose that
// order, and with it which configuration stands left of the arrow.
std::vector<std::string> Ordered(const std::vector<Cell>& cells, std::string Cell::*field) {
  std::vector<std::string> names;
  for (const Cell& cell : cells)
    if (std::find(names.begin(), names.end(), cell.*field) == names.end()) names.push_back(cell.*field);
  return names;
}

// The set both sorts and removes repeats, so front() is the lowest level and back() the highest;
// callers that use them need at least one cell.
std::vector<int> Levels(const std::vector<Cell>& cells) {
  std::set<int> levels;
  for (const Cell& cell : cells)
    levels.insert(cell.level);
  return {levels.begin(), levels.end()};
}

// Null when the combination has no cell. The pointer leads into `cells`, so it holds only while
// that vector is left alone.
const Cell* Find(const std::vector<Cell>& cells, const std::string& config, const std::string& player,
                 int level) {
  for (const Cell& cell : cells)
    if (cell.config == config && cell.player == player && cell.level == level) return &cell;
  return nullptr;
}

// Takes a fraction and rounds to whole percents: 0.347 becomes "35 %".
std::string Percent(double rate) {
  return fmt::format("{:.0f} %", rate * 100);
}

// A figure of each configuration, "a → b" when there are two; "–" where there were no races.
std::string Side(const std::vector<Cell>& cells, const std::vector<std::string>& configs,
                 const std::string& player, int level, const std::function<std::string(const Cell&)>& show) {
  // An empty text marks the first configuration. That works because a missing cell still adds its
  // dash, which also keeps the second figure on its own side of the arrow.
  std::string text;
  for (const std::string& config : configs) {
    if (!text.empty()) text += " → ";
    const Cell* cell = Find(cells, config, player, level);
    text += cell ? show(*cell) : "–";
  }
  return text;
}

// Levels 3 and 7 give "3, 7"; an empty list gives "none", so a table cell is not left blank.
std::string LevelList(const std::vector<int>& levels) {
  std::string text;
  for (const int level : levels)
    text += (text.empty() ? "" : ", ") + std::to_string(level);
  return text.empty() ? "none" : text;
}

void WriteCampaigns(const std::vector<BalanceSummary::Campaign>& campaigns, int maxTries, std::ostream& out) {
  out << "## The way there\n\n"
      << "Each player played from a new install to the last level, replaying every lost level as a person "
         "would; the races below start from the save it had on reaching each level. A level lost "
      << maxTries << " times in a row was then won for it by the expert.\n\n"
      << "| configuration | player | races | levels lost | won by the expert | reached |\n"
      << "| --- | --- | ---: | ---: | --- | --- |\n";
  for (const BalanceSummary::Campaign& c : campaigns) {
    // A stuckAt of 0 means the way was not blocked, as levels count from 1; otherwise it takes
    // precedence over the last level reached.
    const std::string reached =
        c.stuckAt > 0 ? fmt::format("stuck at level {}", c.stuckAt) : fmt::format("level {}", c.lastReached);
    out << fmt::format("| {} | {} | {} | {} | {} | {} |\n", c.config, c.player, c.races, c.losses,
                       LevelList(c.helpedLevels), reached);
  }
  out << '\n';
}

// One row per level and one column per player, then a row over all levels. Needs at least one
// cell, which Write makes sure of before calling.
void WriteWinRates(const std::vector<Cell>& cells, const std::vector<std::string>& configs,
                   const std::vector<std::string>& players, std::ostream& out) {
  out << "## Win rate by level\n\n| level |";
  for (const std::string& player : players)
    out << ' ' << player << " |";
  out << "\n| ---: |";
  for (size_t i = 0; i < players.size(); ++i)
    out << " ---: |";
  out << '\n';
  for (const int level : Levels(cells)) {
    out << "| " << level << " |";
    for (const std::string& player : players)
      out << ' ' << Side(cells, configs, player, level, [](const Cell& c) { return Percent(c.winRate); })
          << " |";
    out << '\n';
  }
  out << "| all |";
  const int first = Levels(cells).front();
  const int last = Levels(cells).back();
  // The last row pools wins and races instead of averaging the level rates. With 9 wins of 10 on
  // one level and 1 of 30 on another it shows 10 / 40 = 25 %, not 47 %.
  for (const std::string& player : players) {
    std::string text;
    for (const std::string& config : configs)
      text +=
          (text.empty() ? "" : " → ") + Percent(BalanceSummary::WinRate(cells, config, player, first, last));
    out << ' ' << text << " |";
  }
  out << "\n\n";
}

void WriteJudgement(const std::vector<Cell>& cells, const std::vector<std::string>& configs,
                    const std::vector<std::string>& players, std::ostream& out) {
  out << "## Where the game is off\n\n";
  const std::vector<int> levels = Levels(cells);
  // Narrows the judged range to the levels measured. Levels 1 to 10 are judged from 4 to 10;
  // levels 1 to 3 give the empty range 4 to 3, for which WinRate returns -1 and the casual line is
  // left out.
  const int first = std::max(BalanceSummary::JUDGED_FIRST, levels.front());
  const int last = std::min(BalanceSummary::JUDGED_LAST, levels.back());
  for (const std::string& config : configs) {
    // The name must match the player text in the cells exactly; without a match the rate is also
    // -1. The range check uses the unrounded rate with both limits allowed, so 0.296 prints as "30
    // %" and is still out of range.
    const double casual = BalanceSummary::WinRate(cells, config, "casual", first, last);
    if (casual >= 0)
      out << fmt::format(
          "- {}: the casual player wins {} of its races of levels {} to {} (aim: {} … {}){}.\n", config,
          Percent(casual), first, last, Percent(BalanceSummary::CASUAL_LOW),
          Percent(BalanceSummary::CASUAL_HIGH),
          casual < BalanceSummary::CASUAL_LOW || casual > BalanceSummary::CASUAL_HIGH ? ": **out of range**"
                                                                                      : "");
    // Goes over all measured levels, not just the judged ones. A level this configuration has no
    // races on is skipped, since no race is not the same as a loss.
    std::vector<int> lostByAll;
    for (const int level : Levels(cells)) {
      bool anyWin = false;
      bool anyRace = false;
      for (const std::string& player : players)
        if (const Cell* cell = Find(cells, config, player, level)) {
          anyRace = true;
          anyWin = anyWin || cell->wins > 0;
        }
      if (anyRace && !anyWin) lostByAll.push_back(level);
    }
    out << fmt::format("- {}: levels lost by every player: {}.\n", config, LevelList(lostByAll));
  }
  out << '\n';
}

void WritePlayer(const std::vector<Cell>& cells, const std::vector<std::string>& configs,
                 const std::string& player, std::ostream& out) {
  out << "## " << player << "\n\n"
      << "| level | races | win rate | median place | median time (s) | coins / race | gems / race | "
         "deaths / race | playerSkill |\n"
      << "| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n";
  for (const int level : Levels(cells)) {
    // Binds the row's player and level, so each column below gives just its own formatting.
    const auto side = [&](const std::function<std::string(const Cell&)>& show) {
      return Side(cells, configs, player, level, show);
    };
    // Median place uses {:g} because an even number of races can fall between two places: 2.5
    // stays "2.5" while a whole 3 prints as "3".
    out << fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} | {} |\n", level,
                       side([](const Cell& c) { return std::to_string(c.races); }),
                       side([](const Cell& c) { return Percent(c.winRate); }),
                       side([](const Cell& c) { return fmt::format("{:g}", c.medianPlace); }),
                       side([](const Cell& c) { return fmt::format("{:.1f}", c.medianSeconds); }),
                       side([](const Cell& c) { return fmt::format("{:.1f}", c.coinsPerRace); }),
                       side([](const Cell& c) { return fmt::format("{:.1f}", c.gemsPerRace); }),
                       side([](const Cell& c) { return fmt::format("{:.2f}", c.deathsPerRace); }),
                       side([](const Cell& c) { return fmt::format("{:.3f}", c.playerSkill); }));
  }
  out << '\n';
}

}  // namespace

// Adds up wins and races over the cells, both level limits included, so a level with more races
// weighs more. The -1 keeps "no races" apart from a true rate of 0; callers test for it with `>=
// 0`.
double BalanceSummary::WinRate(const std::vector<Cell>& cells, const std::string& config,
                               const std::string& player, int first, int last) {
  int races = 0;
  int wins = 0;
  for (const Cell& cell : cells)
    if (cell.config == config && cell.player == player && cell.level >= first && cell.level <= last) {
      races += cell.races;
      wins += cell.wins;
    }
  return races > 0 ? static_cast<double>(wins) / races : -1;
}

void BalanceSummary::Write(const Header& header, const std::vector<Cell>& cells,
                           const std::vector<Campaign>& campaigns, std::ostream& out) {
  out << "# Balance report\n\n"
      << fmt::format("Levels {} to {}, {} races of each level for every simulated player, seed {}.\n\n",
                     header.firstLevel, header.lastLevel, header.runs, header.seed);
  for (const Config& config : header.configs)
    out << fmt::format("- **{}**: {}\n", config.label, config.description);
  if (header.configs.size() > 1) out << "\nWhere two figures stand in a cell they are base → compare.\n";
  out << '\n';
  // Campaigns come before the check for cells, so a report without races still tells how far the
  // players got.
  WriteCampaigns(campaigns, header.maxTries, out);
  // The sections below take the first and last of the measured levels, which do not exist without
  // cells.
  if (cells.empty()) {
    out << "No race was played.\n";
    return;
  }
  const std::vector<std::string> configs = Ordered(cells, &Cell::config);
  const std::vector<std::string> players = Ordered(cells, &Cell::player);
  WriteJudgement(cells, configs, players, out);
  WriteWinRates(cells, configs, players, out);
  for (const std::string& player : players)
    WritePlayer(cells, configs, player, out);
  out << "Plots: win_rate.png, coins_per_race.png, player_skill.png. Every race: races.csv.\n";
}

std::string BalanceSummary::Headline(const std::vector<Cell>& cells, const std::vector<Campaign>& campaigns) {
  std::string text;
  if (cells.empty()) return "No race was played.\n";
  // Sorted, so front() and back() span every level measured and the rate covers all of a player's
  // races.
  const std::vector<int> levels = Levels(cells);
  for (const std::string& config : Ordered(cells, &Cell::config)) {
    text += config + ": win rate";
    for (const std::string& player : Ordered(cells, &Cell::player))
      text += fmt::format("  {} {}", player,
                          Percent(WinRate(cells, config, player, levels.front(), levels.back())));
    text += '\n';
  }
  // Adds a line only for campaigns that ended at a level nobody could win.
  for (const Campaign& c : campaigns)
    if (c.stuckAt > 0)
      text += fmt::format("{}: the {} player is stuck at level {}\n", c.config, c.player, c.stuckAt);
  return text;
}

}  // namespace zeno
