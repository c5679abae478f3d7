#!/usr/bin/env bash
# Builds the browser page with Debian's emscripten into build/web/app/ (zenorally.html, .js, .wasm
# and .data). Installs what is missing (`setup.sh web`) and fetches the physics library's source
# from Debian's source package (nothing else is downloaded). Emscripten builds are heavy: at most
# four jobs unless ZENO_WEB_JOBS says otherwise.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh" web

deps="$root/build/web-deps"
bullet="$deps/bullet"
if [ ! -f "$bullet/src/btBulletDynamicsAll.cpp" ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  if [ -z "$(apt-cache showsrc bullet 2>/dev/null)" ]; then
    # The source index is not enabled on a stock image: enable it for the release in use.
    . /etc/os-release
    echo "build-web: enabling Debian's source index for $VERSION_CODENAME"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
      "$VERSION_CODENAME" /usr/share/keyrings/debian-archive-keyring.gpg |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  rm -rf "$deps/download" "$bullet"
  mkdir -p "$deps/download"
  # The same version as the desktop build's library, so both simulate alike.
  version=$(dpkg-query -W -f='${source:Version}' libbullet-dev)
  (cd "$deps/download" && apt-get source --download-only -qq "bullet=$version")
  mkdir -p "$bullet"
  tar -xf "$deps"/download/bullet_*.orig.tar.* -C "$bullet" --strip-components=1
  rm -rf "$deps/download"
fi

cd "$root"
export NODE_PATH=/usr/share/nodejs
[ -f build/web/build.ninja ] || cmake --preset web >/dev/null
cmake --build --preset web -j "${ZENO_WEB_JOBS:-4}"
ls -l build/web/app/zenorally.{html,js,wasm,data}
