#pragma once

#include "launch_options.h"

namespace zeno {

// Sets up the platform for the chosen mode (window or headless), loads the game from the loading
// scene exactly as a player's launch does, and runs it. Returns the process exit status.
int RunGame(const LaunchOptions& options);

}  // namespace zeno
