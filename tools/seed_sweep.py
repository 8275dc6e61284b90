#!/usr/bin/env python3
"""Plays every boss fight under many seeds and reports the share of seeds each is won under.

  seed_sweep.py [--walkthrough PATH] [--seeds N] [--jobs N] [--search] [--search-jobs N]
                [--beam N] [--depth N] [--chunk N] [--out DIR] [FIGHT ...]

Each fight of the table below is played from its entry (a new game in its room, or the boss
rush's entry for the rush arenas) under the seeds 1 to N (default 20) by the walkthrough tool:
first by its walkthrough; where the hero dies, on by its retry scripts, one after each death,
each played from the room's next entry as a world list's `retry` lines play them (the lair's
order is the completion road's); and, with --search, where both lose, by the
fight search from the room's entry under that seed (`walkthrough search --fight`), its opening
read as the walkthrough reads it (the space and enter presses before its first move), the script
found replayed by `walkthrough play` before it counts. Searches take minutes each: they run one
at a time, each with --search-jobs processes (default 2), after all the plays, which run --jobs
at a time (default 2). FIGHT names limit the sweep to those fights.

Prints a line per fight and seed as it is played, then a Markdown table: the fight, the seeds won
of N, and how (by the walkthrough, by a retry, by the search), with the seeds lost. Found scripts
are kept in --out (default build/seed-sweep/), named FIGHT_seedS.txt. Exits with 0.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(ROOT, "tests", "walkthroughs")

# The lair's retries as the completion road's last list plays them: the chimera's retry (which
# goes on to the villain) after the first and the sixth death, the villain's after the others.
LAIR = ["retries/Cake4_5_%s_again.txt" % ("chimera" if i in (0, 5) else "villain")
        for i in range(16)]

# The boss fights: the fight's name, the room, the walkthrough (from tests/walkthroughs/), the
# board entry and row of the boss rush that enters it (None for a fight of the levels), and the
# retry scripts played in turn from the room's next entry, one after each death.
FIGHTS = [
    ("Gloomkin (Jungle1_4)", "Jungle1_4", "Jungle1_4.txt", None, []),
    ("Mosquito (Jungle2_3)", "Jungle2_3", "Jungle2_3.txt", None, []),
    ("Mosquito (Jungle4_5)", "Jungle4_5", "Jungle4_5.txt", None, []),
    ("Stone boss (Mountain3_5)", "Mountain3_5", "Mountain3_5.txt", None, []),
    ("Gloomkin (Mountain4_3)", "Mountain4_3", "Mountain4_3.txt", None, []),
    ("Pirates (Canvasburg1_4)", "Canvasburg1_4", "Canvasburg1_4.txt", None, []),
    ("Romama (Canvasburg3_4)", "Canvasburg3_4", "Canvasburg3_4.txt", None, []),
    ("Washing machine (Canvasburg4_4)", "Canvasburg4_4", "Canvasburg4_4.txt", None, []),
    ("Spider master (Caves2_4)", "Caves2_4", "Caves2_4.txt", None, ["retries/Caves2_4_again.txt"]),
    ("Gloomkin (Caves3_5)", "Caves3_5", "Caves3_5.txt", None, ["retries/Caves3_5_again.txt"]),
    ("Kragg (Caves4_4)", "Caves4_4", "Caves4_4.txt", None, []),
    ("Chess (Toys3_3)", "Toys3_3", "Toys3_3.txt", None, []),
    ("Pest (Toys4_3)", "Toys4_3", "Toys4_3.txt", None, []),
    ("Bad cake (Cake2_4)", "Cake2_4", "Cake2_4.txt", None, []),
    ("Chimera and villain (Cake4_5)", "Cake4_5", "Cake4_5.txt", None, LAIR),
    ("Dark Vimbo (Final1)", "Final1", "Final1.txt", None, []),
    ("Villain's final form (Final5)", "Final5", "Final5.txt", None,
     ["retries/Final5_again.txt"] * 8),
    ("Rush: mosquito (BossVimbo)", "BossVimbo", "BossVimbo.txt", "23:0", []),
    ("Rush: tentacle man (BossTentacle)", "BossTentacle", "BossTentacle.txt", "23:2", []),
    ("Rush: red robot (BossRed)", "BossRed", "BossRed.txt", "23:5", []),
    ("Rush: spider master (BossSpider)", "BossSpider", "BossSpider.txt", "23:12", []),
    ("Rush: chess (BossChess)", "BossChess", "BossChess.txt", "23:14", []),
    ("Rush: secret boss (BossSecret)", "BossSecret", "BossSecret.txt", "23:20", []),
]

# The keys of a fight's opening, read before the first move.
OPENING_KEYS = {"space", "enter"}


def run(args):
    """Runs the walkthrough tool; its exit code and output."""
    p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       check=False)
    return p.returncode, p.stdout


def won(code):
    """A run that met every goal (the hero did not die)."""
    return code == 0


def play(tool, fight, seed):
    """The fight played by its walkthrough and, where the hero died, on by its retry scripts:
    how it was won ("walkthrough", or "retry" and the deaths it took), or None."""
    _, room, script, rush, retries = fight
    rush_args = ["--rush", rush] if rush else []
    path = os.path.join(SCRIPTS, script)
    code, out = run([tool, "play", "--seed", str(seed)] + rush_args + [room, path])
    if won(code):
        return "walkthrough"
    if "the hero died" not in out or not retries:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        fight_list = os.path.join(tmp, "fight.list")
        with open(fight_list, "w", encoding="utf-8") as f:
            f.write("%s %s\n" % (room, path))
            f.writelines("  retry %s\n" % os.path.join(SCRIPTS, r) for r in retries)
        code, out = run([tool, "world", "--seed", str(seed), fight_list])
    if won(code):
        return "retry after %d deaths" % out.count(": died after ")
    return None


def opening(script_path, out_path):
    """Writes the walkthrough's opening (its space and enter presses before its first move) to
    `out_path`; False when it has none."""
    lines = []
    with open(script_path, encoding="utf-8") as f:
        for line in f:
            text = line.split("#", 1)[0].split()
            if not text:
                continue
            if len(text) < 3 or text[2] not in OPENING_KEYS:
                break
            lines.append(" ".join(text))
    if not lines:
        return False
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return True


def search(tool, fight, seed, options, out_dir):
    """The fight search from the room's entry under `seed`; True when the script it found wins
    as `walkthrough play` replays it (kept in `out_dir`)."""
    _, room, script, rush, _ = fight
    rush_args = ["--rush", rush] if rush else []
    found = os.path.join(out_dir, "%s_seed%d.txt" % (room, seed))
    with tempfile.TemporaryDirectory() as tmp:
        lead = os.path.join(tmp, "lead.txt")
        lead_args = ["--lead", lead] if opening(os.path.join(SCRIPTS, script), lead) else []
        code, _ = run([tool, "search", "--fight", "--seed", str(seed), "--beam", str(options.beam),
                       "--depth", str(options.depth), "--chunk", str(options.chunk),
                       "--jobs", str(options.search_jobs)] + rush_args + lead_args + [room, found])
    if code != 0:
        return False
    code, _ = run([tool, "play", "--seed", str(seed)] + rush_args + [room, found])
    return won(code)


def main():
    parser = argparse.ArgumentParser(description="Plays every boss fight under many seeds.")
    parser.add_argument("--walkthrough", default=os.path.join(ROOT, "build", "walkthrough"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--search", action="store_true")
    parser.add_argument("--search-jobs", type=int, default=2)
    parser.add_argument("--beam", type=int, default=48)
    parser.add_argument("--depth", type=int, default=320)
    parser.add_argument("--chunk", type=int, default=24)
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "seed-sweep"))
    parser.add_argument("fights", nargs="*")
    options = parser.parse_args()
    if options.seeds < 1 or options.jobs < 1 or options.search_jobs < 1:
        parser.error("--seeds, --jobs and --search-jobs take a count of 1 or more")
    fights = [f for f in FIGHTS if not options.fights or f[1] in options.fights]
    unknown = set(options.fights) - {f[1] for f in FIGHTS}
    if unknown:
        parser.error("no such fight: " + " ".join(sorted(unknown)))
    if not os.access(options.walkthrough, os.X_OK):
        parser.error("no walkthrough tool at %s (build it first)" % options.walkthrough)
    os.makedirs(options.out, exist_ok=True)
    seeds = range(1, options.seeds + 1)

    results = {}  # (room, seed): how it was won, or None
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        futures = {pool.submit(play, options.walkthrough, f, s): (f, s)
                   for f in fights for s in seeds}
        for future in concurrent.futures.as_completed(futures):
            f, s = futures[future]
            results[(f[1], s)] = future.result()
            print("%s seed %d: %s" % (f[1], s, results[(f[1], s)] or "lost"), flush=True)
    if options.search:
        for f in fights:
            for s in seeds:
                if results[(f[1], s)] is None and search(options.walkthrough, f, s, options,
                                                         options.out):
                    results[(f[1], s)] = "search"
                    print("%s seed %d: won by the search" % (f[1], s), flush=True)

    # The search's column only where the searches ran.
    print("\n| Fight | Seeds won of %d | by the walkthrough | by its retries |%s seeds lost |"
          % (options.seeds, " by the search |" if options.search else ""))
    print("|---|---|---|---|%s---|" % ("---|" if options.search else ""))
    for f in fights:
        how = [results[(f[1], s)] for s in seeds]
        lost = [str(s) for s in seeds if results[(f[1], s)] is None]
        print("| %s | %d | %d | %d |%s %s |" % (
            f[0], sum(h is not None for h in how), how.count("walkthrough"),
            sum(1 for h in how if h and h.startswith("retry")),
            " %d |" % how.count("search") if options.search else "", " ".join(lost) or "-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
