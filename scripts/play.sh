#!/usr/bin/env bash
# Builds the release preset and runs the game: the window where there is a display, the headless
# autopilot race where there is not. Extra arguments go to the game. Build output goes to standard
# error, so standard output is the game's own (JSON lines of a headless run).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh" release >&2
exec "$root/build/release/app/zenorally" "$@"
