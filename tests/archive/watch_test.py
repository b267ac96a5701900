#!/usr/bin/env python3
"""quillmark watch run as a user runs it, beside a game that writes its save over and over.

    watch_test.py QUILLMARK MAKE_SAMPLE_SAVES

Writes SAVE3.GAM again and again while the watch runs, in every way a game or a copying tool
writes it (in place, by a rename over it, in slow pieces with pauses, and with the same bytes
again), then ends the watch with a signal: the archive must hold exactly one whole copy of each
distinct complete version, in order, and nothing of the half-written ones, and the game folder
only what the game wrote. The same with --poll, where the saves are looked at in turn. Also a
save deleted and the folder itself deleted and made again, and --once.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ARGUMENTS = {}
VERSIONS = 6
WAIT_SECONDS = 20
POLL_SECONDS = 1.0


class Watch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.campaign = tempfile.mkdtemp(prefix="qmark-watch-campaign-")
        subprocess.run([ARGUMENTS["maker"], "--campaign", str(VERSIONS), cls.campaign], check=True)
        cls.versions = []
        for name in sorted(os.listdir(cls.campaign)):
            with open(os.path.join(cls.campaign, name), "rb") as save:
                cls.versions.append(save.read())
        assert len(set(cls.versions)) == VERSIONS

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.campaign, ignore_errors=True)

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="qmark-watch-")
        self.game = os.path.join(self.folder, "game")
        self.archive = os.path.join(self.folder, "archive")
        os.makedirs(self.game)
        self.watch = None

    def tearDown(self):
        if self.watch and self.watch.poll() is None:
            self.watch.kill()
            self.watch.wait()
        if self.watch:
            self.watch.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    # --- the game's side ------------------------------------------------------------------------

    def save_path(self, slot=3):
        return os.path.join(self.game, "SAVE%d.GAM" % slot)

    def write_in_place(self, content, slot=3):
        with open(self.save_path(slot), "wb") as save:
            save.write(content)

    def write_by_rename(self, content, slot=3):
        temporary = os.path.join(self.game, "SAVE%d.TMP" % slot)
        with open(temporary, "wb") as save:
            save.write(content)
        os.rename(temporary, self.save_path(slot))

    def write_in_slow_pieces(self, content, pause, slot=3):
        with open(self.save_path(slot), "wb") as save:
            for piece in range(3):
                save.write(content[piece * len(content) // 3:(piece + 1) * len(content) // 3])
                save.flush()
                time.sleep(pause)

    # --- the watch's side -----------------------------------------------------------------------

    def start(self, *options):
        self.watch = subprocess.Popen([ARGUMENTS["quillmark"], "watch", *options, self.game, self.archive],
                                      stderr=subprocess.PIPE)
        started = self.watch.stderr.readline().decode()
        self.assertIn("watching SAVE1.GAM to SAVE9.GAM", started)

    def stop(self, sign=signal.SIGTERM):
        self.watch.send_signal(sign)
        self.assertEqual(self.watch.wait(timeout=WAIT_SECONDS), 0)
        with self.watch.stderr:
            return self.watch.stderr.read().decode().splitlines()

    def copies(self, slot=3):
        folder = os.path.join(self.archive, "SAVE%d" % slot)
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def contents(self, slot=3):
        folder = os.path.join(self.archive, "SAVE%d" % slot)
        result = []
        for name in self.copies(slot):
            with open(os.path.join(folder, name), "rb") as copy:
                result.append(copy.read())
        return result

    def wait_for_copies(self, count, slot=3):
        deadline = time.monotonic() + WAIT_SECONDS
        while len(self.copies(slot)) < count and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(len(self.copies(slot)), count, "copies of SAVE%d.GAM" % slot)

    def check_every_version_once(self, *options, pause):
        self.write_in_place(self.versions[0])
        self.start(*options)
        self.wait_for_copies(1)
        self.write_in_place(self.versions[1])
        self.wait_for_copies(2)
        self.write_by_rename(self.versions[2])
        self.wait_for_copies(3)
        # Each piece stays as it is for `pause`: long enough to be read twice the same.
        self.write_in_slow_pieces(self.versions[3], pause)
        self.wait_for_copies(4)
        # The same bytes again: nothing new to keep.
        self.write_in_place(self.versions[3])
        self.write_by_rename(self.versions[3])
        time.sleep(3 * POLL_SECONDS)
        self.assertEqual(len(self.copies()), 4)
        self.write_in_place(self.versions[4])
        self.wait_for_copies(5)
        before = {name: os.stat(os.path.join(self.game, name)).st_mtime_ns for name in os.listdir(self.game)}
        lines = self.stop()

        self.assertEqual(self.contents(), [self.versions[v] for v in (0, 1, 2, 3, 4)])
        self.assertEqual(os.listdir(self.archive), ["SAVE3"])
        self.assertEqual(sorted(os.listdir(self.game)), ["SAVE3.GAM"])
        with open(self.save_path(), "rb") as save:
            self.assertEqual(save.read(), self.versions[4])
        self.assertEqual({name: os.stat(os.path.join(self.game, name)).st_mtime_ns for name in os.listdir(self.game)},
                         before)
        kept = [line for line in lines if " kept as " in line]
        self.assertEqual(len(kept), 5, lines)
        self.assertTrue(all(line.startswith("quillmark: %s: kept as " % self.save_path()) for line in kept), kept)
        # A copy has the time its save was written, and its name shows it.
        for name in self.copies():
            self.assertRegex(name, r"^\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3}Z-SAVE3\.GAM$")

    def test_keeps_each_whole_version_once_in_order(self):
        self.check_every_version_once(pause=1.5)

    def test_keeps_each_whole_version_once_in_order_when_polling(self):
        # Looking in turn cannot see a close: a save is kept once it stayed as it was for a look.
        self.check_every_version_once("--poll", pause=0.7)

    def test_reports_a_deleted_save_and_a_deleted_folder_and_goes_on(self):
        self.write_in_place(self.versions[0])
        self.start()
        self.wait_for_copies(1)
        os.remove(self.save_path())
        shutil.rmtree(self.game)
        time.sleep(0.5)
        os.makedirs(self.game)
        self.write_in_place(self.versions[1], slot=5)
        self.wait_for_copies(1, slot=5)
        self.write_by_rename(self.versions[2])
        self.wait_for_copies(2)
        lines = self.stop(signal.SIGINT)
        self.assertEqual(self.contents(), [self.versions[0], self.versions[2]])
        self.assertEqual(self.contents(5), [self.versions[1]])
        game = self.game
        for expected in ("quillmark: %s/SAVE3.GAM: deleted; its copies are kept" % game,
                         "quillmark: %s: the folder is gone; waiting for it to come back" % game,
                         "quillmark: %s: the folder is back" % game,
                         "quillmark: %s/SAVE3.GAM: replaced by a file renamed over it" % game):
            self.assertIn(expected, lines)

    def test_refuses_an_archive_in_the_game_folder(self):
        self.write_in_place(self.versions[0])
        link = os.path.join(self.folder, "link")
        os.symlink(self.game, link)
        for archive in (self.game, self.game + "/", os.path.join(self.game, "archive"), os.path.join(link, "x"),
                        os.path.join(self.folder, "game", ".", "archive")):
            done = subprocess.run([ARGUMENTS["quillmark"], "watch", "--once", self.game, archive],
                                  stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
            self.assertEqual(done.returncode, 2, archive)
            self.assertEqual(done.stderr.decode(),
                             "quillmark: %s: is in the game folder, which is never written\n" % archive)
        self.assertEqual(os.listdir(self.game), ["SAVE3.GAM"])
        # Beside it, with a name that starts like it, is fine.
        done = subprocess.run([ARGUMENTS["quillmark"], "watch", "--once", self.game, self.game + "-archive"],
                              stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_once_keeps_each_changed_slot_and_stops(self):
        self.write_in_place(self.versions[0], slot=1)
        self.write_in_place(self.versions[1], slot=9)
        run = lambda: subprocess.run([ARGUMENTS["quillmark"], "watch", "--once", self.game, self.archive],
                                     stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
        first = run()
        self.assertEqual(first.returncode, 0)
        self.assertEqual(len(first.stderr.decode().splitlines()), 2)
        self.assertEqual((self.contents(1), self.contents(9)), ([self.versions[0]], [self.versions[1]]))
        again = run()
        self.assertEqual((again.returncode, again.stderr), (0, b""))
        self.write_in_place(self.versions[2], slot=9)
        run()
        self.assertEqual((self.contents(1), self.contents(9)), ([self.versions[0]], self.versions[1:3]))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: watch_test.py QUILLMARK MAKE_SAMPLE_SAVES")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), maker=os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
