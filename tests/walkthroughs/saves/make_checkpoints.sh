#!/usr/bin/env bash
# Makes the checkpoint slots again after a change of a walkthrough, a map script or the game:
# each list is played from the checkpoint the list before it leaves, so they are made in the
# game's order, the story's worlds and then the completion road's lists. Beside each slot the
# achievements file the run leaves is kept (achievements_<List>.txt), which the next list starts
# with, so that the last one holds every achievement the whole game has earned. Run from the
# repository with the build folder as the argument (default: build).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="${1:-build}/walkthrough"
keep() {
  "$tool" world --slot-out "$here/checkpoint_$1.txt" --achievements-out "$here/achievements_$1.txt" \
    "$here/../worlds/$1.txt" | tail -n 1
}
for world in Jungle Tunevale Mountain Canvasburg Caves Toys Cake; do
  keep "$world"
done
# The story road's last slot, the completed game as the whole run from the start screen leaves it
# on the map after the credits (the final fight's script wins only with the dice of that run).
"$tool" world --slot-out "$here/checkpoint_Final.txt" --achievements-out "$here/achievements_Final.txt" \
  "$here/../worlds/StoryRoad.txt" | tail -n 1
for list in CompletionLevels CompletionExtras CompletionRush CompletionShop CompletionAchievements; do
  keep "$list"
done
