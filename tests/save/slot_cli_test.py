#!/usr/bin/env python3
"""The save folder seen from outside: tools/slot.py on the game's own files, and runs of the
executable with --slot in the save sandbox.

usage: slot_cli_test.py KAVLIN
"""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SLOT_PY = os.path.join(ROOT, "tools", "slot.py")
ROOM = os.path.join(ROOT, "data", "rooms", "sandbox", "SaveSandbox.room")
FIXTURES = os.path.join(ROOT, "tests", "data", "slots")
KAVLIN = None

sys.path.insert(0, os.path.join(ROOT, "tools"))
import slot  # noqa: E402


def slot_py(*args, stdin=""):
    return subprocess.run([sys.executable, SLOT_PY, *args], input=stdin, capture_output=True, text=True)


def decoded(path):
    """The file's entries as decoded by the tool's command line: a list of (key, text)."""
    out = slot_py("decode", path)
    assert out.returncode == 0, out.stderr
    return [tuple(line.split(" = ", 1)) for line in out.stdout.splitlines()]


def run_game(save_dir, *extra):
    return subprocess.run([KAVLIN, "--headless", "--room-file", ROOM, "--save-dir", save_dir, *extra],
                          capture_output=True, text=True, timeout=120)


class SlotToolTest(unittest.TestCase):
    def test_encode_fills_the_table_and_only_writes_exactly_the_given_keys(self):
        with tempfile.TemporaryDirectory() as d:
            full, only = os.path.join(d, "full.txt"), os.path.join(d, "only.txt")
            lines = 'savename0 = "Q"\ntings = 12.5\nextra = "x"\n'
            self.assertEqual(slot_py("encode", full, stdin=lines).returncode, 0)
            self.assertEqual(slot_py("encode", "--only", only, stdin=lines).returncode, 0)
            entries = decoded(full)
            self.assertEqual([k for k, _ in entries], [k for k, _ in slot.slot_table()] + ["extra"])
            self.assertIn(("savename0", '"Q"'), entries)
            self.assertIn(("tings", "12.5"), entries)
            self.assertIn(("lives", "10"), entries)
            self.assertIn(("shop_item22", "1"), entries)
            self.assertEqual(decoded(only), [("savename0", '"Q"'), ("tings", "12.5"), ("extra", '"x"')])

    def test_infinities_and_not_a_number_are_printed_and_read_back(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "x.txt")
            lines = "healthmax = inf\nlives = -inf\nskin = nan\ntings = 1e300\n"
            self.assertEqual(slot_py("encode", "--only", path, stdin=lines).returncode, 0)
            entries = decoded(path)
            self.assertEqual(entries[:3], [("healthmax", "inf"), ("lives", "-inf"), ("skin", "nan")])
            self.assertEqual(float(entries[3][1]), 1e300)
            again = os.path.join(d, "again.txt")
            shown = "".join("%s = %s\n" % e for e in entries)
            self.assertEqual(slot_py("encode", "--only", again, stdin=shown).returncode, 0)
            with open(path) as f, open(again) as g:
                self.assertEqual(f.read(), g.read())

    def test_a_damaged_file_shows_the_entries_the_game_reads_and_where_it_stops(self):
        whole = decoded(os.path.join(FIXTURES, "world1.txt"))
        with open(os.path.join(FIXTURES, "world1.txt")) as f:
            text = f.read()
        mapy = [k for k, _ in whole].index("mapy")
        bad_digit = text.index("6D617079") + 3  # inside the key "mapy"
        cases = [
            ("world1_cut_in_mapy.txt", None, "entry %d of 468: the text ends inside a key" % (mapy + 1), mapy),
            ("not_hex.txt", text[:bad_digit] + "G" + text[bad_digit + 1:],
             "character %d is not a hexadecimal digit" % (bad_digit + 1), mapy),
            ("trailing.txt", text + "00", "1 bytes follow the last entry", len(whole)),
        ]
        with tempfile.TemporaryDirectory() as d:
            for name, content, told, shown in cases:
                with self.subTest(name):
                    path = os.path.join(FIXTURES, name)
                    if content is not None:
                        path = os.path.join(d, name)
                        with open(path, "w") as f:
                            f.write(content)
                    out = slot_py("decode", path)
                    self.assertEqual(out.returncode, 1)
                    self.assertEqual([tuple(line.split(" = ", 1)) for line in out.stdout.splitlines()],
                                     whole[:shown])
                    self.assertEqual(out.stderr, "slot.py: %s is damaged (%s); the game reads the %d entries "
                                     "above and no more\n" % (path, told, shown))
            # The game stops where the tool says.
            with open(os.path.join(FIXTURES, "world1_cut_in_mapy.txt")) as f, \
                    open(os.path.join(d, "kavtalv1.txt"), "w") as out:
                out.write(f.read())
            run = run_game(d, "--slot", "1", "--steps", "1")
            self.assertIn("(entry %d of 468: the text ends inside a key); it is loaded as far as it reads, %d of "
                          "468 keys" % (mapy + 1, mapy), run.stderr)

    def test_bad_lines_are_refused(self):
        with tempfile.TemporaryDirectory() as d:
            out = slot_py("encode", os.path.join(d, "x.txt"), stdin="tings = lots\n")
            self.assertNotEqual(out.returncode, 0)
            self.assertIn("line 1", out.stderr)


class SlotRunTest(unittest.TestCase):
    def test_a_run_loads_the_slot_shows_two_notices_and_saves_the_slot_again(self):
        with tempfile.TemporaryDirectory() as d:
            fixture = os.path.join(FIXTURES, "world1.txt")
            with open(fixture) as f, open(os.path.join(d, "kavtalv1.txt"), "w") as out:
                out.write(f.read())
            shot = os.path.join(d, "notices.png")
            run = run_game(d, "--slot", "1", "--steps", "60", "--screenshot", "30:" + shot, "--dump", "oAchiGot")
            self.assertEqual(run.returncode, 0, run.stderr)
            notices = [line for line in run.stdout.splitlines() if line.startswith("oAchiGot ")]
            self.assertEqual(len(notices), 2, run.stdout)
            self.assertIn("whichAchi=5 limit=48", notices[0])
            self.assertIn("whichAchi=6 limit=96", notices[1])
            self.assertTrue(os.path.getsize(shot) > 0)
            self.assertIn("File achievements.txt couldn't be located and loaded.", run.stderr)

            states = dict(decoded(os.path.join(d, "achievements.txt")))
            self.assertEqual(len(states), 38)
            self.assertEqual((states["achi5"], states["achi6"], states["achi22"], states["achi0"]), ("2", "2", "1", "0"))

            # The game's writer: one uppercase hex line, the table's keys in order, the loaded
            # progress unchanged.
            with open(os.path.join(d, "kavtalv1.txt"), newline="") as f:
                text = f.read()
            self.assertEqual(text.strip("0123456789ABCDEF"), "")
            written = decoded(os.path.join(d, "kavtalv1.txt"))
            self.assertEqual(written, decoded(fixture))
            keys = [k for k, _ in written]
            self.assertEqual(keys, [k for k, _ in slot.slot_table()])
            self.assertIn("cage25", keys)
            self.assertIn("cage250", keys)

            # Earned already: a second run shows no notice.
            again = run_game(d, "--slot", "1", "--steps", "10", "--dump", "oAchiGot")
            self.assertEqual(again.returncode, 0, again.stderr)
            self.assertNotIn("oAchiGot ", again.stdout)

    def test_slots_with_values_outside_their_range_play_with_a_new_games_values(self):
        # Values no game writes: each is named in the log and takes a new game's value; the map's
        # autosave keeps the file aside as it was and writes those values.
        slots = [
            "healthmax = 1e7\nskin = nan\nskincheckpoint = 1e300\ncage00 = nan\n",
            "healthmax = inf\nskin = 1e300\nskincheckpoint = nan\ncage01 = inf\nmapx = inf\nmapy = nan\n",
            "healthmax = nan\nskin = -inf\nskingnat = inf\nlives = nan\ntings = inf\nlevelcompleted0 = nan\n",
            "healthmax = -3\ngamemode = 7\nlevelcompleted0 = 0.5\nlevelcompleted3 = inf\ntings = -1\n"
            "mile0 = 99\nskingnat = 99\nskincheckpoint = 999\n",
        ]
        new_game = dict(slot.slot_table())
        for keys in slots:
            for room in ("Map", "Jungle2_4"):
                with self.subTest(keys=keys, room=room), tempfile.TemporaryDirectory() as d:
                    path = os.path.join(d, "kavtalv1.txt")
                    self.assertEqual(slot_py("encode", path, stdin=keys).returncode, 0)
                    with open(path) as f:
                        text = f.read()
                    run = subprocess.run([KAVLIN, "--headless", "--room", room, "--save-dir", d, "--slot", "1",
                                          "--steps", "90"], capture_output=True, text=True, timeout=120)
                    self.assertEqual(run.returncode, 0, run.stderr[-2000:])
                    given = [k for k, _ in slot.parse_lines(keys.splitlines())]
                    told = [line for line in run.stderr.splitlines() if "which take a new game's values" in line]
                    self.assertEqual(len(told), 1, run.stderr[-2000:])
                    for key in given:
                        self.assertRegex(told[0], r"[:,] %s\b" % key)
                    if room == "Map":
                        with open(path + ".damaged") as f:
                            self.assertEqual(f.read(), text)
                        # The map position aside, which the map sets from where its hero stands.
                        written = dict(decoded(path))
                        for key in given:
                            if key not in ("mapx", "mapy"):
                                self.assertEqual(written[key], slot.show(new_game[key]), key)

    def test_a_missing_slot_keeps_the_defaults_and_is_saved_as_a_new_game(self):
        with tempfile.TemporaryDirectory() as d:
            run = run_game(d, "--slot", "2", "--steps", "5")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertIn("File kavtalv2.txt couldn't be located and loaded.", run.stderr)
            self.assertEqual(dict(decoded(os.path.join(d, "kavtalv2.txt"))),
                             {k: slot.show(v) for k, v in slot.slot_table()})

    def test_a_bad_slot_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as d:
            for bad in (["--slot", "4"], ["--slot", "0"], ["--slot", "one"], ["--slot"]):
                run = run_game(d, *bad)
                self.assertEqual(run.returncode, 2, bad)
                self.assertIn("usage:", run.stderr)
        self.assertIn("--slot N", subprocess.run([KAVLIN, "--help"], capture_output=True, text=True).stdout)


if __name__ == "__main__":
    KAVLIN = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
