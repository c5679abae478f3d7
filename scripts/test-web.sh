#!/usr/bin/env bash
# Checks the browser page: builds it (scripts/build-web.sh), races it headless under node against
# the desktop's golden race, then plays it in the system's headless Chromium (tests/web/page_test.mjs,
# driven by puppeteer-core from the npm registry; no browser is downloaded). Not part of
# scripts/test.sh: the test suite needs no emscripten. Screenshots go to build/web-test/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
page=build/web/app
out=build/web-test
mkdir -p "$out"
if ! bash scripts/build-web.sh >"$out/build.log" 2>&1; then
  tail -40 "$out/build.log"
  echo "FAIL the page did not build (see $out/build.log)"
  exit 1
fi
failed=0

# The same seeded races as the desktop's golden race. The state hashes are left out: the browser's
# C library rounds some trigonometry differently in the last bit, so only the races' outcomes
# (places, times, pickups, finishing order) are compared.
# (The packed assets are read from the working folder.)
race=$(cd "$page" && node --no-experimental-fetch zenorally.js --headless --races 5 --autopilot --seed 1 \
  2>"$root/$out/race.log") || true
if diff <(grep -v '^stateHash' tests/golden/race.txt) <(printf '%s\n' "$race") >"$out/race.diff"; then
  echo "ok   the page's headless races match the desktop's golden race"
else
  echo "FAIL the page's headless races differ from the desktop's golden race (see $out/race.diff)"
  failed=1
fi

cp tests/web/package.json tests/web/page_test.mjs "$out/"
if [ ! -d "$out/node_modules/puppeteer-core" ]; then
  (cd "$out" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi
(cd "$out" && node page_test.mjs "$root/$page" .) || failed=1
exit $failed
