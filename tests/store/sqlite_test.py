#!/usr/bin/env python3
"""quillmark sqlite run as a user runs it, the database read with Debian's sqlite3 program.

    sqlite_test.py QUILLMARK MAKE_SAMPLE_SAVES SAMPLE_DIR FULL_SAVE README

Checks, on a campaign's saves, the fully populated game and a game with a record left out, that
every row holds what quillmark json gives for its save and record; that adding the same files
again leaves one copy of each; that a run given a file it cannot read, or killed midway, leaves
the database as it was; and that the README's queries on the sample's two turns answer what the
README shows.
"""

import datetime
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ARGUMENTS = {}
RECORD_TABLES = ["wizards", "heroes", "items", "cities", "units"]
# A record's list with a table of its own: (table, the record's column, the place's column,
# the value's column, which is the member of each entry it holds, the column naming the place
# or None).
LIST_TABLES = {
    ("wizards", "spells"): ("spells", "wizard", "spell", "state", "spell_name"),
    ("items", "bonuses"): ("bonuses", "item", "bonus", "value", None),
    ("cities", "buildings"): ("buildings", "city", "building", "state", "building_name"),
    ("cities", "enchantments"): ("enchantments", "city", "enchantment", "caster", "enchantment_name"),
}
UNIT_TABLE_OFFSET, UNIT_RECORD_SIZE, UNIT_OWNER = 46896, 32, 7


def is_coded(value):
    return isinstance(value, dict) and "code" in value


def cells_of(value, column):
    """The columns a json field becomes: x_code and x for a coded value, 1 and 0 for true and false."""
    if is_coded(value):
        return {column + "_code": value["code"], column: value["name"]}
    if isinstance(value, bool):
        return {column: int(value)}
    return {column: value}


class Sqlite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-sqlite-")
        subprocess.run([ARGUMENTS["maker"], "--campaign", "3", cls.folder], check=True)
        shutil.copy(ARGUMENTS["full"], os.path.join(cls.folder, "full.GAM"))
        # The sample with a unit of owner 7, which the checks leave out.
        with open(os.path.join(ARGUMENTS["sample"], "SAVE1.GAM"), "rb") as sample:
            edited = bytearray(sample.read())
        edited[UNIT_TABLE_OFFSET + 17 * UNIT_RECORD_SIZE + UNIT_OWNER] = 7
        with open(os.path.join(cls.folder, "edited.GAM"), "wb") as out:
            out.write(edited)
        cls.saves = ["TURN001.GAM", "TURN002.GAM", "TURN003.GAM", "full.GAM", "edited.GAM"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def quillmark(self, *arguments, **options):
        return subprocess.run([ARGUMENTS["quillmark"], *arguments], cwd=self.folder, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, **options)

    def select(self, database, query):
        done = subprocess.run(["sqlite3", "-json", database, query], cwd=self.folder, check=True,
                              stdout=subprocess.PIPE)
        text = done.stdout.decode()
        return json.loads(text) if text.strip() else []

    def dump(self, database):
        return subprocess.run(["sqlite3", database, ".dump"], cwd=self.folder, check=True,
                              stdout=subprocess.PIPE).stdout

    def fresh_database(self, name, *files):
        path = os.path.join(self.folder, name)
        if os.path.exists(path):
            os.remove(path)
        done = self.quillmark("sqlite", "-o", name, *files)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, b"")
        return name

    def test_every_row_holds_what_json_gives(self):
        database = self.fresh_database("all.db", *self.saves)
        saves = {row["file"]: row for row in self.select(database, "SELECT * FROM saves")}
        self.assertEqual(sorted(saves), sorted(self.saves))
        tables = {table: self.select(database, 'SELECT * FROM "%s"' % table)
                  for table in RECORD_TABLES + ["left_out"] + [entry[0] for entry in LIST_TABLES.values()]}
        left_out_seen = False
        for file in self.saves:
            document = json.loads(self.quillmark("json", file, check=True).stdout)
            save = saves[file]
            with open(os.path.join(self.folder, file), "rb") as content:
                self.assertEqual(save["sha256"], hashlib.sha256(content.read()).hexdigest())
            status = os.stat(os.path.join(self.folder, file))
            self.assertEqual(save["modified_ns"], status.st_mtime_ns)
            written = datetime.datetime.fromtimestamp(status.st_mtime_ns // 10**9, datetime.timezone.utc)
            self.assertEqual(save["modified"], written.strftime("%Y-%m-%dT%H:%M:%SZ"))
            for key in ("bytes", "missing_bytes", "format"):
                self.assertEqual(save[key], document[key], key)

            expected = {name: [] for name in tables}
            for table in RECORD_TABLES:
                for record in document[table]:
                    row = {"save": save["id"]}
                    for key, value in record.items():
                        listed = LIST_TABLES.get((table, key))
                        if listed:
                            list_table, record_column, place_column, value_column, _ = listed
                            for place, element in enumerate(value):
                                expected[list_table].append({"save": save["id"], record_column: record["index"],
                                                             place_column: place, **cells_of(element[value_column], value_column)})
                        elif isinstance(value, list):
                            row[key] = ("json", value)
                        else:
                            row.update(cells_of(value, key))
                    expected[table].append(row)
            for record in document["left_out"]:
                expected["left_out"].append({"save": save["id"], **record})
                left_out_seen = True

            for table, rows in expected.items():
                stored = [row for row in tables[table] if row["save"] == save["id"]]
                self.assertEqual(len(stored), len(rows), "%s: %s" % (file, table))
                for want, got in zip(rows, stored):
                    for column, value in got.items():
                        if column not in want:
                            # Only a place's name is not in the json document; any other column
                            # must be one of its fields, or null where a record has no such field.
                            if column.endswith("_name") and table not in RECORD_TABLES:
                                self.assertTrue(value, "%s: %s.%s" % (file, table, column))
                            else:
                                self.assertIsNone(value, "%s: %s.%s" % (file, table, column))
                            continue
                        if isinstance(want[column], tuple):
                            self.assertEqual(json.loads(value), want[column][1], "%s: %s.%s" % (file, table, column))
                        else:
                            self.assertEqual(value, want[column], "%s: %s.%s" % (file, table, column))
                    self.assertEqual(set(want) - set(got), set(), "%s: %s: columns missing" % (file, table))
        self.assertTrue(left_out_seen, "the edited save has a record left out")

    def test_many_jobs_make_the_same_database_as_one(self):
        files = self.saves + [self.saves[0], "missing.GAM"]
        dumps = []
        for jobs in ("1", "8"):
            database = self.fresh_database("jobs%s.db" % jobs, "-j", jobs, *self.saves, self.saves[0])
            dumps.append(self.dump(database))
            done = self.quillmark("sqlite", "-j", jobs, "-o", "unread%s.db" % jobs, *files)
            self.assertEqual((done.returncode, done.stderr.decode().splitlines()),
                             (1, ["quillmark: missing.GAM: No such file or directory",
                                  "quillmark: unread%s.db: nothing was added" % jobs]))
        self.assertEqual(dumps[0], dumps[1])

    def test_adding_the_same_content_again_keeps_one_copy(self):
        database = self.fresh_database("twice.db", *self.saves[:3])
        before = self.dump(database)
        shutil.copy(os.path.join(self.folder, self.saves[0]), os.path.join(self.folder, "copy.GAM"))
        done = self.quillmark("sqlite", "-o", database, *self.saves[:3], "copy.GAM", self.saves[1])
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(self.dump(database), before)
        # Within one run, too.
        database = self.fresh_database("once.db", self.saves[0], self.saves[0], "copy.GAM")
        self.assertEqual(self.select(database, "SELECT file FROM saves"), [{"file": self.saves[0]}])

    def test_refuses_a_database_that_is_one_of_its_files_or_standard_output(self):
        for database, message in ((self.saves[0], "is also one of the files read; it would be changed"),
                                  ("-", "a database is a file: -o takes its path")):
            with open(os.path.join(self.folder, self.saves[0]), "rb") as save:
                before = save.read()
            done = self.quillmark("sqlite", "-o", database, *self.saves[:2])
            self.assertEqual((done.returncode, done.stderr.decode()), (2, "quillmark: %s: %s\n" % (database, message)))
            with open(os.path.join(self.folder, self.saves[0]), "rb") as save:
                self.assertEqual(save.read(), before)
            self.assertFalse(os.path.exists(os.path.join(self.folder, "-")))

    def test_standard_input_named_twice_is_wrong_usage(self):
        done = self.quillmark("sqlite", "-o", "twice-stdin.db", "-", "-")
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stderr.decode().splitlines(),
                         ["quillmark: FILE: - (standard input) is named more than once; it can be read only once",
                          "Try 'quillmark sqlite --help' for more information."])
        self.assertFalse(os.path.exists(os.path.join(self.folder, "twice-stdin.db")))

    def test_endless_input_is_refused_and_adds_nothing(self):
        database = self.fresh_database("endless.db", self.saves[0])
        before = self.dump(database)
        with open("/dev/zero", "rb") as zeros:
            done = subprocess.run([ARGUMENTS["quillmark"], "sqlite", "-o", database, self.saves[1], "-"],
                                  cwd=self.folder, stdin=zeros, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr.decode().splitlines(),
                         ["quillmark: -: longer than 4194304 bytes, too long to keep as a saved game",
                          "quillmark: %s: nothing was added" % database])
        self.assertEqual(self.dump(database), before)

    def test_a_file_it_cannot_read_adds_nothing(self):
        database = self.fresh_database("unread.db", self.saves[0])
        before = self.dump(database)
        done = self.quillmark("sqlite", "-o", database, self.saves[1], "missing.GAM", self.saves[2])
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr.decode().splitlines(),
                         ["quillmark: missing.GAM: No such file or directory",
                          "quillmark: %s: nothing was added" % database])
        self.assertEqual(self.dump(database), before)

    def test_a_run_killed_midway_adds_nothing(self):
        database = self.fresh_database("killed.db", self.saves[0])
        before = self.dump(database)
        journal = os.path.join(self.folder, database + "-journal")
        # The last file is standard input, which never ends: the run waits there, the saves
        # before it added within its transaction, until it is killed.
        run = subprocess.Popen([ARGUMENTS["quillmark"], "sqlite", "-o", database, *self.saves[1:], "-"],
                               cwd=self.folder, stdin=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 30
        while not os.path.exists(journal) and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertTrue(os.path.exists(journal), "the run began writing")
        time.sleep(0.3)
        run.send_signal(signal.SIGKILL)
        run.wait()
        run.stdin.close()
        run.stderr.close()
        self.assertEqual(self.dump(database), before)

    def test_the_readmes_queries_answer_as_it_shows(self):
        with open(ARGUMENTS["readme"], encoding="utf-8") as readme:
            text = readme.read()
        make = re.search(r"^quillmark sqlite -o (\S+) SAVE1\.GAM SAVE2\.GAM", text, re.M)
        self.assertIsNotNone(make, "the README adds the sample's two turns to a database")
        queries = re.findall(r'```sh\n(sqlite3 %s "(.*?)")\n```\n```\n(.*?)```' % re.escape(make.group(1)), text,
                             re.S)
        self.assertGreaterEqual(len(queries), 2)
        folder = os.path.join(self.folder, "readme")
        os.makedirs(folder)
        for save in ("SAVE1.GAM", "SAVE2.GAM"):
            shutil.copy2(os.path.join(ARGUMENTS["sample"], save), folder)
        subprocess.run([ARGUMENTS["quillmark"], "sqlite", "-o", make.group(1), "SAVE1.GAM", "SAVE2.GAM"],
                       cwd=folder, check=True)
        # Each command as a shell reads it, as a user pastes it.
        for command, _, shown in queries:
            answer = subprocess.run(["sh", "-c", command], cwd=folder, check=True,
                                    stdout=subprocess.PIPE).stdout.decode()
            self.assertEqual(answer, shown, command)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit("usage: sqlite_test.py QUILLMARK MAKE_SAMPLE_SAVES SAMPLE_DIR FULL_SAVE README")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), maker=os.path.abspath(sys.argv[2]),
                     sample=os.path.abspath(sys.argv[3]), full=os.path.abspath(sys.argv[4]),
                     readme=os.path.abspath(sys.argv[5]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
