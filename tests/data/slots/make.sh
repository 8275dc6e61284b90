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
levelTime3 = 7321
tings = 412
lives = 7
mapx = 110
mapy = 285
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

# World 1's game cut short inside the key "mapy" (its letters in the file's hexadecimal digits):
# every entry before it, tings and mapx among them, still reads.
head -c "$(( $(grep -bo 6D617079 world1.txt | cut -d: -f1) + 4 ))" world1.txt > world1_cut_in_mapy.txt

# The world map's fixtures (all stand on the layout's place of the hero: mapx = mapy = 0).
# World 1 completed: level 0 with all six cages, its token and its gift; level 1 with all six
# cages only; level 2 with five; best times on levels 0 to 2; the first ride completed with its
# token.
"$slot" encode map_world1.txt <<'KEYS'
savename0 = "M"
savename1 = "A"
savename2 = "P"
levelcompleted0 = 1
levelcompleted1 = 1
levelcompleted2 = 1
levelcompleted3 = 1
token0 = 1
present0 = 1
cage00 = 1
cage01 = 1
cage02 = 1
cage03 = 1
cage04 = 1
cage05 = 1
cage10 = 1
cage11 = 1
cage12 = 1
cage13 = 1
cage14 = 1
cage15 = 1
cage20 = 1
cage21 = 1
cage22 = 1
cage23 = 1
cage24 = 1
levelTime0 = 3930
levelTime1 = 7261
levelTime2 = 600
levelcompleted30 = 1
token30 = 1
KEYS

# The same with the ride completed but its token not taken.
"$slot" decode map_world1.txt | sed -e 's/^token30 = .*/token30 = 0/' | "$slot" encode map_ride_no_token.txt

# Milestones pending: the forest medallion (its four gifts), the music medallion left pending by
# an earlier visit, and all 21 regular magician levels done.
{ "$slot" decode map_world1.txt | grep -Ev '^(present[0-3]|mile1|magician([0-9]|1[0-9]|20)) = '
  printf 'present%d = 1\n' 0 1 2 3
  echo 'mile1 = 1'
  for i in $(seq 0 20); do echo "magician$i = 2"; done; } | "$slot" encode map_milestones.txt

# An options file with autosave off.
printf '[options]\nautosave="0"\n' > autosave_off.ini

# The villain's event: due on the next visit of the map (chaosevent 1), seen (2: the dark map),
# and the game completed (no binoculars, no gift).
"$slot" decode map_world1.txt | sed -e 's/^chaosevent = .*/chaosevent = 1/' | "$slot" encode map_chaos1.txt
"$slot" decode map_world1.txt | sed -e 's/^chaosevent = .*/chaosevent = 2/' | "$slot" encode map_chaos2.txt
"$slot" decode map_world1.txt | sed -e 's/^chaosevent = .*/chaosevent = 3/;s/^gamecompleted = .*/gamecompleted = 1/' \
    | "$slot" encode map_completed.txt

# The end of the game on the map, for the world sheet: every flag set and every milestone
# announced already, the hero on the last bonus level's node.
"$slot" decode all_flags.txt | sed -E -e 's/^(mile[0-9]+) = .*/\1 = 2/' -e 's/^chaosevent = .*/chaosevent = 3/' \
    -e 's/^mapx = .*/mapx = 595/' -e 's/^mapy = .*/mapy = 299/' | "$slot" encode map_end.txt

# The shop's run: a CLASSIC game with 500 tings.
printf 'savename0 = "S"\nsavename1 = "H"\nsavename2 = "P"\ngamemode = 1\ntings = 500\n' | "$slot" encode shop_500.txt

# The casino's run: 100 tings for the lever's fee.
printf 'savename0 = "C"\nsavename1 = "A"\nsavename2 = "S"\ngamemode = 1\ntings = 100\n' | "$slot" encode casino_100.txt
