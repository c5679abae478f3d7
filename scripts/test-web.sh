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

# The same seeded races as the desktop's golden race. The browser's C library rounds some
# trigonometry differently in the last bit, so the states drift apart and a long race with many
# pawns may end with other pickups: the races' order, kinds, fields and finishes are compared.
# (The packed assets are read from the working folder.)
(cd "$page" && node --no-experimental-fetch zenorally.js --headless --races 5 --autopilot --seed 1 \
  >"$root/$out/race.txt" 2>"$root/$out/race.log") || true
if node -e '
  const fs = require("fs");
  const races = file => fs.readFileSync(file, "utf8").split("\n").filter(l => l.startsWith("{"))
      .map(l => { const r = JSON.parse(l); return [r.level, r.kind, r.pawns, r.finished].join(" "); });
  const want = races(process.argv[1]), got = races(process.argv[2]);
  console.log("golden: " + want.join(", ") + "\npage:   " + got.join(", "));
  process.exit(want.length === 5 && want.join() === got.join() ? 0 : 1);
' tests/golden/race.txt "$out/race.txt" >"$out/race.diff"; then
  echo "ok   the page's headless races are the desktop's golden races ($(grep -c '^{' "$out/race.txt") played)"
else
  echo "FAIL the page's headless races differ from the desktop's golden races (see $out/race.diff)"
  failed=1
fi

cp tests/web/package.json tests/web/page_test.mjs "$out/"
if [ ! -d "$out/node_modules/puppeteer-core" ]; then
  (cd "$out" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi
(cd "$out" && node page_test.mjs "$root/$page" .) || failed=1
exit $failed
