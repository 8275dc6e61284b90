#!/usr/bin/env python3
"""Cost of whole world runs: each world list of tests/walkthroughs/worlds/ (or those given) played
by `walkthrough world` from a new game in one process, as the road tests play them, REPEAT
times. Prints for each list the steps the run took, the median of its wall and CPU times, its
steps a second (by the median wall time) and the median and highest peak memory of the process
(its largest resident size).

Usage: bench/world_run.py [--repeat N] WALKTHROUGH [LIST...]

The boss rush lists start from the completed games their road tests start from.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAVES = {"Rush": "rush_tokens_39.txt", "TrueRush": "rush_tokens_40.txt"}


def run_once(tool, listing):
    """One run: (steps, wall seconds, CPU seconds, peak kilobytes), or None when it broke."""
    with tempfile.TemporaryFile(mode="w+") as out:
        start = time.monotonic()
        name = os.path.splitext(os.path.basename(listing))[0]
        save = ["--save", os.path.join(ROOT, "tests", "walkthroughs", "saves", SAVES[name])] if name in SAVES else []
        child = subprocess.Popen([tool, "world", *save, listing], stdout=out, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(child.pid, 0)  # this child's own times and peak
        wall = time.monotonic() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        text = out.read()
    if child.returncode != 0:
        sys.stderr.write(f"{listing}: the run broke\n{text}")
        return None
    steps = sum(int(n) for n in re.findall(r" after (\d+) steps", text))
    return steps, wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description="Times whole world runs of the walkthrough tool.")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("walkthrough")
    parser.add_argument("lists", nargs="*")
    args = parser.parse_args()
    folder = os.path.join(ROOT, "tests", "walkthroughs", "worlds")
    lists = args.lists or sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".txt"))
    print(f"{'list':<12} {'steps':>7} {'wall_s':>8} {'cpu_s':>8} {'steps_per_s':>11} {'peak_mb':>8} {'peak_max_mb':>11}")
    ok = True
    for listing in lists:
        runs = [run_once(args.walkthrough, listing) for _ in range(args.repeat)]
        if any(r is None for r in runs):
            ok = False
            continue
        peaks = [r[3] / 1024 for r in runs]
        wall = statistics.median(r[1] for r in runs)
        cpu = statistics.median(r[2] for r in runs)
        steps = runs[0][0]
        name = os.path.splitext(os.path.basename(listing))[0]
        print(f"{name:<12} {steps:>7} {wall:>8.2f} {cpu:>8.2f} {steps / wall:>11.0f} "
              f"{statistics.median(peaks):>8.1f} {max(peaks):>11.1f}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
