#!/usr/bin/env python3
"""The README's quillmark examples, run as a reader runs them after the demo.

    readme_examples_test.py README QMARK QUILLMARK SAMPLE_DIR

In a fresh folder laid out as a clone is once `cmake --workflow --preset demo` has run
(build/demo/bin with the two programs, build/demo/sample with the sample's two turns), each shell
block of the README's quillmark section is run by bash from the project's folder after the
section's first block, which goes to the sample and puts the programs on the PATH; a block
followed by an output block must print exactly that, any other must succeed with nothing on
standard error. A block that needs the game's own folder (~) or another program's database is
left to the tests of its command.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGUMENTS = {}
# The PATH of a fresh shell, without the build's folders: only the README's own line finds the programs.
SYSTEM_PATH = "/usr/local/bin:/usr/bin:/bin"


def quillmark_section(text):
    start = text.index("\n## quillmark\n")
    end = text.find("\n## ", start + 1)
    return text[start:end if end >= 0 else len(text)]


def examples(section):
    """Each shell block, with the output block right after it or None."""
    found = []
    for match in re.finditer(r"```sh\n(.*?)```\n(```\n(.*?)```\n)?", section, re.S):
        found.append((match.group(1), match.group(3)))
    return found


class ReadmeExamples(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="qmark-readme-")
        programs = os.path.join(self.root, "build", "demo", "bin")
        sample = os.path.join(self.root, "build", "demo", "sample")
        os.makedirs(programs)
        os.makedirs(sample)
        for program in ("qmark", "quillmark"):
            shutil.copy2(ARGUMENTS[program], os.path.join(programs, program))
        for save in ("SAVE1.GAM", "SAVE2.GAM"):
            shutil.copy2(os.path.join(ARGUMENTS["sample"], save), sample)
        with open(ARGUMENTS["readme"], encoding="utf-8") as readme:
            self.blocks = examples(quillmark_section(readme.read()))

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def run_block(self, setup, block):
        return subprocess.run(["bash", "-c", setup + block], cwd=self.root, capture_output=True, text=True,
                              env={"PATH": SYSTEM_PATH, "HOME": self.root, "LC_ALL": "C.UTF-8"}, timeout=120)

    def test_every_example_prints_what_the_readme_shows(self):
        setup, expected_output = self.blocks[0]
        self.assertIn("cd build/demo/sample", setup, "the section begins by going to the sample")
        self.assertIsNone(expected_output)
        compared = 0
        for block, output in self.blocks[1:]:
            if "~" in block or block.startswith("sqlite3"):
                continue
            with self.subTest(block=block.strip()):
                run = self.run_block(setup, block)
                if output is not None:
                    self.assertEqual(run.stdout, output)
                    compared += 1
                else:
                    self.assertEqual(run.stderr, "")
                    self.assertEqual(run.returncode, 0)
        self.assertGreaterEqual(compared, 4, "the README shows what its examples print")

    def test_without_the_readmes_line_quillmark_is_not_found(self):
        # What a reader met before the README said where the programs are.
        run = self.run_block("cd build/demo/sample\n", "quillmark check SAVE1.GAM")
        self.assertEqual(run.returncode, 127)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: readme_examples_test.py README QMARK QUILLMARK SAMPLE_DIR")
    ARGUMENTS.update(readme=os.path.abspath(sys.argv[1]), qmark=os.path.abspath(sys.argv[2]),
                     quillmark=os.path.abspath(sys.argv[3]), sample=os.path.abspath(sys.argv[4]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
