#!/usr/bin/env python3
"""Plays the roads and the seed sweep and writes their figures into the README.

  road_figures.py [--walkthrough PATH] [--jobs N] [--no-sweep] [--readme PATH]

Plays the story road and each completion list from the checkpoint it names (as CTest plays them,
seed 1), reads the figures each run ends with (`run: N steps, T s, peak memory M MB`), and writes
them as the table between the README's lines `<!-- road figures -->` and `<!-- end road figures
-->`; then runs tools/seed_sweep.py (without searches, --jobs at a time) and writes its table
between `<!-- seed sweep -->` and `<!-- end seed sweep -->`. Times depend on the machine and its
load, and peaks move by a few tenths of a megabyte from run to run; steps do not move. Exits 1
when a road broke or a marker is missing, leaving the README as it was.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORLDS = os.path.join(ROOT, "tests", "walkthroughs", "worlds")

# The roads: what the table calls each, and its list.
ROADS = [
    ("The story road", "StoryRoad.txt"),
    ("The completion road's levels", "CompletionLevels.txt"),
    ("Its extras", "CompletionExtras.txt"),
    ("The true boss rush", "CompletionRush.txt"),
    ("The shop wares", "CompletionShop.txt"),
    ("The last achievements", "CompletionAchievements.txt"),
]

FIGURES = re.compile(r"^run: (\d+) steps, ([0-9.]+) s, peak memory ([0-9.]+) MB$", re.M)


def road_table(tool):
    rows = ["| Road | List | Steps | Time | Peak memory |", "|---|---|---|---|---|"]
    for name, world in ROADS:
        run = subprocess.run([tool, "world", os.path.join(WORLDS, world)],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        found = FIGURES.search(run.stdout)
        if run.returncode != 0 or not found or "broke in segment" in run.stdout:
            sys.stderr.write(run.stdout[-2000:])
            raise SystemExit("road_figures: %s broke" % world)
        steps, seconds, peak = found.groups()
        print("%s: %s steps, %s s, %s MB" % (world, steps, seconds, peak), flush=True)
        rows.append("| %s | `%s` | %s | %s s | %s MB |" % (name, world, "{:,}".format(int(steps)),
                                                          seconds, peak))
    return "\n".join(rows)


def sweep_table(tool, jobs):
    run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "seed_sweep.py"),
                          "--walkthrough", tool, "--jobs", str(jobs)],
                         stdout=subprocess.PIPE, text=True, check=True)
    return "\n".join(line for line in run.stdout.splitlines() if line.startswith("|"))


def replace_block(text, marker, body):
    """`text` with the lines between the marker's two lines replaced by `body`, indented as the
    first marker line is."""
    start = re.search(r"^( *)<!-- %s -->\n" % re.escape(marker), text, re.M)
    end = re.search(r"^ *<!-- end %s -->$" % re.escape(marker), text, re.M)
    if not start or not end or end.start() < start.end():
        raise SystemExit("road_figures: the README has no <!-- %s --> block" % marker)
    lines = "".join(start.group(1) + line + "\n" for line in body.splitlines())
    return text[:start.end()] + lines + text[end.start():]


def main():
    parser = argparse.ArgumentParser(description="Writes the roads' figures into the README.")
    parser.add_argument("--walkthrough", default=os.path.join(ROOT, "build", "walkthrough"))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--no-sweep", action="store_true")
    parser.add_argument("--readme", default=os.path.join(ROOT, "README.md"))
    options = parser.parse_args()
    if not os.access(options.walkthrough, os.X_OK):
        parser.error("no walkthrough tool at %s (build it first)" % options.walkthrough)
    with open(options.readme, encoding="utf-8") as f:
        text = f.read()
    text = replace_block(text, "road figures", road_table(options.walkthrough))
    if not options.no_sweep:
        text = replace_block(text, "seed sweep", sweep_table(options.walkthrough, options.jobs))
    with open(options.readme, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
