#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt. Idempotent: when every package is
# already present it does nothing and touches no package index. Lines "GROUP: package" are
# installed only when GROUP is asked for (`setup.sh web` adds the browser build's).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
group=${1:-}
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt" |
  awk -v group="$group" '/^[a-z]+:/ { if ($1 == group ":") print $2; next } { print $1 }')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another package install may hold the package manager's lock: wait for it (up to ten minutes)
# instead of failing at once. apt waits for the dpkg lock itself; the lists lock of an update is
# retried here.
lock_wait=600
apt_get() {
  local deadline=$((SECONDS + lock_wait)) output
  while :; do
    if output=$("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>&1); then
      [ -n "$output" ] && printf '%s\n' "$output"
      return 0
    fi
    if [[ $output != *"Could not get lock"* && $output != *"Unable to lock"* ]] || ((SECONDS >= deadline)); then
      printf '%s\n' "$output" >&2
      return 1
    fi
    echo "setup: waiting for another package install to finish" >&2
    sleep 5
  done
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
