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

# The Mountain and Canvasburg bonus rooms, each from a game holding its board entry's token cost
# (tokens of the first levels) and the pink helpers freed by then: the ring (room 22) for the
# Mountain rooms, the ring and the spring (room 53) for the Canvasburg ones.
tokens() {
    local i
    for ((i = 0; i < $1; i++)); do echo "token$i = 1"; done
}
for cost in 9 10 12; do
    { printf 'savename0 = "M"\nsavename1 = "T"\nsavename2 = "N"\ngamemode = 0\npink0 = 1\n'; tokens "$cost"; } |
        "$slot" encode "tokens_${cost}_ring.txt"
done
for cost in 13 14 16; do
    { printf 'savename0 = "C"\nsavename1 = "V"\nsavename2 = "B"\ngamemode = 0\npink0 = 1\npink1 = 1\n'; tokens "$cost"; } |
        "$slot" encode "tokens_${cost}_spring.txt"
done
