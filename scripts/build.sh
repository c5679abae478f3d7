#!/usr/bin/env bash
# Installs what is missing, configures the given preset (default: dev) and builds it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-dev}
bash "$root/scripts/setup.sh"
cd "$root"
extra=()
[ "${CI:-}" = "true" ] && extra+=(-DZENO_WERROR=ON)
if [ ! -f "build/$preset/build.ninja" ] || [ ${#extra[@]} -gt 0 ]; then
  cmake --preset "$preset" "${extra[@]}" >/dev/null
fi
cmake --build --preset "$preset" -j "$(nproc)"
