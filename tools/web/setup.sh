#!/usr/bin/env bash
# Sets up everything the web build needs, only what is missing: Debian's emscripten and
# chromium, npm's puppeteer-core (no browser download), and the libraries the game links built
# for WebAssembly from Debian's own source packages. The libraries are kept in a cache folder
# keyed by each package's version, so later runs (and other clones on this machine) only build
# the game. Prints the cache folder's path as its last line.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache_root="${WS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wildscope-web}"
jobs="${JOBS:-3}"
mkdir -p "$cache_root"

log() { echo "web setup: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo "$@"
  else log "cannot run '$*' (not root, no sudo)"; exit 1; fi
}

install_debian_packages() {
  local wanted=(emscripten chromium nodejs dpkg-dev cmake ninja-build make libstb-dev
                libsdl2-dev libbullet-dev librecast-dev nettle-dev vorbis-tools)
  # npm comes with some builds of node; Debian's own package only where it does not.
  command -v npm >/dev/null || wanted+=(npm)
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# npm's puppeteer-core drives the browser test; the browser is Debian's chromium.
install_puppeteer() {
  local dir="$cache_root/node"
  [ -d "$dir/node_modules/puppeteer-core" ] && return
  log "installing puppeteer-core from npm into $dir"
  mkdir -p "$dir"
  (cd "$dir" && [ -f package.json ] || echo '{"name":"wildscope-web-tests","private":true}' > "$dir/package.json")
  (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@21 >&2)
}

# emscripten's own cache in /usr/share is frozen: the build works on a copy of it.
prepare_em_cache() {
  local version
  version="$(dpkg-query -W -f='${Version}' emscripten)"
  EM_CACHE="$cache_root/emcache-$version"
  if [ ! -f "$EM_CACHE/.copied" ]; then
    log "copying emscripten's cache to $EM_CACHE"
    rm -rf "$EM_CACHE"
    cp -a /usr/share/emscripten/cache "$EM_CACHE"
    touch "$EM_CACHE/.copied"
  fi
  export EM_CACHE EM_FROZEN_CACHE=0
  export NODE_PATH=/usr/share/nodejs
}

# The game's own source list, so the machine's apt sources stay as they are.
apt_source_options() {
  local state="$cache_root/apt"
  mkdir -p "$state/lists/partial"
  if [ ! -f "$state/sources.list" ]; then
    {
      echo "deb-src http://deb.debian.org/debian bookworm main"
      echo "deb-src http://deb.debian.org/debian bookworm-updates main"
      echo "deb-src http://deb.debian.org/debian-security bookworm-security main"
    } > "$state/sources.list"
  fi
  APT_OPTS=(-o "Dir::Etc::sourcelist=$state/sources.list" -o "Dir::Etc::sourceparts=-"
            -o "Dir::State::Lists=$state/lists" -o "APT::Sandbox::User=root")
  if [ ! -f "$state/updated" ]; then
    log "reading Debian's source package lists"
    apt-get "${APT_OPTS[@]}" update -qq >&2
    touch "$state/updated"
  fi
}

# Fetches and unpacks a source package at the version of the installed binary package.
fetch_source() {
  local binary="$1" dest="$2"
  local src version
  src="$(dpkg-query -W -f='${source:Package}' "$binary")"
  version="$(dpkg-query -W -f='${source:Version}' "$binary")"
  mkdir -p "$dest"
  log "fetching the source of $src $version"
  (cd "$dest" && apt-get "${APT_OPTS[@]}" source -qq "$src=$version" >&2 ||
     apt-get "${APT_OPTS[@]}" source -qq "$src" >&2)
  find "$dest" -mindepth 1 -maxdepth 1 -type d | head -1
}

# builds one library unless the cache holds it at this version; $1 binary package, $2 builder
build_library() {
  local binary="$1" builder="$2"
  local version stamp work tree
  version="$(dpkg-query -W -f='${source:Version}' "$binary")"
  stamp="$PREFIX/stamps/$binary-$version"
  [ -f "$stamp" ] && return
  work="$cache_root/src/$binary-$version"
  rm -rf "$work"
  apt_source_options
  tree="$(fetch_source "$binary" "$work")"
  log "building $binary $version for WebAssembly"
  (cd "$tree" && "$builder" "$tree") >"$work/build.log" 2>&1 || {
    log "building $binary failed; the log is $work/build.log"; tail -30 "$work/build.log" >&2; exit 1; }
  mkdir -p "$PREFIX/stamps"
  touch "$stamp"
  rm -rf "$work"
}

cmake_flags() {
  echo -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
       -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2 -G Ninja
}

build_sdl2() {
  # SDL's own CMake, static and without threads: emscripten's port list is for an older SDL.
  emcmake cmake -S "$1" -B "$1/wasm" $(cmake_flags) -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  cmake --build "$1/wasm" -j "$jobs"
  cmake --install "$1/wasm"
}

build_bullet() {
  emcmake cmake -S "$1" -B "$1/wasm" $(cmake_flags) -DBUILD_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF -DBULLET2_MULTITHREADING=OFF
  cmake --build "$1/wasm" -j "$jobs"
  cmake --install "$1/wasm"
}

build_recast() {
  emcmake cmake -S "$1" -B "$1/wasm" $(cmake_flags) -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
  cmake --build "$1/wasm" -j "$jobs"
  cmake --install "$1/wasm"
}

build_nettle() {
  # Only the symmetric ciphers and encodings: the game uses DES-CBC and Base64.
  emconfigure ./configure --prefix="$PREFIX" --host=wasm32-unknown-emscripten --disable-shared \
    --enable-static --disable-public-key --disable-assembler --disable-documentation \
    --disable-openssl --disable-fat CFLAGS=-O2
  emmake make -j "$jobs" libnettle.a
  emmake make install-headers
  mkdir -p "$PREFIX/lib"
  cp libnettle.a "$PREFIX/lib/"
}

install_debian_packages
install_puppeteer
prepare_em_cache
# One folder per set of library versions: an upgrade of any of them builds a fresh set.
key="$(for p in libsdl2-dev libbullet-dev librecast-dev nettle-dev emscripten; do
         dpkg-query -W -f='${Package}=${source:Version} ' "$p"; done | sha256sum | cut -c1-12)"
PREFIX="$cache_root/wasm-$key"
mkdir -p "$PREFIX"
build_library libsdl2-dev build_sdl2
build_library libbullet-dev build_bullet
build_library librecast-dev build_recast
build_library nettle-dev build_nettle
echo "$cache_root $PREFIX"
