#!/usr/bin/env bash
# Installs the Debian packages Stratum needs (skipping those already there),
# then configures and builds the game into build/.
#   scripts/setup.sh            packages + build/ (programs, tools, assets; no tests)
#   scripts/setup.sh --deps     packages only
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libenet-dev nlohmann-json3-dev libssl-dev libstb-dev
  libpng-dev
  fonts-unifont libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the sanitized test build is made with clang
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
      echo "Run this as root, or install sudo, to install: ${missing[*]}" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  # Through env, because sudo drops the caller's environment.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ "${1:-}" == "--deps" ]] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATUM_BUILD_TESTS=OFF -DSTRATUM_BUILD_BENCH=OFF
# Everything but the tests: the two programs, the content tools and the assets.
cmake --build build
