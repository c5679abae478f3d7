#include <chrono>

#include "game_launcher.h"
#include "launch_options.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/storage/storage.h"

namespace {

// Seeds the shared generator: the --seed option, else the clock so launches differ.
void SeedRandom(const zeno::LaunchOptions& options) {
  auto seed = options.seed.value_or(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 std::chrono::system_clock::now().time_since_epoch().count()));
  zeno::Random::InitState(seed);
}

}  // namespace

int main(int argc, char** argv) {
  zeno::ParseResult parsed = zeno::ParseLaunchOptions(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  const zeno::LaunchOptions& options = parsed.options;

  if (!options.dataDir.empty()) zeno::storage::SetDataFolder(options.dataDir);
  zeno::log::SetLogFile(zeno::storage::DataPath("log.txt"));
  SeedRandom(options);

  return zeno::RunGame(options);
}
