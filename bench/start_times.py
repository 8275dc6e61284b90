#!/usr/bin/env python3
"""Start to the first step: each game build given is run with `--help` (the bare start), headless
for one step and in a window for one step (on the display of the environment: under
`xvfb-run -a -s "-screen 0 1280x1024x24"`, or with SDL_VIDEODRIVER=dummy for no display at
all), and `--floor` (bench_window_floor) opens the platform alone, as the window start does
(once with the sound device opened before the window, once beside it). The runs go in turns,
RUNS times; it prints the median wall time and CPU time (user and system, of all the process's
threads) of each, and its ratio to the (first) build's `--help`.

Usage: bench/start_times.py [--runs N] [--floor BENCH_WINDOW_FLOOR] KAVLIN [KAVLIN...]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def run_once(cmd):
    """(wall ms, CPU ms) of one run; a failed run stops the measuring."""
    # A pause first, so that the display server has done with the run before (it frees a closed
    # window's resources after the process ends, while the next one would be starting).
    time.sleep(0.1)
    start = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = (time.perf_counter() - start) * 1000
    if status != 0:
        raise SystemExit("failed: " + " ".join(cmd))
    return wall, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--floor")
    parser.add_argument("kavlin", nargs="+")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as save:
        cases = []  # (build, label, command)
        for k in args.kavlin:
            cases.append((k, "--help", [k, "--help"]))
            cases.append((k, "headless, 1 step", [k, "--headless", "--save-dir", save, "--steps", "1"]))
            cases.append((k, "window, 1 step", [k, "--save-dir", save, "--steps", "1"]))
        if args.floor:
            cases.append((None, "platform floor", [args.floor]))
            cases.append((None, "floor, sound aside", [args.floor, "--sound-aside"]))
        times = {i: [] for i in range(len(cases))}
        for _ in range(args.runs):
            for i, (_, _, cmd) in enumerate(cases):
                times[i].append(run_once(cmd))
    bare = {}
    for i, (build, label, _) in enumerate(cases):
        wall = statistics.median(t[0] for t in times[i])
        cpu = statistics.median(t[1] for t in times[i])
        if label == "--help":
            bare[build] = (wall, cpu)
        ratio = ""
        ref = bare.get(build or args.kavlin[0])  # the floor against the first build's
        if ref and label != "--help":
            ratio = "  %.2fx / %.2fx --help" % (wall / ref[0], cpu / ref[1])
        print("%-40s %-18s wall %6.1f ms  cpu %6.1f ms%s" % (build or "", label, wall, cpu, ratio))


if __name__ == "__main__":
    main()
