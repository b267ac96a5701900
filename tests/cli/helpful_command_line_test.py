#!/usr/bin/env python3
"""quillmark's command line when it is mistyped or aimed at a terminal, run as a user runs it.

    helpful_command_line_test.py QUILLMARK MAKE_SAMPLE_SAVES

Each row runs the real program in a fresh folder holding the sample's saves, its standard output
a pipe or a terminal (a pseudo-terminal), and compares the status, standard error and standard
output with what they must be byte for byte.
"""

import os
import pty
import select
import subprocess
import sys
import tempfile
import termios
import unittest

ARGUMENTS = {}
TRY = "Try 'quillmark --help' for more information.\n"
NOT_FOR_A_TERMINAL = ("quillmark: standard output: is a terminal, where a page is no use; name a file "
                      "with -o OUT, or write -o - to see it there anyway\n")


def try_command(command):
    return f"Try 'quillmark {command} --help' for more information.\n"


# name, arguments, standard output a terminal, status, standard error, what standard output is
# (None: nothing; a string: exactly that; a callable: true of it).
CASES = [
    ("a command mistyped gets the nearest", ["reprot", "SAVE1.GAM"], False, 2,
     "quillmark: 'reprot' is not a command; did you mean 'report'?\n" + TRY, None),
    ("a command begun gets the one it begins", ["hist", "SAVE1.GAM"], False, 2,
     "quillmark: 'hist' is not a command; did you mean 'history'?\n" + TRY, None),
    ("a word near no command is only named", ["frobnicate"], False, 2,
     "quillmark: 'frobnicate' is not a command\n" + TRY, None),
    ("help of a command mistyped", ["help", "mpa"], False, 2,
     "quillmark: 'mpa' is not a command; did you mean 'map'?\n" + TRY, None),
    ("quillmark's own option mistyped", ["--verison"], False, 2,
     "quillmark: '--verison' is not an option; did you mean '--version'?\n" + TRY, None),
    ("a short option is too short to be near another", ["-v"], False, 2,
     "quillmark: '-v' is not an option\n" + TRY, None),
    ("a command's option mistyped, files after it", ["report", "--sectoins", "units", "SAVE1.GAM"], False, 2,
     "quillmark: '--sectoins' is not an option of report; did you mean '--sections'?\n" + try_command("report"),
     None),
    ("a command's option mistyped with its value", ["diff", "--jsno=x", "SAVE1.GAM", "SAVE2.GAM"], False, 2,
     "quillmark: '--jsno' is not an option of diff; did you mean '--json'?\n" + try_command("diff"), None),
    ("html refuses a terminal", ["html", "SAVE1.GAM"], True, 2, NOT_FOR_A_TERMINAL, None),
    ("map refuses a terminal", ["map", "SAVE1.GAM"], True, 2, NOT_FOR_A_TERMINAL, None),
    ("the history page refuses a terminal", ["history", "SAVE1.GAM", "SAVE2.GAM"], True, 2,
     NOT_FOR_A_TERMINAL, None),
    ("html writes to a terminal told to by -o -", ["html", "-o", "-", "SAVE1.GAM"], True, 0, "",
     lambda out: out.startswith(b"<!DOCTYPE html>") and out.rstrip().endswith(b"</html>")),
    ("map writes to a pipe", ["map", "SAVE1.GAM"], False, 0, "", lambda out: out.startswith(b"<svg")),
    ("the history's CSV is text for a terminal", ["history", "--csv", "SAVE1.GAM"], True, 0, "",
     lambda out: out.startswith(b"file,time,wizard,")),
    ("watch: a missing folder", ["watch", "--once", "nowhere", "archive"], False, 1,
     "quillmark: nowhere: no such folder\n", None),
    ("watch: a file for a folder", ["watch", "--once", "SAVE1.GAM", "archive"], False, 1,
     "quillmark: SAVE1.GAM: not a folder\n", None),
    ("serve: a missing folder", ["serve", "--port", "0", "nowhere"], False, 1,
     "quillmark: nowhere: no such folder\n", None),
    ("serve: a file for a folder", ["serve", "--port", "0", "SAVE1.GAM"], False, 1,
     "quillmark: SAVE1.GAM: not a folder\n", None),
]


def read_all(descriptor):
    """Everything written to a pseudo-terminal's other end until its last writer closed it."""
    data = b""
    while True:
        ready, _, _ = select.select([descriptor], [], [], 30)
        if not ready:
            return data
        try:
            chunk = os.read(descriptor, 65536)
        except OSError:  # EIO: the last writer has gone
            return data
        if not chunk:
            return data
        data += chunk


def run(folder, arguments, to_terminal):
    command = [ARGUMENTS["quillmark"]] + arguments
    if not to_terminal:
        done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        return done.returncode, done.stderr, done.stdout
    main, other = pty.openpty()
    # The terminal sends its bytes on as written: no line feed turned into two bytes.
    attributes = termios.tcgetattr(other)
    attributes[1] &= ~termios.OPOST
    termios.tcsetattr(other, termios.TCSANOW, attributes)
    process = subprocess.Popen(command, cwd=folder, stdin=subprocess.DEVNULL, stdout=other,
                               stderr=subprocess.PIPE)
    os.close(other)
    out = read_all(main)
    _, err = process.communicate(timeout=60)
    os.close(main)
    return process.returncode, err, out


class HelpfulCommandLine(unittest.TestCase):
    def test_each_case(self):
        for name, arguments, to_terminal, status, err, out in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                subprocess.run([ARGUMENTS["make_sample_saves"], folder, os.path.join(folder, "full")],
                               check=True, capture_output=True)
                got_status, got_err, got_out = run(folder, arguments, to_terminal)
                self.assertEqual(got_err.decode(), err)
                self.assertEqual(got_status, status)
                if out is None:
                    self.assertEqual(got_out, b"")
                elif callable(out):
                    self.assertTrue(out(got_out), got_out[:200])
                else:
                    self.assertEqual(got_out.decode(), out)
                # Nothing but what was asked for is left in the folder.
                self.assertNotIn("archive", os.listdir(folder))


if __name__ == "__main__":
    ARGUMENTS["quillmark"], ARGUMENTS["make_sample_saves"] = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
