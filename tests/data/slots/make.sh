#!/usr/bin/env bash
# Makes the fixture slot files of this folder with tools/slot.py; run it again after a change.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
slot="$here/../../../tools/slot.py"
cd "$here"

# A new game named ABC in mode 0.
printf 'savename0 = "A"\nsavename1 = "B"\nsavename2 = "C"\ngamemode = 0\n' | "$slot" encode new_abc.txt

# World 1 completed: its four levels, a few cages and a best time, on the map by its last level.
"$slot" encode world1.txt <<'KEYS'
savename0 = "J"
savename1 = "U"
savename2 = "N"
gamemode = 1
levelcompleted0 = 1
levelcompleted1 = 1
levelcompleted2 = 1
levelcompleted3 = 1
cage00 = 1
cage05 = 1
cage25 = 1
levelTime0 = 5400
levelTime3 = 7321.5
tings = 412
lives = 7
mapx = 176
mapy = 96
mile0 = 2
KEYS

# Every flag of the summary set: 352 points. The flag keys go to 1, except the magician levels
# and the two lasting shop upgrades (2) and the fairy upgrades (4).
"$slot" decode new_abc.txt | sed -E \
    -e 's/^((levelcompleted|token|present|cage|pink|unlock_skin|unlock_gnatrix|unlock_checkpoint|quilbo_item)[0-9]+|gamecompleted) = .*/\1 = 1/' \
    -e 's/^(magician[0-9]+|shop_item[34]) = .*/\1 = 2/' \
    -e 's/^fennoraupgrade = .*/fennoraupgrade = 4/' \
    -e 's/^savename0 = .*/savename0 = "A"/;s/^savename1 = .*/savename1 = "L"/;s/^savename2 = .*/savename2 = "L"/' \
    | "$slot" encode all_flags.txt

# A foreign file: without any levelTime, magicianTime or mamaside key, nor the required "tings",
# and with a key the game does not know.
{ "$slot" decode world1.txt | grep -Ev '^(levelTime[0-9]+|magicianTime[0-9]+|mamaside|tings) = '
  echo 'newerkey = 5'; } | "$slot" encode --only foreign.txt

# A damaged file: the new game cut short in the middle of an entry.
head -c 1001 new_abc.txt > damaged.txt
