#pragma once

#include "launch_options.h"

namespace zeno {

// Boots the game on the host for the chosen mode (window or headless) from the loading scene, as a
// player's launch does, and runs it. Returns the process exit status.
int RunGame(const LaunchOptions& options);

}  // namespace zeno
