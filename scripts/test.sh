#!/usr/bin/env bash
# Builds the dev preset and runs the whole test suite (unit, scene, flow and rendering tests).
# The rendering tests draw offscreen through Mesa's software renderer; no display is needed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh" dev
cd "$root"
ctest --preset dev -j "$(nproc)" "$@"
