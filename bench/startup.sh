#!/usr/bin/env bash
# Start-up to the main menu, headless: the whole process from launch until it stands at the main
# menu and quits, on the save its first run made. Prints the median and the fastest of the runs.
#   taskset -c 2 bash bench/startup.sh [runs] [executable]     (default 30 runs, the release build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-30}
exe=${2:-"$root/build/release/app/zenorally"}
[ -x "$exe" ] || bash "$root/scripts/build.sh" release >&2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$exe" --headless --data-dir "$data" > /dev/null 2>&1
times=()
for ((i = 0; i < runs; i++)); do
  begin=$(date +%s%N)
  "$exe" --headless --data-dir "$data" > /dev/null 2>&1
  times+=($((($(date +%s%N) - begin) / 1000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
  printf "start-up to main menu (headless): median %.1f ms, fastest %.1f ms, %d runs\n", t[int((NR + 1) / 2)] / 1000, t[1] / 1000, NR }'
