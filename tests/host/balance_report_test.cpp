/*
 * Checks the balance report from single race lines up to its finished outputs. JSON race lines
 * become table rows, which go through CSV and back or are summarised into one cell for each
 * configuration, player and level, and those cells feed both the Markdown summary and the win-rate
 * plot. The table, summary and plot tests work in memory on hand-made races, so their expected
 * figures can be worked out by hand. The last test uses real files in a temporary folder to see
 * that unusable options are refused before the report folder is created.
 */
#include "host/balance_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/balance_plots.h"
#include "host/balance_summary.h"
#include "host/balance_table.h"
#include "platform/app/child_processes.h"
#include "platform/storage/storage.h"

namespace zeno {
namespace {

// Builds one race as JSON text. The level inside is always 7, yet the expert's level 8 race must
// land in level 8, so the level handed to FromRaceLine is the one that counts. The first name in
// the order holds a comma and quotes, to put CSV quoting to the test.
std::string RaceLine(int place, double seconds, int coins, int deaths, bool finished = true) {
  return "{\"level\":7,\"kind\":\"generated\",\"place\":" + std::to_string(place) +
         ",\"seconds\":" + std::to_string(seconds) + ",\"coins\":" + std::to_string(coins) +
         ",\"gems\":2,\"powerUps\":{\"Magnet\":1,\"Weapon\":0},\"deaths\":" + std::to_string(deaths) +
         ",\"finished\":" + (finished ? "true" : "false") +
         ",\"order\":[\"Rex, \\\"the\\\" Fast\",\"Player\"]}";
}

// Six races whose figures the summary tests rely on: changing a row changes the expected medians,
// averages and Markdown text. Each parsed line is dereferenced unchecked, so RaceLine must stay
// valid JSON.
BalanceTable SampleTable() {
  BalanceTable table;
  const struct {
    const char* player;
    int level;
    int place;
    double seconds;
    int coins;
    int deaths;
    bool finished;
  } races[] = {
      {"novice", 7, 1, 30, 10, 2, true},
      {"novice", 7, 3, 40, 20, 0, true},
      {"novice", 7, 2, 35, 30, 1, true},
      // Placed first but never crossed the line: no win.
      {"novice", 7, 1, 300, 0, 5, false},
      {"expert", 7, 1, 25, 90, 0, true},
      {"expert", 8, 2, 27, 60, 0, true},
  };
  // Counts on across players and levels, so the rows get runs 0 to 5 and none share a number.
  int run = 0;
  for (const auto& race : races)
    table.Add(*BalanceTable::FromRaceLine(
        "base", race.player, race.level, run++, 11, 0.75f,
        RaceLine(race.place, race.seconds, race.coins, race.deaths, race.finished)));
  return table;
}

// A race line becomes a row of the report's own columns and the line's fields, nested ones by
// dotted names; text that needs quoting survives the CSV both ways.
TEST(BalanceTable, RowsKeepEveryFieldOfTheRaceLineThroughTheCsv) {
  // Kept in a named variable because the row below is a reference into it.
  const BalanceTable table = SampleTable();
  const BalanceTable::Row& row = table.rows().front();
  EXPECT_EQ(row.Text("player"), "novice");
  EXPECT_EQ(row.Text("playerSkill"), "0.750");
  EXPECT_EQ(row.Text("won"), "1");
  EXPECT_EQ(row.Text("powerUps.Magnet"), "1");
  // A list in the race line becomes a single field, its entries joined by a bar.
  EXPECT_EQ(row.Text("order"), "Rex, \"the\" Fast | Player");
  EXPECT_FALSE(BalanceTable::FromRaceLine("base", "novice", 1, 0, 1, 1, "not json"));

  std::stringstream csv;
  table.WriteCsv(csv);
  std::string error;
  const std::optional<BalanceTable> read = BalanceTable::ReadCsv(csv, error);
  ASSERT_TRUE(read) << error;
  // The sizes must match before the loop indexes both tables with the same i.
  ASSERT_EQ(read->rows().size(), table.rows().size());
  for (size_t i = 0; i < table.rows().size(); ++i)
    EXPECT_EQ(read->rows()[i].fields, table.rows()[i].fields) << "row " << i;
}

TEST(BalanceTable, ReadingRefusesWhatItDidNotWrite) {
  // In turn: no header at all, a header without the expected columns, a row with fewer fields than
  // the header, and a quote that is never closed.
  const char* broken[] = {"", "a,b\n1,2\n", "config,player,level\nbase,novice\n",
                          "config,player,level\nbase,\"novice,7\n"};
  for (const char* text : broken) {
    std::istringstream in(text);
    std::string error;
    EXPECT_FALSE(BalanceTable::ReadCsv(in, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// Win rate, medians and per-race figures of each level and player, from the rows as they stand.
TEST(BalanceTable, SummaryOfEachLevelAndPlayer) {
  const std::vector<BalanceTable::Cell> cells = SampleTable().Summarise();
  ASSERT_EQ(cells.size(), 3u);
  const BalanceTable::Cell& novice = cells[0];
  EXPECT_EQ(novice.player, "novice");
  EXPECT_EQ(novice.level, 7);
  EXPECT_EQ(novice.races, 4);
  // Two novice races have place 1, but one was not finished, so one win in four gives 0.25.
  EXPECT_EQ(novice.wins, 1);
  EXPECT_DOUBLE_EQ(novice.winRate, 0.25);
  // The unfinished race still counts here: places 1, 1, 2, 3 have the middle pair 1 and 2, giving
  // 1.5.
  EXPECT_DOUBLE_EQ(novice.medianPlace, 1.5);
  // From 30, 35, 40 and 300 the middle pair gives 37.5; a mean would be 101.25, dragged up by the
  // unfinished race.
  EXPECT_DOUBLE_EQ(novice.medianSeconds, 37.5);
  // Coins 10 + 20 + 30 + 0 over four races give 15; deaths 2 + 0 + 1 + 5 give 2.
  EXPECT_DOUBLE_EQ(novice.coinsPerRace, 15);
  EXPECT_DOUBLE_EQ(novice.gemsPerRace, 2);
  EXPECT_DOUBLE_EQ(novice.deathsPerRace, 2);
  EXPECT_DOUBLE_EQ(novice.playerSkill, 0.75);
  EXPECT_EQ(cells[1].player, "expert");
  EXPECT_EQ(cells[1].level, 7);
  EXPECT_EQ(cells[2].level, 8);
  EXPECT_DOUBLE_EQ(cells[2].winRate, 0);
  EXPECT_DOUBLE_EQ(BalanceTable::Median({3, 1, 2}), 2);
}

// The Markdown shows the figures of the cells it is given, two configurations side by side.
TEST(BalanceSummary, ShowsEachCellAndTheJudgement) {
  BalanceTable table = SampleTable();
  // A single novice win under the second configuration. The expert has no race there, so its side
  // of the comparison must show a dash rather than 0 %.
  table.Add(*BalanceTable::FromRaceLine("compare", "novice", 7, 0, 11, 0.5f, RaceLine(1, 20, 40, 0)));
  BalanceSummary::Header header;
  header.firstLevel = 7;
  header.lastLevel = 8;
  header.configs = {{"base", "the built-in configuration"}, {"compare", "cheaper.json"}};
  std::vector<BalanceSummary::Campaign> campaigns(1);
  // Only the names and helped levels are set; the zeros expected in the campaign's row come from
  // the remaining defaults.
  campaigns[0].config = "base";
  campaigns[0].player = "novice";
  campaigns[0].helpedLevels = {5, 6};
  std::ostringstream out;
  BalanceSummary::Write(header, table.Summarise(), campaigns, out);
  const std::string text = out.str();
  EXPECT_NE(text.find("| 7 | 25 % → 100 % | 100 % → – |"), std::string::npos) << text;
  EXPECT_NE(text.find("| 7 | 4 → 1 | 25 % → 100 % | 1.5 → 1 | 37.5 → 20.0 | 15.0 → 40.0 |"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("| base | novice | 0 | 0 | 5, 6 | level 0 |"), std::string::npos) << text;
  EXPECT_NE(text.find("levels lost by every player: none"), std::string::npos) << text;
}

// Each player's line passes through its values: a novice winning all of level 7 and none of 8.
TEST(BalancePlots, LinesPassThroughTheValues) {
  BalanceTable table;
  table.Add(*BalanceTable::FromRaceLine("base", "novice", 7, 0, 1, 1, RaceLine(1, 30, 10, 0)));
  table.Add(*BalanceTable::FromRaceLine("base", "novice", 8, 0, 1, 1, RaceLine(4, 30, 90, 0)));
  const std::vector<BalanceTable::Cell> cells = table.Summarise();
  const Picture plot = BalancePlots::WinRate(cells);
  ASSERT_EQ(plot.width(), BalancePlots::WIDTH);
  // The 0 to 1 range has to match the one the win-rate plot uses, or the points looked up below
  // would miss the line.
  const BalancePlots::Axes axes = BalancePlots::AxesFor(cells, 0, 1);
  const Picture::Colour novice = BalancePlots::PlayerColour("novice");
  const auto at = [&](float x, float y) { return plot.At(static_cast<int>(x), static_cast<int>(y)); };
  EXPECT_EQ(at(axes.X(7), axes.Y(1)), novice);
  EXPECT_EQ(at(axes.X(8), axes.Y(0)), novice);
  // Halfway between the levels a straight line from 1 to 0 passes through 0.5.
  EXPECT_EQ(at((axes.X(7) + axes.X(8)) / 2, axes.Y(0.5)), novice);
  // Directly below the first point the colour must be absent, which a filled area would fail.
  EXPECT_NE(at(axes.X(7), axes.Y(0.5)), novice);
}

// Every option that cannot be run is named in a sentence before anything is played.
TEST(BalanceReport, ChecksItsOptions) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zeno-balance-check-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(storage::WriteFileAtomic(folder / "not_json.json", "{ nope"));
  ASSERT_TRUE(storage::WriteFileAtomic(folder / "list.json", "[1, 2]"));
  ASSERT_TRUE(storage::WriteFileAtomic(folder / "good.json", "{}"));
  ASSERT_TRUE(storage::WriteFileAtomic(folder / "a_file", "x"));
  BalanceReport::Options good;
  good.folder = folder / "report";
  good.program = ChildProcesses::ThisProgram();
  good.configFile = folder / "good.json";
  // An empty result means the options can be run; a problem comes back as a value.
  EXPECT_FALSE(BalanceReport::Check(good));

  const struct {
    const char* what;
    void (*change)(BalanceReport::Options&, const std::filesystem::path&);
  } cases[] = {
      {"no folder", [](BalanceReport::Options& o, const std::filesystem::path&) { o.folder.clear(); }},
      {"folder is a file",
       [](BalanceReport::Options& o, const std::filesystem::path& f) { o.folder = f / "a_file"; }},
      {"levels backwards",
       [](BalanceReport::Options& o, const std::filesystem::path&) {
         o.firstLevel = 5;
         o.lastLevel = 4;
       }},
      {"level 0", [](BalanceReport::Options& o, const std::filesystem::path&) { o.firstLevel = 0; }},
      {"too many levels", [](BalanceReport::Options& o,
                             const std::filesystem::path&) { o.lastLevel = BalanceReport::MAX_LEVEL + 1; }},
      {"no runs", [](BalanceReport::Options& o, const std::filesystem::path&) { o.runs = 0; }},
      {"no program",
       [](BalanceReport::Options& o, const std::filesystem::path& f) { o.program = f / "nothing"; }},
      {"missing config",
       [](BalanceReport::Options& o, const std::filesystem::path& f) { o.configFile = f / "nothing.json"; }},
      {"config not JSON",
       [](BalanceReport::Options& o, const std::filesystem::path& f) { o.configFile = f / "not_json.json"; }},
      {"config a list",
       [](BalanceReport::Options& o, const std::filesystem::path& f) { o.configFile = f / "list.json"; }},
      {"compare is a folder",
       [](BalanceReport::Options& o, const std::filesystem::path& f) { o.compareFile = f; }},
  };
  for (const auto& bad : cases) {
    // Each case starts from a fresh copy of the good options, so exactly one change is behind each
    // refusal.
    BalanceReport::Options options = good;
    bad.change(options, folder);
    EXPECT_TRUE(BalanceReport::Check(options)) << bad.what;
    std::ostringstream out;
    EXPECT_EQ(BalanceReport::Run(options, out), 1) << bad.what;
  }
  // Neither checking nor the refused runs may have created the report folder.
  EXPECT_FALSE(std::filesystem::exists(good.folder));
  std::ostringstream out;
  EXPECT_EQ(BalanceReport::RunWorker(folder / "not_json.json", out), 1);
  // Valid JSON is not enough for a worker: an empty object is refused as well.
  EXPECT_EQ(BalanceReport::RunWorker(folder / "good.json", out), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zeno
