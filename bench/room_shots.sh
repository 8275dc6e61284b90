#!/usr/bin/env bash
# Headless screenshots of every room file of data/rooms at steps 20 and 120, for checking that a
# change to the renderer leaves every picture as it was: shoot with the old build and with the
# new, then compare the two folders byte for byte.
#
# Usage: bench/room_shots.sh KAVLIN OUT_DIR        shoot (six rooms at a time)
#        bench/room_shots.sh --compare DIR_A DIR_B  list the pictures that differ; fails if any
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--compare" ]; then
  a="$2" b="$3"
  count=$(find "$a" -name '*.png' | wc -l)
  [ "$count" -gt 0 ] || { echo "no pictures in $a"; exit 1; }
  different=0
  for shot in "$a"/*.png; do
    name=$(basename "$shot")
    if ! cmp -s "$shot" "$b/$name"; then
      echo "differs: $name"
      different=$((different + 1))
    fi
  done
  echo "$count pictures compared, $different differ"
  [ "$different" -eq 0 ]
  exit
fi

kavlin="$(realpath "$1")" out="$2"
mkdir -p "$out/save"
out="$(realpath "$out")"
cd "$root"
find data/rooms -name '*.room' | sort | xargs -P 6 -I{} sh -c '
  name=$(echo "$1" | sed "s|^data/rooms/||; s|/|_|g; s|\.room$||")
  "$0" --headless --room-file "$1" --steps 120 --save-dir "$2/save/$name" \
       --screenshot 20:"$2/$name-20.png" --screenshot 120:"$2/$name-120.png" >"$2/save/$name.log" 2>&1 ||
    echo "failed: $1 (see $2/save/$name.log)"' "$kavlin" {} "$out"
echo "$(find "$out" -maxdepth 1 -name '*.png' | wc -l) pictures in $out"
