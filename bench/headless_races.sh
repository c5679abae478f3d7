#!/usr/bin/env bash
# Whole-process benchmark: plays seeded autopilot races headless from a fresh save, start-up
# included, and prints the game time, the wall time and their ratio. Pin it for stable numbers:
#   taskset -c 2 bash bench/headless_races.sh [races] [seed]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe="$root/build/release/app/zenorally"
races=${1:-10}
seed=${2:-1}
[ -x "$exe" ] || bash "$root/scripts/build.sh" release
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
lines=$("$exe" --headless --data-dir "$data" --races "$races" --autopilot --seed "$seed" 2>/dev/null)
end=$(date +%s.%N)
python3 - "$start" "$end" <<PY
import json, sys
start, end = float(sys.argv[1]), float(sys.argv[2])
races = [json.loads(l) for l in """$lines""".splitlines() if l.startswith("{")]
game = sum(r["seconds"] for r in races)
wall = end - start
done = sum(1 for r in races if r["finished"])
print(f"races {len(races)} finished {done} game {game:.1f} s wall {wall:.3f} s ratio {game / wall:.0f}x")
PY
