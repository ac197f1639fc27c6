#!/usr/bin/env bash
# The Debian packages that building the game needs, installed when missing.
#   tools/deps.sh            the game's build
#   tools/deps.sh --tests    and the tests, benchmarks and real-window tests
#   tools/deps.sh --package  and making the Debian package; with --check nothing is installed:
#                            what is missing is listed and the script fails
set -euo pipefail
game=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  libbullet-dev librecast-dev libopenal-dev libsndfile1-dev nettle-dev
  nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev libspdlog-dev
  fonts-dejavu-core help2man
)
tests=(libgtest-dev libgmock-dev libbenchmark-dev xvfb libxtst-dev)
package=(dpkg-dev lintian)
packages=("${game[@]}")
check=false
for arg in "$@"; do
  case "$arg" in
    --tests) packages+=("${tests[@]}") ;;
    --package) packages+=("${package[@]}") ;;
    --check) check=true ;;
    *) echo "deps: unknown option $arg (expected --tests, --package or --check)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if $check; then
  echo "deps: these packages are missing; install them and run again:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "deps: cannot install packages (not root, no sudo). Install these and run again:" >&2
  echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
