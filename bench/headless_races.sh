#!/usr/bin/env bash
# Whole-process benchmark: plays seeded autopilot races headless from a fresh save, start-up
# included, and prints the game time, the wall time and their ratio, and the processor time the
# process used with its ratio. The difference between the two is mostly the saves waiting on the
# disk (each is flushed to it before the game goes on). A second line splits the wall time into the
# races themselves, the screens and reloads after them, and the rest. Pin it for stable numbers:
#   taskset -c 2 bash bench/headless_races.sh [races] [seed]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe="$root/build/release/app/zenorally"
races=${1:-10}
seed=${2:-1}
[ -x "$exe" ] || bash "$root/scripts/build.sh" release
data=$(mktemp -d)
lines="$data.lines"
trap 'rm -rf "$data" "$lines"' EXIT
TIMEFORMAT='%U %S'
start=$(date +%s.%N)
cpu=$( { time "$exe" --headless --data-dir "$data" --races "$races" --autopilot --seed "$seed" --race-timings > "$lines" 2>/dev/null; } 2>&1 )
end=$(date +%s.%N)
python3 - "$start" "$end" "$lines" $cpu <<'PY'
import json, sys
start, end = float(sys.argv[1]), float(sys.argv[2])
races = [json.loads(l) for l in open(sys.argv[3]) if l.startswith("{")]
cpu = float(sys.argv[4]) + float(sys.argv[5])
game = sum(r["seconds"] for r in races)
wall = end - start
done = sum(1 for r in races if r["finished"])
timings = [l.split() for l in open(sys.argv[3]) if l.startswith("raceTimings ")]
racing = sum(float(t[1]) for t in timings)
after = sum(float(t[2]) for t in timings)
print(f"races {len(races)} finished {done} game {game:.1f} s wall {wall:.3f} s ratio {game / wall:.0f}x"
      f" cpu {cpu:.3f} s ratio {game / cpu:.0f}x")
print(f"  of the wall: in races {racing:.3f} s ratio {game / max(racing, 1e-9):.0f}x,"
      f" screens and reloads after them {after:.3f} s, start-up and the rest {wall - racing - after:.3f} s")
PY
