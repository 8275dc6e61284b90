#!/bin/sh
# Remakes tests/art/hurt_poses.tsv, the poses in which the walkthroughs show what hurts the hero or
# holds him up, which the hurt pictures' survey measures: every walkthrough that holds its poses
# to the list (CTest label hurt_poses) is played, each adding what it shows to a new list.
#   scripts/hurt_poses.sh [BUILD]    (BUILD: the build folder, build by default)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
list=tests/art/hurt_poses.tsv
new=$(mktemp)
trap 'rm -f "$new"' EXIT
WALKTHROUGH_POSES_OUT=$new ctest --test-dir "$build" -L hurt_poses -j6 --output-on-failure
cp "$new" "$list"
echo "$list: $(grep -vc '^#' "$list") poses"
