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

# The sounds, icons, baked navigation and the rest of the generated content come from the
# desktop's generators and game.
bash "$root/tools/deps.sh"
if [ ! -f "$native/build.ninja" ]; then
  (cd "$root" && cmake --preset release >/dev/null)
fi
cmake --build "$native" -j "$jobs" --target generated_assets wildscope
# Each ground's navigation baked once here, shipped with the content, loaded on the phone.
python3 "$root/tools/web/bake_grounds.py" "$native/bin/wildscope" "$root/assets"

# Configured every time: a new set of libraries (a package upgrade) lives in a folder of its own.
emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWS_WEB_PREFIX="$prefix" -DWS_NATIVE_BUILD="$native" >/dev/null
cmake --build "$web" -j "$jobs"
