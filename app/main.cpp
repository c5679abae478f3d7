#include "launch_options.h"
#include "platform/app/app.h"
#include "platform/time/clock.h"

int main(int argc, char** argv) {
  zeno::ParseResult parsed = zeno::ParseLaunchOptions(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  const zeno::LaunchOptions& options = parsed.options;

  zeno::Engine engine;
  zeno::VirtualClock clock(engine.time().targetFrameRate);
  zeno::App app(engine, clock);
  app.Run(options.frames);
  return 0;
}
