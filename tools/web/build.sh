#!/usr/bin/env bash
# `make web`: sets up what the browser build needs (tools/web/setup.sh, cached), generates the
# game's content with the desktop build, builds the game for WebAssembly and writes the site to
# build-web/site/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="${JOBS:-3}"
native="${WS_NATIVE_BUILD:-$root/build}"
web="${WS_WEB_BUILD:-$root/build-web}"

read -r cache prefix < <(JOBS="$jobs" bash "$root/tools/web/setup.sh" | tail -1)
export EM_CACHE="$cache/emcache-$(dpkg-query -W -f='${Version}' emscripten)" EM_FROZEN_CACHE=0
export NODE_PATH=/usr/share/nodejs

# The sounds, icons and the rest of the generated content come from the desktop's generators.
bash "$root/tools/deps.sh"
if [ ! -f "$native/build.ninja" ]; then
  (cd "$root" && cmake --preset release >/dev/null)
fi
cmake --build "$native" -j "$jobs" --target generated_assets

if [ ! -f "$web/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DWS_WEB_PREFIX="$prefix" -DWS_NATIVE_BUILD="$native" >/dev/null
fi
cmake --build "$web" -j "$jobs"
