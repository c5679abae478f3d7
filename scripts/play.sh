#!/usr/bin/env bash
# Builds the release preset and runs the game: the window where there is a display, the headless
# autopilot race where there is not. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh" release
exec "$root/build/release/app/zenorally" "$@"
