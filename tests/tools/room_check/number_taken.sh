#!/bin/sh
# room_check over the game's data with a room file under its rooms/ that carries the number of
# the sandbox room Sandbox.room: it reports the clash. From outside rooms/, that file and a copy of
# a table room, its code turned off, are checked as the game plays them with --room-file, and
# pass.
#   number_taken.sh ROOM_CHECK DATA ROOM_FILE WORK
set -e
tool=$1 data=$2 room=$3 work=$4
rm -rf "$work"
mkdir -p "$work/data"
for entry in "$data"/*; do
    [ "$(basename "$entry")" = rooms ] || ln -s "$entry" "$work/data/"
done
# The rooms' folders made anew, each file a link, as the checker walks folders but no links.
cp -rs "$data/rooms" "$work/data/"
cp "$room" "$work/data/rooms/sandbox/"
set +e
"$tool" --data "$work/data" --skeletons "$data/../tests/rooms/skeletons" \
    "$work/data/rooms/sandbox/$(basename "$room")" 2>&1
echo "exit code $?"
"$tool" --data "$work/data" --skeletons "$data/../tests/rooms/skeletons" "$room" 2>&1
echo "exit code $?"
mkdir -p "$work/copy"
sed 's/^room-code yes$/room-code no/' "$data/rooms/jungle/Jungle1_1.room" >"$work/copy/Jungle1_1.room"
grep -q '^room-code no$' "$work/copy/Jungle1_1.room" || echo "the copy's code is still on"
"$tool" --data "$work/data" --skeletons "$data/../tests/rooms/skeletons" "$work/copy/Jungle1_1.room" 2>&1
echo "exit code $?"
