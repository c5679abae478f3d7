/*
 * Turns the command line into launch options, or into an exit status when the program should stop
 * at once. Options are bound by reference to the fields of the result, so parsing fills them in
 * place and an option not given leaves its default, which later code reads as "not asked".
 * Validators check the raw text, and needs and excludes rules turn away combinations that do not
 * go together. The autopilot skill and the level range pass through local strings and are stored
 * only once parsing has succeeded.
 */
#include "launch_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace zeno {
namespace {

constexpr std::int64_t MAX_RACES = 1'000'000;
// Bounds the level options and the count of level screenshots. The map drawing computes 4 * level
// + 10 races from it, at most 40,010, far within an int.
constexpr std::int64_t MAX_LEVEL = 10'000;
// Over a week of frames at 120 a second.
constexpr std::int64_t MAX_FRAMES = 100'000'000;

// A whole number from `min` to `max`, with a message that says so (the library's own names the
// range of a double).
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  // The lambda captures its bounds and text by value because CLI11 keeps the validator and calls
  // it during parsing, after this function has returned.
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, value);
        // The whole text must be used up: "12x" stops at the x, "1.5" at the point, and empty text
        // or a number too big for 64 bits sets the error.
        if (error != std::errc() || last != end || value < min || value > max)
          return "\"" + text + "\" is not a whole number from " + range;
        return {};
      },
      "INT " + range);
}

// "A-B" or "A": the first and last level, whole numbers from 1 to MAX_LEVEL, the first no later.
std::optional<std::pair<int, int>> LevelRange(const std::string& text) {
  // Parses one side of the range. The bounds are tested on the 64-bit value, so the cast to int
  // cannot lose anything.
  const auto number = [](std::string_view part) -> std::optional<int> {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    if (value < 1 || value > MAX_LEVEL) return std::nullopt;
    return static_cast<int>(value);
  };
  const std::string_view all(text);
  const size_t dash = all.find('-');
  // Without a dash, npos makes substr take the whole text, so "5" gives 5 to 5. "3-7" splits into
  // 3 and 7; "-5" has an empty first part and is refused.
  const std::optional<int> first = number(all.substr(0, dash));
  // Only the first dash splits, so in "3-7-9" the second part is "7-9", which fails as trailing
  // text.
  const std::optional<int> last = dash == std::string_view::npos ? first : number(all.substr(dash + 1));
  if (!first || !last || *last < *first) return std::nullopt;
  return std::make_pair(*first, *last);
}

// An empty path in the options means that the option was not given, so an empty argument is
// refused here rather than silently ignored later.
const CLI::Validator NOT_EMPTY(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : std::string(); },
    "PATH");

}  // namespace

// On failure exitCode is set and the options may be only partly filled, so the caller must test
// exitCode before using them.
ParseResult ParseLaunchOptions(int argc, const char* const* argv) {
  ParseResult result;
  LaunchOptions& o = result.options;
  CLI::App cli{"Zeno Rally: an arcade racing game down a pipe of a track.", "zenorally"};
  cli.set_version_flag("--version", std::string(ZENO_VERSION));
  CLI::Option* headless = cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU");
  cli.add_option("--data-dir", o.dataDir, "Folder for the save files and logs")->check(NOT_EMPTY);
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--config", o.configFile, "Remote configuration file replacing the built-in one")
      ->check(NOT_EMPTY);
  cli.add_flag("--state-log", o.stateLog, "Print every game state change as a line 'state <Name>'");
  cli.add_flag("--dump-track", o.dumpTrack,
               "Print the level the next race plays as one JSON object and quit");
  // The field starts at -1, which the range refuses, so a typed 0 stays distinct from no --races
  // at all.
  CLI::Option* races =
      cli.add_option("--races", o.races,
                     "Play this many races headless, one JSON line each (0: stop at the main menu)")
          ->check(WholeNumber(0, MAX_RACES));
  cli.add_flag("--state-hash", o.stateHash,
               "With --races: after each race line, print 'stateHash <steps> <hash>' of every pawn's state")
      ->needs(races);
  cli.add_flag("--race-timings", o.raceTimings,
               "With --races: after each race line, print 'raceTimings <race s> <after s>' (wall clock)")
      ->needs(races);
  cli.add_option("--advert", o.advert, "What simulated adverts do: watched, skipped or failed")
      ->check(CLI::IsMember({"watched", "skipped", "failed"}));
  cli.add_flag("--take-adverts", o.takeAdverts, "With --races: accept every advert offered after a race")
      ->needs(races);
  // Stays empty for a bare --autopilot, since the value is optional. It must outlive the parse
  // call, which writes to it.
  std::string skill;
  CLI::Option* autopilot =
      cli.add_option(
             "--autopilot", skill,
             "Drive the player with the autopilot, playing as a novice, casual or expert (the default)")
          ->expected(0, 1)
          ->check(CLI::IsMember({"novice", "casual", "expert"}));
  // A headless run draws nothing to take a picture of.
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (use with --frames)")
      ->check(NOT_EMPTY)
      ->excludes(headless);
  cli.add_option("--render-audio", o.renderAudio,
                 "Headless: render the sound through a loopback device and write the mix to this WAV file");
  cli.add_option("--write-sounds", o.writeSounds,
                 "Write every sound group's clips as WAV files into this folder");
  // The needs rule looks at what was typed: --headless must be given even where the launcher would
  // fall back to headless for lack of a display.
  cli.add_option("--track-map", o.trackMap,
                 "Headless: draw the next race's level from above to this PNG file")
      ->check(NOT_EMPTY)
      ->needs(headless);
  // CLI11 looks up an option named by a string at once, so --track-map has to be added before
  // this.
  cli.add_option("--level", o.level, "With --track-map: play on until the next race is of this level")
      ->check(WholeNumber(1, MAX_LEVEL))
      ->needs("--track-map");
  // An exclusion holds both ways, so the order on the command line does not matter, while needs
  // binds only this option: --headless alone remains valid.
  CLI::Option* report =
      cli.add_option("--balance-report", o.balanceReport,
                     "Headless: play seeded races of every level for the novice, casual and expert players "
                     "and write a CSV of them, a Markdown summary and plots into this folder")
          ->check(NOT_EMPTY)
          ->needs(headless)
          ->excludes(races)
          ->excludes(autopilot)
          ->excludes("--track-map")
          ->excludes("--data-dir")
          ->excludes("--dump-track");
  // Read twice: the validator refuses a bad range with a message, then the same function splits
  // the text after parsing.
  std::string levels;
  cli.add_option("--levels", levels, "With --balance-report: the levels measured, A-B or A (default 1-20)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            return LevelRange(text) ? std::string()
                                    : "\"" + text + "\" is not a level or range of levels A-B from 1 to " +
                                          std::to_string(MAX_LEVEL);
          },
          "A-B"))
      ->needs(report);
  cli.add_option("--runs", o.runs, "With --balance-report: races of each level per player (default 10)")
      ->check(WholeNumber(1, 1000))
      ->needs(report);
  cli.add_option("--compare", o.compareFile,
                 "With --balance-report: a second configuration file, measured and shown beside the first")
      ->check(NOT_EMPTY)
      ->needs(report);
  // The default of 0, one per core, is below the accepted range, so it is chosen by leaving the
  // option out.
  cli.add_option("--jobs", o.jobs, "With --balance-report: races played at once (default: one per core)")
      ->check(WholeNumber(1, 64))
      ->needs(report);
  // The report starts copies of the program with this to play its races; not for people.
  cli.add_option("--balance-worker", o.balanceWorker)->group("")->needs(headless)->excludes(report);
  cli.add_option("--shop-script", o.shopScript,
                 "Press the menus' widgets by name between races, from this file (blocks split by 'race')")
      ->check(CLI::ExistingFile);
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--level-screenshots", o.levelScreenshots,
                 "Development builds: take pictures of this many levels in a row, each named after its "
                 "level, into the data folder's screenshots folder, then quit")
      ->check(WholeNumber(1, MAX_LEVEL))
      ->excludes(headless);
  cli.add_option("--input-script", o.inputScript,
                 "Replay touches and keys from this JSON file: {\"events\": [{\"frame\": 10, \"type\": "
                 "\"key_down\", \"key\": \"Escape\"}, ...]}")
      ->check(CLI::ExistingFile);
  // Races end by themselves, after as many frames as they take.
  cli.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(WholeNumber(0, MAX_FRAMES))
      ->excludes(races)
      ->excludes(report);
  report->excludes("--render-audio");
  try {
    cli.parse(argc, argv);
    // The count tells whether the option was there, as the skill text is empty both without it and
    // for a bare --autopilot. "--autopilot casual" sets the flag and replaces the default expert.
    o.autopilot = autopilot->count() > 0;
    if (!skill.empty()) o.autopilotSkill = skill;
    // Empty text keeps the default levels 1 to 20; "3-7" sets firstLevel to 3 and lastLevel to 7.
    if (const auto range = LevelRange(levels); !levels.empty() && range)
      std::tie(o.firstLevel, o.lastLevel) = *range;
  } catch (const CLI::CallForHelp& e) {
    // Help and version arrive as exceptions derived from ParseError, so they must be caught before
    // it. Here exit prints the text and returns 0, where a bad option ends with 2.
    result.exitCode = cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    result.exitCode = cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "zenorally: %s\nRun 'zenorally --help' for the options.\n", e.what());
    result.exitCode = 2;
  }
  return result;
}

}  // namespace zeno
