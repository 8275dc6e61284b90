#!/bin/sh
# Checks of room_tiled, the converter between room files and maps of the Tiled editor.
#   room_tiled_test.sh round-trip TOOL ROOMS_DIR WORK_DIR
#     every room file under ROOMS_DIR, to a map and back, must come back byte for byte;
#   room_tiled_test.sh edits TOOL FIXTURE_DIR WORK_DIR
#     Edited.tmx, Small.room's map as the editor saved it after an object was moved and a tile
#     changed, must give Edited.room; and maps the editor could not have made sensible must be
#     refused with their reason, leaving the room file as it was.
set -u
mode=$1 tool=$2 dir=$3 work=$4
mkdir -p "$work" || exit 1
failed=0

if [ "$mode" = round-trip ]; then
    count=0
    for room in $(find "$dir" -name '*.room' | sort); do
        count=$((count + 1))
        rm -f "$work/back.room"
        "$tool" to-map "$room" "$work/room.tmx" 2>"$work/warnings" && [ ! -s "$work/warnings" ] &&
            "$tool" from-map "$work/room.tmx" "$work/back.room" && cmp -s "$room" "$work/back.room" ||
            { echo "$room does not come back as it was"; cat "$work/warnings"; failed=1; }
    done
    echo "$count room files"
    exit $failed
fi

"$tool" from-map "$dir/Edited.tmx" "$work/Edited.room" && cmp "$dir/Edited.room" "$work/Edited.room" ||
    { echo "Edited.tmx does not give Edited.room"; failed=1; }

# Each case: an edit of Edited.tmx (a sed script) and what the refusal must say.
while IFS='|' read -r edit reason; do
    sed -e "$edit" "$dir/Edited.tmx" > "$work/bad.tmx"
    echo kept > "$work/bad.room"
    "$tool" from-map "$work/bad.tmx" "$work/bad.room" 2>"$work/error"
    code=$?
    if [ $code -ne 1 ] || ! grep -q -- "$reason" "$work/error" || [ "$(cat "$work/bad.room")" != kept ]; then
        echo "edit '$edit': exit $code, wanted a refusal saying '$reason', got:"; cat "$work/error"; failed=1
    fi
done <<'CASES'
s/^0,0,0,0,3,2,2/0,0,0,0,2147483651,2,2/|column 5, row 2: a flipped or turned tile
s/^0,0,0,0,3,2,2/0,0,0,0,40,2,2/|column 5, row 2: tile 40 is not one of the terrain tile set
s/^0,0,0,0,3,2,2,0,0,0,/0,0,0,0,3,2,2,0,0,/|29 tiles for 10 by 3
s/encoding="csv"/encoding="base64"/|tile layer Collision: its data is not CSV
s/infinite="0"/infinite="1"/|the map is infinite
s#</map>##|<map> is not closed
s/name="room" type="int" value="901"/name="room" type="int" value="x"/|the map property room
s/    next = 8/    next = /|does not give a room file
s/type="oPlayer" x="48"/type="oPlayer" x="1e9"/|does not give a room file
CASES
exit $failed
