#!/usr/bin/env bash
# Soak: plays N seeded autopilot races headless in one process from one save (a fresh install),
# sampling the game's memory every 50 races, and prints the samples and a summary: races finished,
# peak memory, growth from the first sample to the last.
#   bash bench/soak.sh [N] [seed]        (default 1000 races, seed 1)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe="$root/build/release/app/zenorally"
races=${1:-1000}
seed=${2:-1}
every=50
[ -x "$exe" ] || bash "$root/scripts/build.sh" release >&2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkfifo "$data/lines"

kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status" 2>/dev/null || true; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

start=$(date +%s)
"$exe" --headless --data-dir "$data/save" --races "$races" --autopilot --seed "$seed" \
  > "$data/lines" 2> "$data/stderr" &
pid=$!
played=0
finished=0
first=""
last=""
peak=0
while IFS= read -r line; do
  [[ $line == "{"* ]] || continue
  played=$((played + 1))
  [[ $line == *'"finished":true'* ]] && finished=$((finished + 1))
  if ((played % every == 0)); then
    rss=$(kb VmRSS)
    hwm=$(kb VmHWM)
    [ -n "$rss" ] || continue
    [ -z "$first" ] && first=$rss
    last=$rss
    ((hwm > peak)) && peak=$hwm
    printf 'races %5d  finished %5d  rss %7s MB  peak %7s MB  %5d s\n' "$played" "$finished" \
      "$(mb "$rss")" "$(mb "$hwm")" "$(($(date +%s) - start))"
  fi
done < "$data/lines"
status=0
wait "$pid" || status=$?
errors=$(grep -c '\[error\]' "$data/stderr" || true)
growth=$(( ${last:-0} - ${first:-0} ))
printf 'soak: %d races, %d finished, exit status %d, %s errors logged\n' "$played" "$finished" "$status" "$errors"
printf 'soak: peak %s MB, growth %s MB from race %d to race %d, %d s\n' "$(mb "$peak")" "$(mb "$growth")" \
  "$every" "$(((played / every) * every))" "$(($(date +%s) - start))"
[ "$status" -eq 0 ] && [ "$played" -eq "$races" ]
