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

# The Jungle bonus rooms' players: the tokens of the board entries they open (two for the second
# room, four for the third) and fifty tings.
"$slot" encode two_tokens.txt <<'KEYS'
savename0 = "T"
savename1 = "W"
savename2 = "O"
gamemode = 0
token0 = 1
token1 = 1
tings = 50
KEYS

"$slot" encode four_tokens.txt <<'KEYS'
savename0 = "F"
savename1 = "O"
savename2 = "U"
gamemode = 0
token0 = 1
token1 = 1
token2 = 1
token3 = 1
tings = 50
KEYS

# The Tunevale bonus rooms' players have cleared the Jungle, which frees the pink ring (pink0),
# and hold the tokens of the entries they open: five, six and eight.
for n in 5 6 8; do
  {
    printf 'savename0 = "T"\nsavename1 = "V"\nsavename2 = "%s"\ngamemode = 0\npink0 = 1\ntings = 50\n' "$n"
    for ((t = 0; t < n; t++)); do printf 'token%d = 1\n' "$t"; done
  } | "$slot" encode "tunevale_${n}_tokens.txt"
done

# The bonus rooms from the Mountain on, each from a game holding its board entry's token cost
# (tokens of the first levels) and the pink helpers freed by then: the ring (room 22) for the
# Mountain rooms, the ring and the spring (room 53) for the Canvasburg and Caves ones, all three
# with the pole (room 85, in the Caves) for the Toys and Cake ones.
tokens() {
    local i
    for ((i = 0; i < $1; i++)); do echo "token$i = 1"; done
}
# costs NAME SUFFIX PINKS COST...: one slot per cost, tokens_COST_SUFFIX.txt, named by the three
# letters of NAME, holding the pink helpers numbered in PINKS.
costs() {
    local name="$1" suffix="$2" pinks="$3" cost p
    shift 3
    for cost in "$@"; do
        {
            printf 'savename0 = "%s"\nsavename1 = "%s"\nsavename2 = "%s"\ngamemode = 0\n' "${name:0:1}" "${name:1:1}" "${name:2:1}"
            for p in $pinks; do echo "pink$p = 1"; done
            tokens "$cost"
        } | "$slot" encode "tokens_${cost}_${suffix}.txt"
    done
}
costs MTN ring "0" 9 10 12
costs CVB spring "0 1" 13 14 16
costs CAV spring "0 1" 17 18 20
costs TOY pole "0 1 2" 21 22 24
costs CKE pole "0 1 2" 25 26 28

# The dark magician's challenge, from a game holding the 34 tokens that open it (level 28 has no
# token, so the tokens of levels 0 to 27 and 29 to 34) and all three pink helpers.
{
    printf 'savename0 = "D"\nsavename1 = "M"\nsavename2 = "C"\ngamemode = 0\npink0 = 1\npink1 = 1\npink2 = 1\n'
    tokens 28
    for i in 29 30 31 32 33 34; do echo "token$i = 1"; done
} | "$slot" encode tokens_34_pole.txt

# The boss rushes, from a completed game: the first from every token but the 40th (its reward),
# which opens the board's entry 22; the true rush from all 40, which open entry 23 too.
for held in 39 40; do
    {
        printf 'savename0 = "R"\nsavename1 = "U"\nsavename2 = "S"\ngamemode = 0\ngamecompleted = 1\n'
        printf 'pink0 = 1\npink1 = 1\npink2 = 1\n'
        tokens 28
        for ((i = 29; i <= held; i++)); do echo "token$i = 1"; done
    } | "$slot" encode "rush_tokens_$held.txt"
done
