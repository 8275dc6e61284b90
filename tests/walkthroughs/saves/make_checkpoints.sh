#!/usr/bin/env bash
# Makes the checkpoint slots again after a change of a walkthrough, a map script or the game:
# each world's list is played from the checkpoint the list before it leaves, so they are made
# in the story's order. Run from the repository with the build folder as the argument
# (default: build).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="${1:-build}/walkthrough"
for world in Jungle Tunevale Mountain Canvasburg Caves Toys Cake; do
  "$tool" world --slot-out "$here/checkpoint_$world.txt" "$here/../worlds/$world.txt" | tail -n 1
done
# The completion road's levels start from the completed game the story road leaves.
"$tool" world --slot-out "$here/checkpoint_CompletionLevels.txt" "$here/../worlds/CompletionLevels.txt" | tail -n 1
# The extras start from the levels' slot and end on the map by the shop, where the game autosaves.
"$tool" world --slot-out "$here/checkpoint_CompletionExtras.txt" "$here/../worlds/CompletionExtras.txt" | tail -n 1
# The true boss rush starts from the extras' slot and ends on the map at the magician's board.
"$tool" world --slot-out "$here/checkpoint_CompletionRush.txt" "$here/../worlds/CompletionRush.txt" | tail -n 1
