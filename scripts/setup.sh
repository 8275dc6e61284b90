#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian machine (only what is missing),
# then configures and builds into the given build folder.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments...]
# KAVLIN_JOBS caps the parallel build jobs (default: every processor); KAVLIN_TARGETS, when set,
# names the targets to build (default: all).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"; shift

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libpng-dev libsdl2-dev libopenal-dev libasound2-dev fonts-dejavu-core xvfb xauth
          python3 clang clang-format libfuzzer-14-dev libfluidsynth-dev timgm6mb-soundfont)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j"${KAVLIN_JOBS:-$(nproc)}" ${KAVLIN_TARGETS:+--target $KAVLIN_TARGETS}
