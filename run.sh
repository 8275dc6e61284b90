#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments are passed to kavlin (try --help).
# The game is built as a release of its own in build-play/, apart from the test build in build/
# (which ./test.sh makes less optimised, with its own flags): only the game and its icons (which
# `cmake --install build-play` installs), at full speed.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
KAVLIN_TARGETS="kavlin game_icons" "$root/scripts/setup.sh" "$root/build-play" -DCMAKE_BUILD_TYPE=Release -DKAVLIN_BENCH=OFF
exec "$root/build-play/kavlin" "$@"
