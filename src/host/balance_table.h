#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zeno {

// The races of a balance report and what they come to: one row per race (who played it, from which
// save and seed, and every field of the race line the game printed for it), read and written as
// CSV, and the figures by configuration, level and player that the summary and the plots show.
class BalanceTable {
 public:
  // The columns every row starts with, before the race line's own fields.
  static constexpr const char* CONFIG = "config";
  static constexpr const char* PLAYER = "player";
  static constexpr const char* LEVEL = "level";
  static constexpr const char* RUN = "run";
  static constexpr const char* SEED = "seed";
  static constexpr const char* SKILL = "playerSkill";
  static constexpr const char* WON = "won";

  struct Row {
    // Column name and text, in column order.
    std::vector<std::pair<std::string, std::string>> fields;

    const std::string* Find(const std::string& column) const;
    std::string Text(const std::string& column) const;
    double Number(const std::string& column) const;
    void Set(const std::string& column, std::string text);
  };

  // One race's row: who played it and from where, then the race line's fields (nested objects
  // flattened with dots: "powerUps.Magnet", arrays joined with " | "). None when the line is not a
  // JSON object.
  static std::optional<Row> FromRaceLine(const std::string& config, const std::string& player, int level,
                                         int run, std::uint32_t seed, float playerSkill,
                                         const std::string& line);

  void Add(Row row) { rows_.push_back(std::move(row)); }
  const std::vector<Row>& rows() const { return rows_; }
  // Every column any row has, in the order they first appear.
  std::vector<std::string> Columns() const;

  void WriteCsv(std::ostream& out) const;
  // None (and the reason in `error`) when the text is not a CSV table this class writes.
  static std::optional<BalanceTable> ReadCsv(std::istream& in, std::string& error);

  // What the races of one configuration, level and player came to.
  struct Cell {
    std::string config;
    std::string player;
    int level = 0;
    int races = 0;
    int wins = 0;
    double winRate = 0;
    double medianPlace = 0;
    double medianSeconds = 0;
    double coinsPerRace = 0;
    double gemsPerRace = 0;
    double deathsPerRace = 0;
    // The opponents' pace the races started from (the save's playerSkill).
    double playerSkill = 0;
  };
  // Every configuration, level and player that has races, by configuration, level, then player in
  // the order the rows name them.
  std::vector<Cell> Summarise() const;

  static double Median(std::vector<double> values);

 private:
  std::vector<Row> rows_;
};

}  // namespace zeno
