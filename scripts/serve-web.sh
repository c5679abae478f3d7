#!/usr/bin/env bash
# Builds the browser page and serves it on this machine's network, so a phone on the same network
# can open it: http://<this machine's address>:PORT/zenorally.html (default port 8080).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=${1:-8080}
bash "$root/scripts/build-web.sh" | tail -1
echo "Serving the game on port $port. Open one of these on a phone on the same network:"
for address in $(hostname -I 2>/dev/null || true); do
  case $address in *:*) continue ;; esac
  echo "  http://$address:$port/zenorally.html"
done
echo "  http://localhost:$port/zenorally.html (on this machine)"
echo "Press Ctrl+C to stop."
cd "$root/build/web/app"
exec python3 -m http.server "$port" --bind 0.0.0.0
