#!/usr/bin/env bash
# Makes the save slot files that walkthroughs start from (walkthrough --save) with tools/slot.py;
# run it again after a change.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
slot="$here/../../../tools/slot.py"
cd "$here"

# A new game that has found the first magician token (which opens the board's first entry) and
# fifty tings.
"$slot" encode one_token.txt <<'KEYS'
savename0 = "O"
savename1 = "N"
savename2 = "E"
gamemode = 0
token0 = 1
tings = 50
KEYS

# A game that has won the chess game: the master key that opens the master door of Toys4_1.
"$slot" encode master_key.txt <<'KEYS'
savename0 = "K"
savename1 = "E"
savename2 = "Y"
gamemode = 0
masterkey = 1
levelcompleted22 = 1
KEYS

# The hub loop's start: the first level completed, which opens the magician's node on the world
# map, and the first magician token, which opens the board's first entry; fifty tings.
"$slot" encode first_level_token.txt <<'KEYS'
savename0 = "H"
savename1 = "U"
savename2 = "B"
gamemode = 0
levelcompleted0 = 1
token0 = 1
tings = 50
KEYS
