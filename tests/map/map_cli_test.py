#!/usr/bin/env python3
"""The world map from the command line, with the fixture slots: a held arrow in the map sandbox
walks the hero past the node that stands too near, a short walk on the real map ends on the
neighbouring node after the visit's autosave wrote the slot, with autosave off in options.ini
or without a chosen slot the visit leaves the slot as it was, and a damaged slot is kept aside
before the autosave.

usage: map_cli_test.py KAVLIN
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "tests", "data")
SANDBOX = os.path.join(ROOT, "data", "rooms", "sandbox", "MapSandbox.room")
KAVLIN = None

sys.path.insert(0, os.path.join(ROOT, "tools"))
import slot  # noqa: E402


def run(save_dir, *args):
    out = subprocess.run([KAVLIN, "--headless", "--save-dir", save_dir, "--slot", "1", *args],
                         capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stderr
    return out.stdout


def dumped(stdout, kind):
    """(x, y) of every dumped instance of the kind."""
    return [(float(x), float(y)) for x, y in re.findall(kind + r" id=\d+ x=([-0-9.]+) y=([-0-9.]+) ", stdout)]


class MapCliTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        shutil.copy(os.path.join(DATA, "slots", "map_world1.txt"), os.path.join(self.dir, "kavtalv1.txt"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_held_right_in_the_sandbox_passes_the_near_node(self):
        out = run(self.dir, "--room-file", SANDBOX, "--input", os.path.join(DATA, "map_held_right.txt"),
                  "--steps", "120", "--dump", "oMapPlayer")
        # From node 1 at (80, 150), past node 2 (30 pixels on) to node 5.
        self.assertEqual(dumped(out, "oMapPlayer"), [(190, 150)])

    def test_a_walk_on_the_map_ends_on_the_next_node_and_the_slot_is_saved(self):
        out = run(self.dir, "--room", "Map", "--input", os.path.join(DATA, "map_walk.txt"), "--steps", "200",
                  "--dump", "oMapPlayer", "--dump", "oMapMedallion")
        nodes = dumped(out, "oMapMedallion")
        self.assertEqual(len(nodes), 43)
        self.assertEqual(dumped(out, "oMapPlayer"), [nodes[1]], "on node 2, the second placed")
        with open(os.path.join(self.dir, "kavtalv1.txt")) as f:
            saved = dict(slot.decode(f.read()))
        with open(os.path.join(DATA, "slots", "map_world1.txt")) as f:
            before = dict(slot.decode(f.read()))
        # Saved ten steps after entry, on node 1, with the slot's progress.
        self.assertEqual((saved["mapx"], saved["mapy"]), nodes[0])
        for key, value in before.items():
            if key not in ("mapx", "mapy"):
                self.assertEqual(saved[key], value, key)

    def test_with_autosave_off_the_visit_writes_nothing(self):
        shutil.copy(os.path.join(DATA, "slots", "autosave_off.ini"), os.path.join(self.dir, "options.ini"))
        path = os.path.join(self.dir, "kavtalv1.txt")
        with open(path, "rb") as f:
            before = f.read()
        out = run(self.dir, "--room", "Map", "--steps", "60", "--dump", "oMapSaver")
        self.assertIn(" showsave=0 ", out)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), before)

    def test_without_a_slot_the_map_writes_none(self):
        # The player's first slot stays as it was: only a slot chosen (--slot, or the title
        # menu) is ever written.
        path = os.path.join(self.dir, "kavtalv1.txt")
        with open(path, "rb") as f:
            before = f.read()
        out = subprocess.run([KAVLIN, "--headless", "--save-dir", self.dir, "--room", "Map", "--steps", "60",
                              "--dump", "oMapSaver"], capture_output=True, text=True, timeout=120)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertIn(" showsave=0 ", out.stdout)
        self.assertIn("No save slot was chosen in this game; nothing is saved", out.stderr)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertEqual(sorted(n for n in os.listdir(self.dir) if n.startswith("kavtalv")), ["kavtalv1.txt"])
        usage = subprocess.run([KAVLIN, "--help"], capture_output=True, text=True).stdout
        self.assertIn("without\n                          --slot no save slot is chosen, and the game writes none",
                      usage)

    def test_a_damaged_slot_continued_is_kept_aside_before_the_autosave(self):
        with open(os.path.join(DATA, "slots", "damaged.txt"), "rb") as f:
            damaged = f.read()
        path = os.path.join(self.dir, "kavtalv1.txt")
        with open(path, "wb") as f:
            f.write(damaged)
        out = subprocess.run([KAVLIN, "--headless", "--save-dir", self.dir, "--slot", "1", "--room", "Map",
                              "--steps", "60", "--dump", "oMapSaver"], capture_output=True, text=True, timeout=120)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertIn(" showsave=1 ", out.stdout, "the visit autosaved")
        with open(path + ".damaged", "rb") as f:
            self.assertEqual(f.read(), damaged)
        kept = [line for line in out.stderr.splitlines() if "kept as " + path in line]
        self.assertEqual(len(kept), 1, out.stderr)
        self.assertIn(path + " is damaged (", kept[0])
        self.assertIn("kept as " + path + ".damaged before it is written over", kept[0])
        # What stood before the cut was loaded (the name), the rest kept a new game's values.
        self.assertIn("kavtalv1.txt is damaged (", out.stderr)
        self.assertIn("it is loaded as far as it reads", out.stderr)
        with open(path) as f:
            saved = dict(slot.decode(f.read()))
        self.assertEqual((saved["tings"], saved["lives"], saved["savename0"], saved["savename2"]),
                         (0, 10, "A", "C"))


if __name__ == "__main__":
    KAVLIN = sys.argv.pop(1)
    unittest.main()
