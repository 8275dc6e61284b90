#!/usr/bin/env python3
"""SIGTERM, SIGHUP and SIGINT end the game as its quit does: each is sent while the map's
autosave, handed to the background writer, is being written (a preloaded library sends it from
the writer's rename), and the run still ends with exit code 0, at once, with the new slot on disk.
A signal ignored from the start (nohup's hangup) stays ignored. A kill at that rename over a damaged
slot leaves the slot as it was, beside its copy.

usage: quit_signal_test.py KAVLIN SIGNAL_ON_RENAME_LIBRARY
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FIXTURE = os.path.join(ROOT, "tests", "data", "slots", "map_world1.txt")
DAMAGED = os.path.join(ROOT, "tests", "data", "slots", "damaged.txt")
KAVLIN = None
LIBRARY = None

sys.path.insert(0, os.path.join(ROOT, "tools"))
import slot  # noqa: E402


QUIT_SIGNALS = (signal.SIGTERM, signal.SIGHUP, signal.SIGINT)


def default_quit_signals():
    for sig in QUIT_SIGNALS:
        signal.signal(sig, signal.SIG_DFL)


def ignore_hangups():
    default_quit_signals()
    signal.signal(signal.SIGHUP, signal.SIG_IGN)


class QuitSignalTest(unittest.TestCase):
    @staticmethod
    def environment(sig):
        """The game's environment with the library that sends `sig` from the slot's rename."""
        env = dict(os.environ, LD_PRELOAD=LIBRARY, SIGNAL_ON_RENAME_TARGET="/kavtalv1.txt",
                   SIGNAL_ON_RENAME_SIGNAL=str(int(sig)))
        # A sanitizer build's runtime must otherwise come first among the loaded libraries.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
        return env

    def test_each_quit_signal_lets_the_autosave_land(self):
        for sig in QUIT_SIGNALS:
            with self.subTest(signal=sig.name), tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, "kavtalv1.txt")
                shutil.copy(FIXTURE, path)
                env = self.environment(sig)
                # Far more steps than the timeout lets it play: only the signal ends the run. The
                # game starts as from a desktop, with none of the signals ignored.
                run = subprocess.run([KAVLIN, "--headless", "--save-dir", d, "--slot", "1", "--room", "Map",
                                      "--steps", "1000000000", "--dump", "oMapSaver"],
                                     env=env, capture_output=True, text=True, timeout=60, preexec_fn=default_quit_signals)
                self.assertEqual(run.returncode, 0, run.stderr[-2000:])
                self.assertIn("The game ends on " + sig.name + ", as on a quit", run.stderr)
                # The notice may be over by the time a slow disk reaches the rename: the dump is
                # checked for being printed, not for the notice.
                self.assertIn("oMapSaver id=", run.stdout, "the dump at the end of a run was printed")
                with open(path) as f:
                    saved = dict(slot.decode(f.read()))
                self.assertNotEqual((saved["mapx"], saved["mapy"]), (0, 0), "the autosave landed")
                self.assertEqual([n for n in os.listdir(d) if n.endswith(".tmp")], [])

    def test_a_kill_as_the_autosave_replaces_a_damaged_slot_leaves_the_slot_and_its_copy(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "kavtalv1.txt")
            shutil.copy(DAMAGED, path)
            with open(DAMAGED, "rb") as f:
                damaged = f.read()
            run = subprocess.run([KAVLIN, "--headless", "--save-dir", d, "--slot", "1", "--room", "Map",
                                  "--steps", "1000000000"],
                                 env=self.environment(signal.SIGKILL), capture_output=True, timeout=60)
            self.assertEqual(run.returncode, -signal.SIGKILL, run.stderr[-2000:])
            for name in ("kavtalv1.txt", "kavtalv1.txt.damaged"):
                with open(os.path.join(d, name), "rb") as f:
                    self.assertEqual(f.read(), damaged, name)

    def test_a_hangup_ignored_from_the_start_stays_ignored(self):
        # As under nohup: the run plays its steps to the end.
        with tempfile.TemporaryDirectory() as d:
            shutil.copy(FIXTURE, os.path.join(d, "kavtalv1.txt"))
            env = self.environment(signal.SIGHUP)
            run = subprocess.run([KAVLIN, "--headless", "--save-dir", d, "--slot", "1", "--room", "Map",
                                  "--steps", "60", "--dump", "oMapSaver"],
                                 env=env, capture_output=True, text=True, timeout=60, preexec_fn=ignore_hangups)
            self.assertEqual(run.returncode, 0, run.stderr[-2000:])
            self.assertNotIn("The game ends on", run.stderr)
            self.assertIn(" showsave=1 ", run.stdout)


if __name__ == "__main__":
    LIBRARY = os.path.abspath(sys.argv.pop(2))
    KAVLIN = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
