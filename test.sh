#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, with compiler warnings as errors.
# With --sanitize, builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer;
# with --threads, into build-tsan with ThreadSanitizer, for the tests of the programs' parts.
# KAVLIN_JOBS caps the build's and the tests' parallel jobs (default: every processor).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
build="$root/build"
# Both builds keep line tables only (-g1), which still name the file and line of every frame of a
# failure's backtrace, and take much less time to compile than full debug information. Both
# optimise the game and the runtime less than a release (-O1). Under the sanitizers, -O1 (the
# level they are made for) runs the suite several times faster than no optimisation, for
# about the same time to compile, and the sanitizer build keeps its assertions. The tests' own
# sources compile without optimisation in every build (see CMakeLists.txt).
args=(-DKAVLIN_WERROR=ON -DKAVLIN_PCH=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-asan"
  args+=(-DKAVLIN_SANITIZE=ON -DKAVLIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1")
  # Leaks inside the sound libraries the window build loads are theirs, not ours.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
# Pictures are made on threads beside the game's own, ahead of the room that needs them, and
# the thread sanitizer finds what they and the game touch together. It runs each test program in
# four parts, each part's tests in one process, so that a thread one test leaves running meets
# what the next one does; the walkthroughs, which play whole worlds, take many times as long
# under it and more memory than their limits. A signal the test of the quit signals raises is delivered by the sanitizer only
# later, so that test is left out. So are the art surveys, which draw every kind's poses and every
# figure's frames one after another on the game's thread to measure the pictures: under the
# sanitizer they took most of its time, and what they do beside the picture threads (a room's
# entry and its first steps) the room and picture tests run there too.
only=()
if [ "${1:-}" = "--threads" ]; then
  build="$root/build-tsan"
  args+=(-DKAVLIN_SANITIZE_THREADS=ON -DKAVLIN_BENCH=OFF)
  only=(-R '^whole\.')
  export GTEST_FILTER='-QuitSignals.*:HurtPictures.*:FigurePoses.*:FigureJoins.*'
fi
"$root/scripts/setup.sh" "$build" "${args[@]}"
ctest --test-dir "$build" --output-on-failure -j"${KAVLIN_JOBS:-$(nproc)}" "${only[@]}"
