#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "racers/autopilot_skill.h"

namespace zeno {

// What a configuration does to the game, measured rather than guessed: every simulated player
// (novice, casual, expert) plays its own way through the levels from a fresh install, replaying a
// lost level as a person would, and the save it has on reaching each level is kept; then each plays
// `runs` seeded races of every level asked for from its own save. The races are spread over worker
// processes of this program, each with its own data folder, and the report folder gets:
//   races.csv        one row per race: who, which level, run and seed, then the race line's fields
//   summary.md       win rate, median place and race time, coins, gems and deaths per race, by level
//                    and player (and side by side with a second configuration)
//   win_rate.png, coins_per_race.png, player_skill.png   the same by level, per player
//   saves/<config>/<player>/level-NN/   the save each level's races started from
class BalanceReport {
 public:
  static constexpr int MAX_LEVEL = 1000;
  static constexpr int MAX_RUNS = 1000;
  static constexpr int MAX_JOBS = 64;
  // A level lost this many times in a row on the way is then won for the player by the expert, so
  // the later levels can still be measured; the summary names such levels.
  static constexpr int MAX_TRIES = 12;

  class Options {
   public:
    std::filesystem::path folder;
    // The program that plays the races (this one).
    std::filesystem::path program;
    // The configuration measured; empty: the built-in one.
    std::filesystem::path configFile;
    // A second configuration measured beside it; empty: none.
    std::filesystem::path compareFile;
    int firstLevel = 1;
    int lastLevel = 20;
    int runs = 10;
    // Worker processes at once; 0: one per core.
    int jobs = 0;
    std::uint32_t seed = 1;
  };

  // What is wrong with the options (folders and files included), in a sentence; none when they
  // can be run.
  static std::optional<std::string> Check(const Options& options);
  // Writes the report, telling progress and the summary's headline to `out`. 0 when every race
  // was played and every file written; 1 (logged) otherwise, with whatever could be written.
  static int Run(const Options& options, std::ostream& out);

  // The worker's side: plays the job in `jobFile` (written by Run) and prints one JSON line per
  // race. 0 when the job was played whole.
  static int RunWorker(const std::filesystem::path& jobFile, std::ostream& out);

  // The seed of run `run` of `level`: the same for every player and configuration, so they are
  // compared on the same draws.
  static std::uint32_t RunSeed(std::uint32_t seed, int level, int run);
};

}  // namespace zeno
