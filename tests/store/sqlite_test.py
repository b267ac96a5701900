#!/usr/bin/env python3
"""quillmark sqlite run as a user runs it, the database read with Debian's sqlite3 program.

    sqlite_test.py QUILLMARK MAKE_SAMPLE_SAVES SAMPLE_DIR FULL_SAVE README SCHEMA

Checks, on a campaign's saves, the fully populated game and a game with a record left out, that
every row holds what quillmark json gives for its save and record; that adding the same files
again leaves one copy of each; that a run given a file it cannot read, or killed midway, leaves
the database as it was; that the README's queries and views on the sample's two turns answer what
the README shows; that the schema printed is doc/quillmark.sqlite.sql; that a database of the first
release is migrated in place, every row kept, and one of a later schema or another program's is
refused unchanged.
"""

import csv
import datetime
import hashlib
import io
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
# The word for one record of each table, which names a list's column of the record's number.
RECORD_WORDS = {"wizards": "wizard", "heroes": "hero", "items": "item", "cities": "city", "units": "unit"}
# A list whose table is not named as the list.
LIST_TABLES = {("heroes", "items"): "hero_entry_items"}
# Fields whose column is not named as the field: a reference named without _index, a word SQL
# reserves; and within a list's entry, an item's number and name.
RENAMED = {("heroes", "wizard"): "wizard_index", ("units", "hero_entry"): "hero_index",
           ("special_flags", "set"): "is_set"}
ENTRY_RENAMED = {"index": "item_index", "name": "item"}
UNIT_TABLE_OFFSET, UNIT_RECORD_SIZE, UNIT_OWNER = 46896, 32, 7
# The sample's two turns, one with a unit left out, and a database of them made by the first
# release (release-1.0/README).
RELEASE_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "release-1.0")


def is_coded(value):
    return isinstance(value, dict) and "code" in value


def cells_of(value, column):
    """The columns a json field becomes: x_code and x for a coded value, 1 and 0 for true and false."""
    if is_coded(value):
        return {column + "_code": value["code"], column: value["name"]}
    if isinstance(value, bool):
        return {column: int(value)}
    return {column: value}


def expected_rows(document, save_id):
    """Every row quillmark json's document of a save makes, by table, by the names' rule."""
    expected = {}
    for table in RECORD_TABLES:
        for record in document[table]:
            row = {"save": save_id}
            for key, value in record.items():
                if isinstance(value, list):
                    list_table = LIST_TABLES.get((table, key), key)
                    for place, element in enumerate(value):
                        entry = {"save": save_id, RECORD_WORDS[table] + "_index": record["index"], "entry": place}
                        for field, cell in element.items():
                            column = RENAMED.get((list_table, field), ENTRY_RENAMED.get(field, field))
                            entry.update(cells_of(cell, column))
                        expected.setdefault(list_table, []).append(entry)
                else:
                    row.update(cells_of(value, "idx" if key == "index" else RENAMED.get((table, key), key)))
            expected.setdefault(table, []).append(row)
    for record in document["left_out"]:
        expected.setdefault("left_out", []).append(
            {"save": save_id, "record_table": record["table"], "idx": record["index"],
             "record_offset": record["offset"], "field": record["field"], "value": record["value"],
             "condition": record["condition"]})
    return expected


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

    def tables(self, database):
        return [row["name"] for row in self.select(database, "SELECT name FROM sqlite_master WHERE type = 'table'")]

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
        tables = {table: self.select(database, 'SELECT * FROM "%s"' % table) for table in self.tables(database)}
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

            expected = expected_rows(document, save["id"])
            # Every list is a table: no table is missing, and no column holds a list.
            self.assertEqual(set(expected) - set(tables), set(), file)
            left_out_seen = left_out_seen or bool(expected.get("left_out"))
            for table in set(tables) - {"saves"}:
                rows = expected.get(table, [])
                stored = [row for row in tables[table] if row["save"] == save["id"]]
                self.assertEqual(len(stored), len(rows), "%s: %s" % (file, table))
                for want, got in zip(rows, stored):
                    for column, value in got.items():
                        # A column the record has no field for is NULL (a unit that is no hero
                        # has no hero items).
                        self.assertEqual(value, want.get(column), "%s: %s.%s" % (file, table, column))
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

    def bytes_of(self, database):
        with open(os.path.join(self.folder, database), "rb") as content:
            return content.read()

    def rows_of_every_table(self, database):
        """Each table's rows but those of saves, in the order of their keys."""
        return {table: self.select(database, 'SELECT * FROM "%s" ORDER BY 1, 2, 3' % table)
                for table in self.tables(database) if table != "saves"}

    def test_the_schema_printed_is_the_documented_one_and_makes_a_database_it_takes(self):
        done = self.quillmark("sqlite", "--schema")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        with open(ARGUMENTS["schema"], "rb") as documented:
            self.assertEqual(done.stdout.decode(), documented.read().decode(),
                             "doc/quillmark.sqlite.sql is not what quillmark sqlite --schema prints")
        # A database made from the file is one of quillmark's, of this version.
        path = os.path.join(self.folder, "from-schema.db")
        subprocess.run(["sqlite3", path], input=done.stdout, check=True)
        added = self.quillmark("sqlite", "-o", "from-schema.db", self.saves[0])
        self.assertEqual((added.returncode, added.stderr), (0, b""))
        fresh = self.fresh_database("fresh-schema.db", self.saves[0])
        self.assertEqual(self.rows_of_every_table("from-schema.db"), self.rows_of_every_table(fresh))
        for wrong in (["--schema", "-o", "x.db"], ["--schema", self.saves[0]], ["-o", "x.db"], [self.saves[0]]):
            refused = self.quillmark("sqlite", *wrong)
            self.assertEqual(refused.returncode, 2, wrong)
            self.assertEqual(refused.stdout, b"", wrong)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "x.db")))

    def test_a_first_release_database_is_migrated_in_place(self):
        folder = os.path.join(self.folder, "release")
        shutil.copytree(RELEASE_FOLDER, folder)
        database = os.path.join("release", "release-1.0.db")
        earlier = {table: self.select(database, 'SELECT * FROM "%s"' % table) for table in self.tables(database)}
        self.assertEqual(self.select(database, "PRAGMA user_version"), [{"user_version": 0}])
        for save in earlier["saves"]:
            os.utime(os.path.join(folder, save["file"]), ns=(save["modified_ns"], save["modified_ns"]))
        files = [os.path.join("release", save["file"]) for save in earlier["saves"]]

        done = self.quillmark("sqlite", "-o", database, *files)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(self.select(database, "PRAGMA user_version"), [{"user_version": 2}])
        self.assertEqual(self.select(database, "PRAGMA integrity_check"), [{"integrity_check": "ok"}])
        self.assertEqual(self.select(database, "PRAGMA foreign_key_check"), [])
        # Every earlier save is there under its key, nothing added: the files are those saves.
        self.assertEqual(self.select(database, "SELECT * FROM saves"), earlier["saves"])
        # Every earlier row is there, the lists held as JSON text now rows of their tables: the
        # database holds what a new one made of the same files holds.
        fresh = os.path.join("release", "fresh.db")
        made = self.quillmark("sqlite", "-o", fresh, *files)
        self.assertEqual((made.returncode, made.stderr), (0, b""))
        migrated = self.rows_of_every_table(database)
        self.assertEqual(migrated, self.rows_of_every_table(fresh))
        for table in ("wizards", "heroes", "items", "cities", "units", "spells", "bonuses", "buildings",
                      "enchantments", "left_out"):
            self.assertEqual(len(migrated[table]), len(earlier[table]), table)
        for table, column, list_table in (("wizards", "abilities", "abilities"), ("wizards", "spellbooks", "spellbooks"),
                                          ("wizards", "items_owned", "items_owned"), ("heroes", "items", "hero_entry_items"),
                                          ("items", "powers", "powers"), ("units", "special_flags", "special_flags"),
                                          ("units", "hero_items", "hero_items")):
            entries = sum(len(json.loads(row[column])) for row in earlier[table] if row[column] is not None)
            self.assertEqual(len(migrated[list_table]), entries, list_table)
        self.assertEqual(migrated["left_out"][0]["condition"], earlier["left_out"][0]["condition"])
        self.assertEqual(self.select(database, "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
                         [{"name": name} for name in ("city_owners", "latest_saves", "units_by_owner", "wizard_figures")])

        # A second migration is no migration: the database stays byte for byte as it is.
        before = self.bytes_of(database)
        again = self.quillmark("sqlite", "-o", database, *files)
        self.assertEqual((again.returncode, again.stderr), (0, b""))
        self.assertEqual(self.bytes_of(database), before)

    def test_a_later_or_foreign_database_is_refused_unchanged(self):
        later = self.fresh_database("later.db", self.saves[0])
        subprocess.run(["sqlite3", os.path.join(self.folder, later), "PRAGMA user_version = 99"], check=True)
        foreign = os.path.join(self.folder, "foreign.db")
        subprocess.run(["sqlite3", foreign, "CREATE TABLE notes (note TEXT); INSERT INTO notes VALUES ('mine')"],
                       check=True)
        # The first release's tables but one column more: someone else's, or edited by hand.
        edited = os.path.join(self.folder, "edited-release.db")
        shutil.copy(os.path.join(RELEASE_FOLDER, "release-1.0.db"), edited)
        subprocess.run(["sqlite3", edited, "ALTER TABLE cities ADD COLUMN remark TEXT"], check=True)
        left = "; it was left as it was"
        for database, message in (
                ("later.db", "made by a later quillmark: its schema is version 99, this quillmark's 2" + left),
                ("foreign.db", "not a database of quillmark sqlite" + left),
                ("edited-release.db", "not a database of quillmark sqlite" + left)):
            before = self.bytes_of(database)
            done = self.quillmark("sqlite", "-o", database, self.saves[1])
            self.assertEqual((done.returncode, done.stderr.decode()), (1, "quillmark: %s: %s\n" % (database, message)))
            self.assertEqual(self.bytes_of(database), before, database)

    def test_wizard_figures_are_the_historys(self):
        database = self.fresh_database("figures.db", *self.saves[:3])
        text = self.quillmark("history", "--csv", *self.saves[:3], check=True).stdout.decode()
        header, *lines = list(csv.reader(io.StringIO(text)))
        columns = header
        query = "SELECT %s FROM wizard_figures ORDER BY save, wizard_index" % ", ".join(
            "file" if c == "file" else "modified" if c == "time" else "wizard_index" if c == "wizard" else c
            for c in columns)
        rows = subprocess.run(["sqlite3", "-csv", database, query], cwd=self.folder, check=True,
                              stdout=subprocess.PIPE).stdout.decode()
        rows = list(csv.reader(io.StringIO(rows)))
        self.assertEqual(rows, lines)
        self.assertGreater(len(rows), 6)

    def test_the_manuals_view_examples_answer_as_it_shows(self):
        with open(os.path.join(os.path.dirname(ARGUMENTS["schema"]), "quillmark.1.in"), encoding="utf-8") as page:
            text = page.read()
        # The views' list: .TP, the view in bold, what it holds, then the query and each row it
        # gives, in bold.
        views = text[text.index("The views answer the common questions"):]
        views = views[views.index(".RS\n"):views.index(".RE\n")]
        examples = {}
        for item in views.split(".TP\n")[1:]:
            lines = item.splitlines()
            bold = [re.sub(r'^\.BR? "?(.*?)"?( \.)?$', r"\1", line).replace("\\-", "-")
                    for line in lines[1:] if line.startswith(".B")]
            query = next(at for at, line in enumerate(bold) if line.startswith("SELECT "))
            examples[lines[0][len(".B "):]] = (bold[query], bold[query + 1:])
        self.assertEqual(sorted(examples), ["city_owners", "latest_saves", "units_by_owner", "wizard_figures"])
        database = self.sample_database()
        for view, (query, rows) in examples.items():
            self.assertIn(view, query)
            answer = subprocess.run(["sqlite3", database, query], check=True, stdout=subprocess.PIPE)
            self.assertEqual(answer.stdout.decode().splitlines(), rows, view)

    def sample_database(self):
        folder = os.path.join(self.folder, "sample")
        if not os.path.isdir(folder):
            os.makedirs(folder)
            for save in ("SAVE1.GAM", "SAVE2.GAM"):
                shutil.copy2(os.path.join(ARGUMENTS["sample"], save), folder)
            subprocess.run([ARGUMENTS["quillmark"], "sqlite", "-o", "turns.db", "SAVE1.GAM", "SAVE2.GAM"],
                           cwd=folder, check=True)
        return os.path.join(folder, "turns.db")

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
    if len(sys.argv) != 7:
        sys.exit("usage: sqlite_test.py QUILLMARK MAKE_SAMPLE_SAVES SAMPLE_DIR FULL_SAVE README SCHEMA")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), maker=os.path.abspath(sys.argv[2]),
                     sample=os.path.abspath(sys.argv[3]), full=os.path.abspath(sys.argv[4]),
                     readme=os.path.abspath(sys.argv[5]), schema=os.path.abspath(sys.argv[6]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
