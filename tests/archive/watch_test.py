#!/usr/bin/env python3
"""quillmark watch run as a user runs it, beside a game that writes its save over and over.

    watch_test.py QUILLMARK MAKE_SAMPLE_SAVES

Writes SAVE3.GAM again and again while the watch runs, in every way a game or a copying tool
writes it (in place, by a rename over it, in slow pieces with pauses, and with the same bytes
again), then ends the watch with a signal: the archive must hold exactly one whole copy of each
distinct complete version, in order, and nothing of the half-written ones, and the game folder
only what the game wrote. The same with --poll, where the saves are looked at in turn. Also a
save deleted and the folder itself deleted and made again, and --once.

Then what a careless user or someone who may write in the game folder does to it, a row each:
links and other files that are no save, a save of mode 0600, a huge sparse file, an archive that
cannot be written, a writer that holds its save open or opens it again for each piece, thirty
saves a tenth of a second apart, an archive inside the game folder's tree, and a copy left half
made by a run that was killed. After each, the archive is listed: no copy wider than its save,
none that is not a whole version, and each row's exit status and lines.
"""

import os
import re
import resource
import shutil
import stat
import signal
import subprocess
import time

from game_folder import ARGUMENTS, WAIT_SECONDS, GameFolder, main

VERSIONS = 6
POLL_SECONDS = 1.0
UMASK = os.umask(0o022)
os.umask(UMASK)


class Folder(GameFolder):
    VERSIONS = VERSIONS

    # --- the game's side ------------------------------------------------------------------------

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
        self.program = subprocess.Popen([ARGUMENTS["quillmark"], "watch", *options, self.game, self.archive],
                                      stderr=subprocess.PIPE)
        started = self.program.stderr.readline().decode()
        self.assertIn("watching SAVE1.GAM to SAVE9.GAM", started)

    def stop(self, sign=signal.SIGTERM):
        self.program.send_signal(sign)
        self.assertEqual(self.program.wait(timeout=WAIT_SECONDS), 0)
        with self.program.stderr:
            return self.program.stderr.read().decode().splitlines()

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



class Watch(Folder):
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
        os.makedirs(os.path.join(self.game, "sub", "deeper"))
        for archive in (self.game, self.game + "/", os.path.join(self.game, "archive"), os.path.join(link, "x"),
                        os.path.join(self.folder, "game", ".", "archive"), os.path.join(self.game, "sub", "arc"),
                        os.path.join(link, "sub", "deeper"), os.path.join(self.game, "sub", "deeper", "a", "b")):
            done = subprocess.run([ARGUMENTS["quillmark"], "watch", "--once", self.game, archive],
                                  stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
            self.assertEqual(done.returncode, 2, archive)
            self.assertEqual(done.stderr.decode(),
                             "quillmark: %s: is in the game folder, which is never written\n" % archive)
        self.assertEqual(sorted(os.listdir(self.game)), ["SAVE3.GAM", "sub"])
        self.assertEqual(os.listdir(os.path.join(self.game, "sub")), ["deeper"])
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



def whole_run(*arguments, **options):
    return subprocess.run([ARGUMENTS["quillmark"], *arguments], stderr=subprocess.PIPE, timeout=WAIT_SECONDS,
                          **options)


class HostileFolder(Folder):
    """Each numbered row: a folder made as someone careless or hostile makes it, then the archive."""

    def test_1_links_and_other_files_are_neither_kept_nor_followed_and_modes_never_widen(self):
        secret = self.link_to_a_secret(1, self.versions[5])
        os.symlink("/proc/self/environ", self.save_path(2))
        os.mkfifo(self.save_path(4))
        os.mkdir(self.save_path(5))
        self.write_in_place(self.versions[0], slot=3)
        os.chmod(self.save_path(3), 0o600)
        self.write_in_place(self.versions[1], slot=6)
        os.chmod(self.save_path(6), 0o640)
        done = whole_run("watch", "--once", self.game, self.archive)
        self.assertEqual(done.returncode, 1)
        lines = done.stderr.decode().splitlines()
        for slot, said in ((1, "a symbolic link"), (2, "a symbolic link"), (4, "not a regular file"),
                           (5, "not a regular file")):
            self.assertIn("quillmark: %s: %s, not kept" % (self.save_path(slot), said), lines)
        self.assertEqual(sorted(os.listdir(self.archive)), ["SAVE3", "SAVE6"])
        self.assertEqual(self.kept(3), [(0o600, self.versions[0])])
        self.assertEqual(self.kept(6), [(0o640, self.versions[1])])
        # Folders as the umask makes them.
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(self.archive, "SAVE3")).st_mode), 0o777 & ~UMASK)
        # Asked to, a link is kept as the file it leads to, no more readable than that file.
        for slot in (2, 4):
            os.remove(self.save_path(slot))
        os.rmdir(self.save_path(5))
        followed = whole_run("watch", "--once", "--follow-links", self.game, self.archive)
        self.assertEqual(followed.returncode, 0, followed.stderr)
        self.assertEqual(self.kept(1), [(0o600, self.versions[5])])
        self.assertEqual(os.readlink(self.save_path(1)), secret)

    def peak_memory_kib(self, *arguments):
        """The exit status, standard error and largest resident size of one run of quillmark."""
        run = subprocess.Popen([ARGUMENTS["quillmark"], *arguments], stderr=subprocess.PIPE)
        said = run.stderr.read()
        run.stderr.close()
        _, status, usage = os.wait4(run.pid, 0)
        run.returncode = os.waitstatus_to_exitcode(status)
        return run.returncode, said.decode(), usage.ru_maxrss

    def test_2_a_huge_sparse_file_is_refused_at_once_and_never_read(self):
        self.write_in_place(self.versions[0], slot=5)
        status, _, plain_kib = self.peak_memory_kib("watch", "--once", self.game, self.archive)
        self.assertEqual(status, 0)
        with open(self.save_path(), "wb") as huge:
            huge.truncate(2 * 1024 ** 3)
        with open(self.save_path(4), "wb") as long:
            # In pieces: this script's own memory counts in a child's largest size on Linux.
            for _ in range(16):
                long.write(b"\1" * 1024 * 1024)
            long.write(b"\1")
        self.write_in_place(self.versions[1], slot=5)
        status, said, huge_kib = self.peak_memory_kib("watch", "--once", self.game, self.archive)
        self.assertEqual(status, 1)
        self.assertEqual(sorted(said.splitlines()),
                         ["quillmark: %s: longer than 16 MiB, not kept" % self.save_path(3),
                          "quillmark: %s: longer than 16 MiB, not kept" % self.save_path(4),
                          "quillmark: %s: kept as %s" % (self.save_path(5), os.path.join(
                              self.archive, "SAVE5", self.copies(5)[1]))])
        self.assertEqual(sorted(os.listdir(self.archive)), ["SAVE5"])
        # Nothing of either file was read into memory: a run beside them takes no more than a run
        # over one save, less than what 16 MiB read would add.
        self.assertLess(huge_kib, plain_kib + 8 * 1024)

    def test_3_a_slot_that_cannot_be_kept_fails_once_and_is_tried_again_until_kept(self):
        self.write_in_place(self.versions[0])
        limited = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY))
        done = whole_run("watch", "--once", self.game, self.archive, preexec_fn=limited)
        self.assertEqual(done.returncode, 1)
        self.assertRegex(done.stderr.decode(), r"^quillmark: .*/SAVE3/[^/]*: File too large\n$")
        self.assertEqual(self.listing(), {})
        # Running on, it says when it will try again, and when it caught up.
        self.program = subprocess.Popen([ARGUMENTS["quillmark"], "watch", self.game, self.archive],
                                      stderr=subprocess.PIPE, preexec_fn=limited)
        self.assertIn("watching", self.program.stderr.readline().decode())
        self.assertRegex(self.program.stderr.readline().decode(), r": File too large; trying again in 1 s$")
        resource.prlimit(self.program.pid, resource.RLIMIT_FSIZE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        self.wait_for_copies(1)
        lines = self.stop()
        self.assertEqual(lines[-1], "quillmark: %s: caught up: every save that changed is kept" % self.archive)
        self.assertEqual(self.contents(), [self.versions[0]])

    def test_4_a_save_open_for_writing_is_kept_only_once_closed_whole(self):
        whole = self.versions[2]
        with open(self.save_path(), "wb") as save:
            save.write(whole[:len(whole) // 2])
            save.flush()
            done = whole_run("watch", "--once", "--settle", "0.5", self.game, self.archive)
            self.assertEqual((done.returncode, done.stderr.decode()),
                             (1, "quillmark: %s: still being written, not kept\n" % self.save_path()))
            self.start()
            time.sleep(1.0)
            save.write(whole[len(whole) // 2:])
        self.wait_for_copies(1)
        # A writer that closes and opens the file again between pieces: its short pieces settle.
        pieces = [self.versions[3][:n * len(whole) // 3] for n in (1, 2, 3)]
        for piece in pieces:
            with open(self.save_path(), "wb") as save:
                save.write(piece)
            time.sleep(0.5)
        self.wait_for_copies(2)
        time.sleep(1.0)
        self.stop()
        self.assertEqual(self.contents(), [whole, self.versions[3]])

    def test_5_every_closed_version_is_kept_at_ten_a_second(self):
        # Thirty distinct saves: the sample's turns, each with a last byte of its own.
        saves = [self.versions[n % VERSIONS][:-1] + bytes([n]) for n in range(30)]
        self.start()
        for content in saves[:15]:
            self.write_in_place(content)
            time.sleep(0.1)
        for content in saves[15:]:
            self.write_by_rename(content)
            time.sleep(0.1)
        self.wait_for_copies(30)
        lines = self.stop()
        self.assertEqual(self.contents(), saves)
        self.assertTrue(all(mode == 0o666 & ~UMASK for mode, _ in self.kept()))

    def test_11_a_copy_left_half_made_by_a_killed_run_is_removed_at_start(self):
        self.write_in_place(self.versions[0])
        folder = os.path.join(self.archive, "SAVE3")
        os.makedirs(folder)
        leftover = ".2026-12-24T21-03-12.345Z-SAVE3.GAM.Ab12Cd"
        others = ["notes.txt", ".hidden", "2026-12-24T21-03-12.345Z-SAVE3.GAM.Ab12Cd"]
        for name in [leftover] + others:
            with open(os.path.join(folder, name), "wb") as file:
                file.write(self.versions[0][:100])
        self.assertEqual(whole_run("watch", "--once", self.game, self.archive).returncode, 0)
        names = os.listdir(folder)
        self.assertNotIn(leftover, names)
        copy = re.compile(r"^\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3}Z-SAVE3\.GAM$")
        self.assertEqual(sorted(name for name in names if not copy.match(name)), sorted(others))


if __name__ == "__main__":
    main("watch_test.py")
