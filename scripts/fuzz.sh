#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang 14) and runs each on its corpus for a while.
#   bash scripts/fuzz.sh [SECONDS_EACH] [TARGET...]     (default: 60 seconds each, every target)
# Inputs the fuzzer finds go to build/fuzz/corpus/<target>, never into the repository. A crash
# leaves its input in build/fuzz/crashes/<target>/ and fails the run: fix the reader, then copy the
# input into fuzz/corpus/<target>/ so every test run replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_reader remote_config localization_table content_lists)
bash "$root/scripts/setup.sh" >&2
cd "$root"
# Warnings stay on but do not stop a fuzz run: clang warns where gcc does not, and that is the
# clang preset's concern, not the readers'.
cmake --preset fuzz -DZENO_WERROR=OFF > /dev/null
cmake --build --preset fuzz -j "$(nproc)" >&2
status=0
for target in "${targets[@]}"; do
  found="build/fuzz/corpus/$target"
  crashes="build/fuzz/crashes/$target"
  mkdir -p "$found" "$crashes"
  echo "fuzz: $target for ${seconds}s" >&2
  # Long enough inputs to nest far past the readers' depth limit.
  if ! "build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -dict=fuzz/json.dict -artifact_prefix="$crashes/" -print_final_stats=1 \
      "$found" "fuzz/corpus/$target" 2> "build/fuzz/$target.log"; then
    echo "fuzz: $target FAILED; see build/fuzz/$target.log and $crashes/" >&2
    tail -n 30 "build/fuzz/$target.log" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build/fuzz/$target.log" | sed "s/^/fuzz: $target /" >&2 || true
done
exit $status
