#!/usr/bin/env python3
"""quillmark serve --archive beside a game folder made as someone careless or hostile makes it.

    serve_folder_test.py QUILLMARK MAKE_SAMPLE_SAVES

Each numbered row starts a real server on a fresh folder, asks it for the saves with a real HTTP
client, and lists the archive afterwards: a link or a FIFO named as a save is neither served nor
kept, a save of mode 0600 is kept as 0600, a 2 GB sparse file is refused while the server goes on
answering, a copy that cannot be written (a file size limit) is tried again until it is, a writer
that opens its save again for each piece leaves only the whole version (and, with a longer --settle,
pieces that stood still for less are neither shown nor kept), thirty saves written ten a second (in
place and by rename) leave thirty copies and the newest shown, the folder renamed away and back or
deleted and made again is followed, an archive in the game folder's tree is refused, and a copy left
half made by a killed run is removed.
"""

import http.client
import os
import re
import resource
import shutil
import signal
import subprocess
import time

from game_folder import ARGUMENTS, WAIT_SECONDS, GameFolder, main


class ServedFolder(GameFolder):
    def write(self, slot, content, mode=None):
        with open(self.save_path(slot), "wb") as save:
            save.write(content)
        if mode is not None:
            os.chmod(self.save_path(slot), mode)

    def start(self, *arguments, **options):
        self.program = subprocess.Popen(
            [ARGUMENTS["quillmark"], "serve", "--port", "0", "--archive", self.archive, *arguments, self.game],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, **options)
        self.said = []
        for line in self.program.stderr:
            self.said.append(line.rstrip("\n"))
            found = re.search(r"serving .* at http://127\.0\.0\.1:(\d+)/", line)
            if found:
                self.port = int(found.group(1))
                return
        self.fail("the server did not say where it serves: %s" % self.said)

    def stop(self):
        self.program.send_signal(signal.SIGTERM)
        _, rest = self.program.communicate(timeout=WAIT_SECONDS)
        self.said += rest.splitlines()
        self.assertEqual(self.program.returncode, 0)
        return self.said

    def get(self, target):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=WAIT_SECONDS)
        try:
            connection.request("GET", target)
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def wait_for(self, target, status):
        deadline = time.monotonic() + WAIT_SECONDS
        while self.get(target)[0] != status:
            self.assertLess(time.monotonic(), deadline, "%s did not answer %d" % (target, status))
            time.sleep(0.1)

    def test_1_links_and_other_files_are_neither_served_nor_kept_and_modes_never_widen(self):
        self.link_to_a_secret(1, self.versions[0])
        os.mkfifo(self.save_path(4))
        self.write(2, self.versions[1], mode=0o600)
        self.start()
        self.wait_for("/saves/2.json", 200)
        for slot in (1, 4):
            self.assertEqual(self.get("/saves/%d.json" % slot)[0], 404, slot)
            self.assertNotIn(b"SAVE%d.GAM" % slot, self.get("/")[1].split(b"<h2")[0])
        said = self.stop()
        self.assertIn("quillmark: %s: a symbolic link, not served" % self.save_path(1), said)
        self.assertIn("quillmark: %s: not a regular file, not served" % self.save_path(4), said)
        self.assertEqual(sorted(os.listdir(self.archive)), ["SAVE2"])
        self.assertEqual(self.kept(2), [(0o600, self.versions[1])])

    def test_2_a_huge_sparse_file_is_refused_at_once_and_the_server_answers(self):
        with open(self.save_path(3), "wb") as huge:
            huge.truncate(2 * 1024 ** 3)
        self.write(5, self.versions[0])
        self.start()
        self.wait_for("/saves/5.json", 200)
        self.assertEqual(self.get("/saves/3.json")[0], 404)
        said = self.stop()
        self.assertEqual([line for line in said if "16 MiB" in line],
                         ["quillmark: %s: longer than 16 MiB, not served" % self.save_path(3)])
        self.assertEqual(sorted(os.listdir(self.archive)), ["SAVE5"])

    def test_3_a_copy_that_cannot_be_written_is_tried_again_until_it_is(self):
        self.write(3, self.versions[0])
        self.start(preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY)))
        # Said before it serves, and again a second later with a longer wait.
        failure = r"^quillmark: %s/SAVE3/[^/]*: not kept: File too large; trying again in %%d s$" % re.escape(
            self.archive)
        self.assertRegex(self.said[0], failure % 1)
        self.assertRegex(self.program.stderr.readline(), failure % 2)
        self.assertEqual(self.get("/saves/3.json")[0], 200)
        resource.prlimit(self.program.pid, resource.RLIMIT_FSIZE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        deadline = time.monotonic() + WAIT_SECONDS
        while not self.kept(3) and time.monotonic() < deadline:
            time.sleep(0.1)
        said = self.stop()
        self.assertIn("quillmark: %s: caught up: every save that changed is kept" % self.archive, said)
        self.assertEqual([content for _, content in self.kept(3)], [self.versions[0]])

    def test_4_a_writer_that_opens_its_save_again_for_each_piece_leaves_only_the_whole(self):
        self.write(6, self.versions[0])
        self.start()
        self.wait_for("/saves/6.json", 200)
        whole = self.versions[1]
        for end in (len(whole) // 3, 2 * len(whole) // 3, len(whole)):
            self.write(6, whole[:end])
            time.sleep(0.5)
        deadline = time.monotonic() + WAIT_SECONDS
        while len(self.kept(6)) < 2 and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(2.5)
        self.stop()
        self.assertEqual([content for _, content in self.kept(6)], [self.versions[0], whole])

    def test_4_with_a_longer_settle_time_pieces_that_stood_still_for_less_are_not_kept(self):
        self.write(6, self.versions[0])
        self.start("--settle", "60")
        self.wait_for("/saves/6.json", 200)
        shown = self.get("/saves/6.json")[1]
        whole = self.versions[1]
        # Each piece stands still longer than the 2 s a short save settles in by default.
        for end in (len(whole) // 3, 2 * len(whole) // 3):
            self.write(6, whole[:end])
            time.sleep(3)
        self.assertEqual(self.get("/saves/6.json")[1], shown)
        self.write(6, whole)
        deadline = time.monotonic() + WAIT_SECONDS
        while len(self.kept(6)) < 2 and time.monotonic() < deadline:
            time.sleep(0.05)
        self.stop()
        self.assertEqual([content for _, content in self.kept(6)], [self.versions[0], whole])

    def test_5_every_closed_version_is_kept_at_ten_a_second_and_the_newest_shown(self):
        # Thirty distinct saves: the campaign's turns, each with a last byte of its own.
        saves = [self.versions[n % len(self.versions)][:-1] + bytes([n]) for n in range(30)]
        slot = 9
        beside = os.path.join(self.game, "SAVE9.TMP")

        def in_place(content):
            self.write(slot, content)

        def by_rename(content):
            with open(beside, "wb") as save:
                save.write(content)
            os.rename(beside, self.save_path(slot))

        for way in (in_place, by_rename):
            with self.subTest(way.__name__):
                shutil.rmtree(self.archive, ignore_errors=True)
                self.start()
                for content in saves:
                    way(content)
                    time.sleep(0.1)
                deadline = time.monotonic() + WAIT_SECONDS
                while len(self.kept(slot)) < len(saves) and time.monotonic() < deadline:
                    time.sleep(0.05)
                newest = subprocess.run([ARGUMENTS["quillmark"], "json", self.save_path(slot)], capture_output=True,
                                        check=True).stdout
                while self.get("/saves/%d.json" % slot)[1] != newest:
                    self.assertLess(time.monotonic(), deadline, "the newest save is not shown")
                    time.sleep(0.05)
                said = self.stop()
                # Each save's own last byte first, for a short account of the versions lost.
                self.assertEqual([content[-1] for _, content in self.kept(slot)], list(range(len(saves))))
                self.assertEqual([content for _, content in self.kept(slot)], saves)
                self.assertEqual(len([line for line in said if line.startswith("quillmark: kept ")]), len(saves))
                os.remove(self.save_path(slot))

    def test_6_the_folder_renamed_away_and_back_or_made_again_is_followed(self):
        self.write(7, self.versions[0])
        self.start()
        self.wait_for("/saves/7.json", 200)
        away = self.game + "-away"
        os.rename(self.game, away)
        self.wait_for("/saves/7.json", 404)
        os.rename(away, self.game)
        self.wait_for("/saves/7.json", 200)
        self.write(7, self.versions[1])
        deadline = time.monotonic() + WAIT_SECONDS
        while len(self.kept(7)) < 2 and time.monotonic() < deadline:
            time.sleep(0.1)
        shutil.rmtree(self.game)
        self.wait_for("/saves/7.json", 404)
        os.makedirs(self.game)
        self.write(8, self.versions[2])
        self.wait_for("/saves/8.json", 200)
        self.write(7, self.versions[2])
        deadline = time.monotonic() + WAIT_SECONDS
        while len(self.kept(7)) < 3 and time.monotonic() < deadline:
            time.sleep(0.1)
        said = self.stop()
        self.assertEqual([content for _, content in self.kept(7)], self.versions)
        self.assertEqual([content for _, content in self.kept(8)], [self.versions[2]])
        self.assertEqual(said.count("quillmark: %s: the folder is gone; waiting for it to come back" % self.game), 2)
        self.assertEqual(said.count("quillmark: %s: the folder is back" % self.game), 2)

    def test_7_an_archive_in_the_game_folders_tree_is_refused(self):
        self.write(1, self.versions[0])
        os.makedirs(os.path.join(self.game, "sub"))
        link = os.path.join(self.folder, "link")
        os.symlink(self.game, link)
        for archive in (self.game, os.path.join(self.game, "sub", "arc"), os.path.join(link, "sub")):
            done = subprocess.run([ARGUMENTS["quillmark"], "serve", "--port", "0", "--archive", archive, self.game],
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=WAIT_SECONDS)
            self.assertEqual((done.returncode, done.stderr.decode()),
                             (2, "quillmark: %s: is in the game folder, which is never written\n" % archive))
        self.assertEqual(sorted(os.listdir(self.game)), ["SAVE1.GAM", "sub"])
        self.assertEqual(os.listdir(os.path.join(self.game, "sub")), [])

    def test_11_a_copy_left_half_made_by_a_killed_run_is_removed_at_start(self):
        self.write(1, self.versions[0])
        os.makedirs(os.path.join(self.archive, "SAVE1"))
        leftover = os.path.join(self.archive, "SAVE1", ".2026-12-24T21-03-12.345Z-SAVE1.GAM.x1Y2z3")
        with open(leftover, "wb") as file:
            file.write(self.versions[0][:100])
        self.start()
        self.wait_for("/saves/1.json", 200)
        self.stop()
        self.assertEqual(list(self.listing()), [os.path.join("SAVE1", name) for name in os.listdir(
            os.path.join(self.archive, "SAVE1"))])
        self.assertFalse(os.path.exists(leftover))
        self.assertEqual([content for _, content in self.kept(1)], [self.versions[0]])


if __name__ == "__main__":
    main("serve_folder_test.py")
