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
  // Stop after this many frames (0: until the game quits).
  std::int64_t frames = 0;
  // Replaces the embedded remote configuration.
  std::string configFile;
  // Print every game state change as "state <Name>".
  bool stateLog = false;
  // Print the level the next race plays as one JSON object, then quit.
  bool dumpTrack = false;
  // Headless: play this many races (0: stop at the main menu; -1: not asked).
  int races = -1;
  // Drive the player with the autopilot, headless or in the window.
  bool autopilot = false;
  // Headless races: after each result line, the running hash of every pawn's state at every step.
  bool stateHash = false;
  bool raceTimings = false;
  // Simulated adverts: "watched", "skipped" or "failed" (empty: the environment's choice).
  std::string advert;
  // Headless races: accept every advert offered after a race.
  bool takeAdverts = false;
  // "novice", "casual" or "expert" (the plain autopilot, the default).
  std::string autopilotSkill = "expert";
  // Window: write a PNG of the last frame (frames then advance on fixed-step timing).
  std::string screenshot;
  // Headless: render the game's sound through a loopback device and write the mix to this WAV file.
  std::string renderAudio;
  // Write every sound group's clips as WAV files into this folder, then quit.
  std::string writeSounds;
  // Headless: draw the level the next race plays, from above, to this PNG file, then quit.
  std::string trackMap;
  // With trackMap: first play (with the expert autopilot) until the next race is of this level.
  int level = 0;
  // Headless: write a balance report into this folder, then quit.
  std::string balanceReport;
  // With balanceReport: the levels measured, the races of each level per player, a configuration
  // measured beside the first, and the worker processes at once (0: one per core).
  int firstLevel = 1;
  int lastLevel = 20;
  int runs = 10;
  std::string compareFile;
  int jobs = 0;
  // Internal: a balance report's worker plays the job in this file.
  std::string balanceWorker;
  // Presses on the menus between races, by widget name (see MenuScript); in the window and with
  // --frames, its first block runs at the first main menu.
  std::string shopScript;
  int width = 540;
  int height = 1170;
  // Window, development builds: pictures of this many levels in a row, into the data folder.
  int levelScreenshots = 0;
  // Touches and keys replayed from this JSON file, by frame or game time, as a player's would come.
  std::string inputScript;
};

struct ParseResult {
  LaunchOptions options;
  // Set when the program should stop at once with this status (help, version, bad option).
  std::optional<int> exitCode;
};

ParseResult ParseLaunchOptions(int argc, const char* const* argv);

}  // namespace zeno
