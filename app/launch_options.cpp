#include "launch_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace zeno {

ParseResult ParseLaunchOptions(int argc, const char* const* argv) {
  ParseResult result;
  LaunchOptions& o = result.options;
  CLI::App cli{"Zeno Rally: an arcade racing game down a pipe of a track.", "zenorally"};
  cli.set_version_flag("--version", std::string(ZENO_VERSION));
  cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU");
  cli.add_option("--data-dir", o.dataDir, "Folder for the save files and logs");
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--config", o.configFile, "Remote configuration file replacing the built-in one");
  cli.add_flag("--state-log", o.stateLog, "Print every game state change as a line 'state <Name>'");
  cli.add_flag("--dump-track", o.dumpTrack,
               "Print the level the next race plays as one JSON object and quit");
  cli.add_option("--races", o.races,
                 "Play this many races headless, one JSON line each (0: stop at the main menu)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--autopilot", o.autopilot, "Drive the player with the autopilot");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (use with --frames)");
  cli.add_option("--render-audio", o.renderAudio,
                 "Headless: render the sound through a loopback device and write the mix to this WAV file");
  cli.add_option("--write-sounds", o.writeSounds,
                 "Write every sound group's clips as WAV files into this folder");
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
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
