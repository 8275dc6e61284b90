#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
# With --sanitize, builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
build="$root/build"
args=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-asan"
  args=(-DKAVLIN_SANITIZE=ON -DKAVLIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
"$root/scripts/setup.sh" "$build" "${args[@]}"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
