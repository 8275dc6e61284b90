#!/usr/bin/env python3
"""The window build as a player runs it, with sound on, on both ways of presenting its frames
(`--present opengl` and `--present software`), side by side in one run: each plays ROOM for
SECONDS in turns, RUNS times, and the script prints the median CPU time per second of play (user
and system, of all the process's threads) and the peak memory (the resident high-water mark),
and the same for a run that leaves the choice to the game. With `--against OLD`, another build
(the point before a change) plays the same runs in the same turns, each way beside the first
build's, and the script gives the first build's CPU over the other's. Then the quit: the game is started in ROOM and sent the
quit signal at moments from 0 to 450 ms after its window showed (after its first step, when the
music thread starts to load the synthesiser and the SoundFont, then the room's track), and the script prints the median and the longest time from the
signal to the process's exit, beside a run with no sound device.

Run it on a display: `xvfb-run -a -s "-screen 0 1280x720x24" bench/window_play.py BUILD/kavlin`
(it finds the window with `xwininfo`, of Debian's x11-utils).
On a machine without a sound card, `--null-sound` gives the game OpenAL's null output, which
mixes every source in real time as a card's output would and plays nothing.

Usage: bench/window_play.py [--seconds S] [--runs N] [--room ROOM] [--null-sound]
                            [--against OLD_KAVLIN] KAVLIN
"""
import argparse
import os
import signal
import statistics
import subprocess
import tempfile
import time


def play(cmd, env):
    """(CPU seconds per second, peak MB) of one run to its end."""
    start = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        raise SystemExit("failed: " + " ".join(cmd))
    return (usage.ru_utime + usage.ru_stime) / wall, usage.ru_maxrss / 1024


def shown():
    """Whether the game's window is on the display (it is shown after its first step)."""
    r = subprocess.run(["xwininfo", "-name", "Kavlin"], capture_output=True, text=True)
    return "IsViewable" in r.stdout


def quit_time(cmd, env, after):
    """Milliseconds from the quit signal, sent `after` seconds after the window showed, to the
    process's exit."""
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    give_up = time.perf_counter() + 30
    while not shown():
        if p.poll() is not None or time.perf_counter() > give_up:
            p.kill()
            raise SystemExit("no window showed: " + " ".join(cmd))
        time.sleep(0.002)
    time.sleep(after)
    sent = time.perf_counter()
    p.send_signal(signal.SIGTERM)
    p.wait()
    return (time.perf_counter() - sent) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--room", default="Jungle1_1")
    parser.add_argument("--null-sound", action="store_true")
    parser.add_argument("--against", metavar="OLD_KAVLIN")
    parser.add_argument("kavlin")
    args = parser.parse_args()
    sound = dict(os.environ)
    if args.null_sound:
        sound["ALSOFT_DRIVERS"] = "null"
    silent = dict(os.environ, ALSOFT_DRIVERS="none")  # no such output: no sound device
    steps = str(round(args.seconds * 60))
    builds = {"": args.kavlin}
    if args.against:
        builds = {"new ": args.kavlin, "old ": args.against}
    with tempfile.TemporaryDirectory() as save:
        base = [args.kavlin, "--save-dir", save, "--room", args.room]
        ways = {"opengl": ["--present", "opengl"], "software": ["--present", "software"],
                "(its choice)": []}
        runs = {(build, way): [] for build in builds for way in ways}
        for _ in range(args.runs):
            for way, present in ways.items():
                for build, kavlin in builds.items():
                    cmd = [kavlin] + base[1:] + present + ["--steps", steps]
                    runs[build, way].append(play(cmd, sound))
        print(f"{args.room}, {args.seconds:g} s of play with sound, median of {args.runs}:")
        print(f"{'presenting':<16} {'CPU s/s':>8} {'peak MB':>8}")
        cpu = {}
        for way in ways:
            for build in builds:
                cpu[build, way] = statistics.median(r[0] for r in runs[build, way])
                peak = statistics.median(r[1] for r in runs[build, way])
                print(f"{build + way:<16} {cpu[build, way]:8.3f} {peak:8.1f}")
        if args.against:
            for way in ways:
                print(f"{way}: new over old {cpu['new ', way] / cpu['old ', way]:.3f}")
        # The window shows after its first step, when the music thread starts to load.
        moments = [0.05 * i for i in range(10)] * args.runs
        for label, env in (("with sound", sound), ("no sound device", silent)):
            times = [quit_time(base, env, t) for t in moments]
            print(f"quit, {label}: median {statistics.median(times):.1f} ms, "
                  f"longest {max(times):.1f} ms ({len(times)} quits, 0 to 450 ms after the window showed)")


if __name__ == "__main__":
    main()
