#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments are passed to kavlin (try --help).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh" "$root/build"
exec "$root/build/kavlin" "$@"
