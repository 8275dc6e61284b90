#!/bin/sh
# contact_sheets over the game's data with data/art/figures.tsv naming a sheet that is no sprite:
# it stops naming the table's line, with exit code 2, and draws nothing.
#   sheet_not_a_sprite.sh CONTACT_SHEETS DATA WORK
set -e
tool=$1 data=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data/art"
for entry in "$data"/*; do
    [ "$(basename "$entry")" = art ] || ln -s "$entry" "$work/data/"
done
for entry in "$data"/art/*; do
    ln -s "$entry" "$work/data/art/"
done
rm "$work/data/art/figures.tsv"
sed 's/^262	moth	/9999	moth	/' "$data/art/figures.tsv" >"$work/data/art/figures.tsv"
set +e
"$tool" --data "$work/data" "$work/out" 2>&1
echo "exit code $?"
