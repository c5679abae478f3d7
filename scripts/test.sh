#!/usr/bin/env bash
# Builds the dev preset and runs the whole test suite (unit, scene, flow and rendering tests).
# The rendering tests draw offscreen through Mesa's software renderer; no display is needed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh" dev
cd "$root"
ctest --preset dev -j "$(nproc)" "$@"
# Under CI the fuzz targets run too, for a short fixed time each (under a minute in all).
if [ "${CI:-}" = "true" ]; then bash "$root/scripts/fuzz.sh" 12; fi
