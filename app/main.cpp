/*
 * Parses the command line, then runs the game unless parsing stopped it.
 */
#include "game_launcher.h"
#include "launch_options.h"

int main(int argc, char** argv) {
  zeno::ParseResult parsed = zeno::ParseLaunchOptions(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  return zeno::RunGame(parsed.options);
}
