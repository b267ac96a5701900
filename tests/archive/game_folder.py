"""What the tests of quillmark watch and serve --archive share: a game folder and its archive.

Each test has a fresh folder holding `game`, where it writes saves as a game does, and the
`archive` beside it; the sample campaign's turns are made once for the class, each version a
save's bytes. The program a test starts, as self.program, is killed at the end if it still runs.
The archive is listed as the tests compare it: every file's path, mode and bytes, and the copies
kept of a slot.
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

ARGUMENTS = {}
WAIT_SECONDS = 20


class GameFolder(unittest.TestCase):
    VERSIONS = 3  # turns of the sample campaign, each a distinct save

    @classmethod
    def setUpClass(cls):
        cls.campaign = tempfile.mkdtemp(prefix="qmark-archive-campaign-")
        subprocess.run([ARGUMENTS["maker"], "--campaign", str(cls.VERSIONS), cls.campaign], check=True)
        cls.versions = []
        for name in sorted(os.listdir(cls.campaign)):
            with open(os.path.join(cls.campaign, name), "rb") as save:
                cls.versions.append(save.read())
        assert len(set(cls.versions)) == cls.VERSIONS

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.campaign, ignore_errors=True)

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="qmark-archive-")
        self.game = os.path.join(self.folder, "game")
        self.archive = os.path.join(self.folder, "archive")
        os.makedirs(self.game)
        self.program = None

    def tearDown(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.program and self.program.stderr:
            self.program.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def save_path(self, slot=3):
        return os.path.join(self.game, "SAVE%d.GAM" % slot)

    def link_to_a_secret(self, slot, content):
        """A file outside the game folder that only its owner may read, and a link to it named as
        save `slot`, as someone who may write in the game folder leaves one: the file's path."""
        secret = os.path.join(self.folder, "secret")
        with open(secret, "wb") as file:
            file.write(content)
        os.chmod(secret, 0o600)
        os.symlink(secret, self.save_path(slot))
        return secret

    def listing(self):
        """Every file under the archive: its path, mode and bytes."""
        found = {}
        for root, _, names in os.walk(self.archive):
            for name in names:
                path = os.path.join(root, name)
                # A copy being written may be renamed into place between the walk and the open.
                try:
                    with open(path, "rb") as copy:
                        found[os.path.relpath(path, self.archive)] = (stat.S_IMODE(os.lstat(path).st_mode), copy.read())
                except FileNotFoundError:
                    continue
        return found

    def copies(self, slot=3):
        """The names of the copies kept of a slot, oldest first."""
        folder = os.path.join(self.archive, "SAVE%d" % slot)
        # A copy is kept once renamed into place; the hidden name it is written under is not one yet.
        return sorted(name for name in os.listdir(folder) if not name.startswith(".")) if os.path.isdir(folder) else []

    def kept(self, slot=3):
        """The mode and bytes of each copy kept of a slot, oldest first, from one listing."""
        listing = self.listing()
        return [listing[name] for name in sorted(listing)
                if name.startswith("SAVE%d/" % slot) and not os.path.basename(name).startswith(".")]


def main(script):
    """Runs the tests of `script`, given QUILLMARK and MAKE_SAMPLE_SAVES on its command line."""
    if len(sys.argv) != 3:
        sys.exit("usage: %s QUILLMARK MAKE_SAMPLE_SAVES" % script)
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), maker=os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
