#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each: first over its kept regression inputs
# (tests/fuzz/TARGET/), then fuzzing from its seeds for a bounded number of runs. Fails when any
# target finds anything; what it found is left in build-fuzz/findings/.
#
# Usage: scripts/fuzz.sh [--runs N | --time SECONDS] [TARGET...]
#   --runs N        runs per target (default 20000, 2000 for save_slot and room_file, 5000 for
#                   table_file, with a fixed seed, as CI runs it)
#   --time SECONDS  fuzz each target for that long instead, from a random seed
#   TARGET          room_file ini map_text achievements input_script table_file animation_file
#                   glyph_file score_file save_slot (default: all)
# The corpus each target grows is kept in build-fuzz/corpus/TARGET/, so later runs go on from it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
jobs="${KAVLIN_JOBS:-$(nproc)}"

limit=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2" -seed=1); shift 2 ;;
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    *) break ;;
  esac
done

# Seeds of each target, from data/ and the test data.
declare -A seeds=(
  [room_file]="data/rooms/sandbox/*.room data/rooms/frontend/Startup.room data/rooms/ending/Blank.room"
  [ini]="fuzz/seeds/ini/*"
  [map_text]="fuzz/seeds/map_text/*"
  [achievements]="fuzz/seeds/map_text/achievements.txt"
  [input_script]="tests/data/*.txt fuzz/seeds/input_script/*"
  [table_file]="data/*.tsv data/game/*.tsv data/art/*.tsv"
  [animation_file]="data/animations/spacedasher.anim data/animations/redrobot_trumpet_notes.anim"
  [glyph_file]=""
  [score_file]="data/scores/*.score"
  [save_slot]="tests/data/slots/*.txt"
)
# Fonts live as long as the game, so each run of glyph_file keeps one more, and each run of
# table_file keeps the sprites, sounds, looks and kinds it read until the next replaces them:
# libFuzzer would take that for a leak and scan the heap after nearly every run.
declare -A extra=([glyph_file]="-detect_leaks=0" [table_file]="-detect_leaks=0")
# A run of save_slot or room_file plays rooms of the game, a hundred times the work of a reader's
# run; one of table_file builds the kinds and the sprites' art from what it read, some ten times.
declare -A default_runs=([save_slot]=2000 [room_file]=2000 [table_file]=5000)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(room_file ini map_text achievements input_script table_file
                                     animation_file glyph_file score_file save_slot)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DKAVLIN_FUZZ=ON -DKAVLIN_BENCH=OFF -DKAVLIN_PCH=ON \
  -DKAVLIN_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The readers' own log lines are hidden (-close_fd_mask); the sanitizers' reports still show.
common=(-timeout=10 -rss_limit_mb=2048 -close_fd_mask=3)
for t in "${targets[@]}"; do
  [ -v "seeds[$t]" ] || { echo "fuzz.sh: no target $t" >&2; exit 2; }
done

# Runs one target: its kept regression inputs, then the bounded fuzzing. Prints the target's
# summary; fails when the target found anything.
run_target() {
  local t="$1" corpus="$build/corpus/$1" findings="$build/findings/$1" log="$build/findings/$1.log"
  local ok=1 regressions runs
  mkdir -p "$corpus" "$findings"
  (cd "$root" && for f in ${seeds[$t]}; do cp "$f" "$corpus/"; done)
  if [ "$t" = glyph_file ]; then
    { cat "$root/data/fonts/glyphs_5x7.txt"; printf '%%%%\n'; cat "$root/data/fonts/glyph_sprites.txt"; } \
      > "$corpus/data_fonts.txt"
  fi
  echo "== fuzz_$t"
  regressions=("$root/tests/fuzz/$t"/*)
  if [ -e "${regressions[0]}" ]; then
    "$build/fuzz_$t" "${common[@]}" "${regressions[@]}" >"$log" 2>&1 || ok=0
  else
    : >"$log"
  fi
  runs=("${limit[@]}")
  [ ${#runs[@]} -eq 0 ] && runs=(-runs="${default_runs[$t]:-20000}" -seed=1)
  if [ $ok -eq 1 ]; then
    "$build/fuzz_$t" "${runs[@]}" "${common[@]}" ${extra[$t]:-} -artifact_prefix="$findings/" "$corpus" \
      >>"$log" 2>&1 || ok=0
  fi
  if [ $ok -eq 1 ]; then
    grep -E "^(Done|INFO: fuzzed for)" "$log" | tail -1
  else
    grep -E "ERROR|SUMMARY|^==|runtime error" "$log" | head -5
    echo "   fuzz_$t found a fault: $log; inputs in $findings/"
    return 1
  fi
}

# save_slot and room_file play rooms and take longer than all the other readers together: they
# start first and run beside them (started in their places in the list they would wait for the
# readers), and the summaries are printed in the targets' order once all have finished.
plays() { [ "$1" = save_slot ] || [ "$1" = room_file ]; }
mkdir -p "$build/findings"
failed=()
pids=()
for t in "${targets[@]}"; do
  if plays "$t"; then
    run_target "$t" >"$build/findings/$t.summary" 2>&1 &
    pids+=("$t:$!")
  fi
done
for t in "${targets[@]}"; do
  plays "$t" || run_target "$t" >"$build/findings/$t.summary" 2>&1 || failed+=("$t")
done
for p in "${pids[@]}"; do
  wait "${p#*:}" || failed+=("${p%%:*}")
done
for t in "${targets[@]}"; do
  cat "$build/findings/$t.summary"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: faults found by: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: nothing found"
