#!/usr/bin/env bash
# Renders the sound of headless autopilot races through OpenAL's loopback device into a WAV file
# and measures it with sox: peak and RMS level, clipped samples, and the level of every second.
#   scripts/render_race_audio.sh [out.wav] [races] [seed]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/build/race_audio.wav}
races=${2:-1}
seed=${3:-1}
bash "$root/scripts/build.sh" dev >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$root/build/dev/app/zenorally" --headless --autopilot --races "$races" --seed "$seed" \
  --data-dir "$data" --render-audio "$out" | grep '^{' || true
echo "mix: $out"
sox "$out" -n stats 2>&1 | grep -E "Pk lev dB|RMS lev dB|Length s|Flat factor|Pk count"
echo "samples at full scale (clipped): $(sox "$out" -n stats 2>&1 | awk '/Pk lev dB/{p=$4} /Pk count/{c=$3} END{print (p >= -0.01 ? c : 0)}')"
length=$(sox --i -D "$out")
echo "second  rms(dBFS)  peak(dBFS)"
for ((s = 0; s < ${length%.*}; s++)); do
  sox "$out" -n trim "$s" 1 stats 2>&1 | awk -v s="$s" '/RMS lev dB/{r=$4} /Pk lev dB/{p=$4} END{printf "%6d  %9s  %10s\n", s, r, p}'
done
