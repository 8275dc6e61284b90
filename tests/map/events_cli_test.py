#!/usr/bin/env python3
"""The map events from the command line: the events' test room plays the flight, the flyby and a
rocket without any story state; the real map with the fixture slot of the villain's event shows
the figure at its target, and a visit long enough for the fade saves the dark map's state; the
dark map's slot shows the changed gift, the completed game's neither gift nor darkness.

usage: events_cli_test.py KAVLIN
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SLOTS = os.path.join(ROOT, "tests", "data", "slots")
SANDBOX = os.path.join(ROOT, "data", "rooms", "sandbox", "MapEventsSandbox.room")
KAVLIN = None

sys.path.insert(0, os.path.join(ROOT, "tools"))
import slot  # noqa: E402


def run(save_dir, *args):
    out = subprocess.run([KAVLIN, "--headless", "--save-dir", save_dir, *args],
                         capture_output=True, text=True, timeout=300)
    assert out.returncode == 0, out.stderr
    return out.stdout


def dumped(stdout, kind):
    """(x, y) of every dumped instance of the kind."""
    return [(float(x), float(y)) for x, y in re.findall(kind + r" id=\d+ x=([-0-9.]+) y=([-0-9.]+) ", stdout)]


class EventsCliTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_the_test_room(self):
        out = run(self.dir, "--room-file", SANDBOX, "--steps", "300", "--dump", "oMap_vexhollow",
                  "--dump", "oMap_kavgnat", "--dump", "oMap_firework")
        self.assertEqual(dumped(out, "oMap_vexhollow"), [(55, 119)])
        [(x, y)] = dumped(out, "oMap_kavgnat")
        self.assertEqual(x - 16, y - 16, "a pixel right and a pixel down a step")
        self.assertTrue(y - 16 == 300 or 272 <= y < 272 + 3, "moved on, or stopped where it left the room")
        self.assertEqual(dumped(out, "oMap_firework"), [], "the rocket has burst")

    def test_the_map_with_the_event_due(self):
        shutil.copy(os.path.join(SLOTS, "map_chaos1.txt"), os.path.join(self.dir, "kavtalv1.txt"))
        out = run(self.dir, "--room", "Map", "--slot", "1", "--steps", "300", "--dump", "oMap_vexhollow")
        self.assertEqual(dumped(out, "oMap_vexhollow"), [(55, 119)])
        with open(os.path.join(self.dir, "kavtalv1.txt")) as f:
            self.assertEqual(dict(slot.decode(f.read()))["chaosevent"], 1, "not saved before the fade's end")
        run(self.dir, "--room", "Map", "--slot", "1", "--steps", "900")
        with open(os.path.join(self.dir, "kavtalv1.txt")) as f:
            self.assertEqual(dict(slot.decode(f.read()))["chaosevent"], 2)

    def test_the_dark_map_and_the_completed_game(self):
        for fixture, gift, binoculars in (("map_chaos2.txt", "image_index=1 .*visible=1", "visible=1"),
                                          ("map_completed.txt", "image_index=0 .*visible=0", "visible=0")):
            with self.subTest(fixture):
                shutil.copy(os.path.join(SLOTS, fixture), os.path.join(self.dir, "kavtalv1.txt"))
                out = run(self.dir, "--room", "Map", "--slot", "1", "--steps", "30", "--dump", "oMap_gift",
                          "--dump", "oBinoculars")
                self.assertRegex(out, "oMap_gift id=.* " + gift + " ")
                self.assertRegex(out, "oBinoculars id=.* " + binoculars + " ")


if __name__ == "__main__":
    KAVLIN = sys.argv.pop(1)
    unittest.main()
