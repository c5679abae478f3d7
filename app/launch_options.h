#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeno {

// What the command line asked for. Parsed once at start-up.
struct LaunchOptions {
  bool headless = false;
  std::string dataDir;
  std::optional<std::uint32_t> seed;
  std::int64_t frames = 0;  // 0 = until the game quits
  std::string configFile;   // replaces the embedded remote configuration
  bool stateLog = false;
  bool dumpTrack = false;
  int races = -1;          // headless: play this many races (0 = stop at the main menu)
  bool autopilot = false;  // drive the player with the autopilot    // print the level the next race plays as
                           // JSON, then quit    // print every game state change as "state <Name>"
};

struct ParseResult {
  LaunchOptions options;
  // Set when the program should stop at once with this status (help, version, bad option).
  std::optional<int> exitCode;
};

ParseResult ParseLaunchOptions(int argc, const char* const* argv);

}  // namespace zeno
