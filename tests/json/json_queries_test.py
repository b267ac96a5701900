#!/usr/bin/env python3
"""One-line jq queries on quillmark json, against the words of quillmark report.

    json_queries_test.py QUILLMARK MAKE_SAMPLE_SAVES JQ

Makes the sample and the full saved game with the sample's maker in a fresh folder, then runs
each query with jq on the JSON of each game and compares what it gives with what the report of
the same game lists in the matching block: a query of the JSON needs no table from elsewhere.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGUMENTS = {}
LIST_INDENT = "     "


def run(*command, cwd=None):
    return subprocess.run(command, cwd=cwd, check=True, capture_output=True, text=True).stdout


def report_blocks(report):
    """The report's blocks by section title, each block a list of fields (caption, value, lines)."""
    sections = {}
    current = None
    for chunk in report.split("\n\n"):
        lines = [line for line in chunk.split("\n") if line != ""]
        if len(lines) >= 2 and re.fullmatch(r"-+", lines[1]) and len(lines[1]) == len(lines[0]):
            current = sections.setdefault(lines[0], [])
            lines = lines[2:]
        if not lines or current is None:
            continue
        fields = []
        for line in lines:
            if line.startswith(LIST_INDENT):
                fields[-1][2].append(line[len(LIST_INDENT):])
            else:
                caption, _, value = line.partition(":")
                fields.append((caption + ":", value.strip(" "), []))
        current.append(fields)
    return sections


def field(block, caption):
    return next(f for f in block if f[0] == caption)


class Queries(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-queries-")
        run(ARGUMENTS["maker"], os.path.join(cls.folder, "sample"), os.path.join(cls.folder, "full"))
        cls.games = {}
        for name in ("sample", "full"):
            save = os.path.join(cls.folder, name, "SAVE1.GAM")
            document = run(ARGUMENTS["quillmark"], "json", save)
            cls.games[name] = (document, report_blocks(run(ARGUMENTS["quillmark"], "report", save)))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def jq(self, document, query):
        """What the query gives, one JSON value a line."""
        result = subprocess.run([ARGUMENTS["jq"], "-c", query], input=document, check=True,
                                capture_output=True, text=True).stdout
        return [json.loads(line) for line in result.splitlines()]

    def each_game(self):
        for name, (document, blocks) in self.games.items():
            with self.subTest(game=name):
                yield document, blocks

    def test_spells_a_wizard_can_cast(self):
        for document, blocks in self.each_game():
            spells = field(blocks["Wizards"][0], "Spells:")[2]
            expected = [line[: -len("  -  Can Be Cast")] for line in spells if line.endswith("  -  Can Be Cast")]
            self.assertTrue(expected)
            self.assertEqual(
                self.jq(document, '.wizards[0].spells[] | select(.state.name == "Can Be Cast") | .spell.name'),
                expected)

    def test_books_of_a_realm(self):
        for document, blocks in self.each_game():
            books = field(blocks["Wizards"][0], "SpellBooks:")[2]
            expected = [int(line.split("\t")[1]) for line in books if line.startswith("Nature:")]
            self.assertEqual(
                self.jq(document, '.wizards[0].spellbooks[] | select(.realm.name == "Nature") | .count'), expected)

    def test_abilities_held(self):
        for document, blocks in self.each_game():
            self.assertEqual(self.jq(document, ".wizards[0].abilities[] | select(.held) | .ability.name"),
                             field(blocks["Wizards"][0], "Abilities:")[2])

    def test_buildings_built(self):
        for document, blocks in self.each_game():
            buildings = field(blocks["Cities"][0], "Buildings:")[2]
            expected = [line[: -len("  -  Built")] for line in buildings if line.endswith("  -  Built")]
            self.assertTrue(expected)
            self.assertEqual(
                self.jq(document, '.cities[0].buildings[] | select(.state.name == "Built") | .building.name'),
                expected)

    def test_enchantments_and_who_cast_them(self):
        for document, blocks in self.each_game():
            lines = field(blocks["Cities"][0], "Enchantments:")[2]
            expected = [list(re.fullmatch(r"(.*)  \(cast by (.*)\)", line).groups())
                        for line in lines if line != "NightShade"]
            self.assertTrue(expected)
            self.assertEqual(
                self.jq(document,
                        ".cities[0].enchantments[] | select(.caster.code != 0) | [.enchantment.name, .caster.name]"),
                expected)

    def test_bonuses_of_an_item(self):
        for document, blocks in self.each_game():
            # Each line is the bonus's name padded to 19 columns, its sign last, then the stored value.
            expected = [[line[:19].split(":")[0], int(line[19:])]
                        for line in field(blocks["Items In The Game"][0], "Bonuses:")[2]]
            self.assertEqual(len(expected), 7)
            self.assertEqual(self.jq(document, ".items[0].bonuses[] | [.bonus.name, .value]"), expected)

    def test_items_owned_and_a_heros_items(self):
        for document, blocks in self.each_game():
            owned = self.jq(document, ".wizards[0].items_owned[] | select(.index >= 0) | [.index, .name]")
            self.assertEqual([name for _, name in owned], field(blocks["Wizards"][0], "Items Owned:")[2])
            for index, name in owned:
                self.assertEqual(self.jq(document, f".items[] | select(.index == {index}) | .name"), [name])
            self.assertEqual(self.jq(document, ".wizards[0].items_owned[] | .name"),
                             [name for _, name in owned] + [None] * (4 - len(owned)))

            hero_block = next(block for block in blocks["Units"] if block[2][0] == "Items:")
            expected = [re.fullmatch(r"Slot \d \(.*\)  -  (.*)", line).group(1) for line in hero_block[2][2]]
            names = self.jq(document, "[.units[] | select(.hero_items)][0].hero_items[] | .name")
            self.assertEqual([name if name is not None else "None" for name in names], expected)


if __name__ == "__main__":
    ARGUMENTS.update(zip(("quillmark", "maker", "jq"), sys.argv[1:4]))
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
