#!/usr/bin/env python3
"""quillmark history on twelve turns of one campaign, run as a user runs it.

    history_test.py QUILLMARK MAKE_SAMPLE_SAVES SCREENSHOT_DIR

Makes the campaign with the sample's maker in a fresh folder, then checks each figure of the JSON
Lines, the CSV (read with Python's csv module) and the page's table against what quillmark json
gives for the same save, counted here from its records; the saves' order by the time they were
written; and the page in headless Chromium: no console error, one chart per figure, one line per
wizard in its banner colour, seen in the pixels; and a campaign longer than the page shows in
full, its earlier changes counted.
"""

import csv
import html
import html.parser
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page"))
import browser_test  # noqa: E402  (the WebDriver and PNG pieces)

ARGUMENTS = {}
TURNS = 12
FIGURES = ["fame", "gold", "mana_crystals", "casting_skill", "cities", "population", "units",
           "heroes", "items_owned", "spells_castable"]
CAN_BE_CAST = 2
CHART_WINDOW = (1366, 1700)


def expected_rows(document):
    """Each wizard's figures, counted from the records of `quillmark json`."""
    rows = []
    for wizard in document["wizards"]:
        index = wizard["index"]
        cities = [city for city in document["cities"] if city["owner"]["code"] == index]
        rows.append({
            "wizard": index,
            "name": wizard["name"],
            "banner_color": wizard["banner_color"],
            "fame": wizard["fame"],
            "gold": wizard["gold"],
            "mana_crystals": wizard["mana_crystals"],
            "casting_skill": wizard["casting_skill"],
            "cities": len(cities),
            "population": sum(city["population"] for city in cities),
            "units": sum(1 for unit in document["units"] if unit["owner"]["code"] == index),
            "heroes": sum(1 for hero in document["heroes"] if hero["wizard"] == index),
            "items_owned": sum(1 for item in wizard["items_owned"] if item["index"] >= 0),
            "spells_castable": sum(1 for spell in wizard["spells"] if spell["state"]["code"] == CAN_BE_CAST),
            "researching": wizard["researching"],
        })
    return rows


class History(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-history-")
        subprocess.run([ARGUMENTS["maker"], "--campaign", str(TURNS), cls.folder], check=True)
        cls.saves = sorted(name for name in os.listdir(cls.folder) if name.endswith(".GAM"))
        # Given newest first: the history puts them back in the order they were written.
        cls.given = list(reversed(cls.saves))
        cls.expected = {}
        for save in cls.saves:
            document = json.loads(cls.quillmark("json", save))
            cls.expected[save] = expected_rows(document)
        cls.expected_lines = [(save, row) for save in cls.saves for row in cls.expected[save]]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    @classmethod
    def quillmark(cls, *arguments):
        return subprocess.run([ARGUMENTS["quillmark"], *arguments], cwd=cls.folder, check=True,
                              stdout=subprocess.PIPE).stdout.decode()

    def test_the_campaign_changes_every_figure(self):
        # A fixture in which a figure never moved would not show a history that mixes saves up.
        for figure in FIGURES + ["researching"]:
            values = {json.dumps(row[figure]) for _, row in self.expected_lines}
            self.assertGreater(len(values), 1, figure)

    def test_json_lines_give_each_figure_of_each_save_in_the_order_written(self):
        lines = self.quillmark("history", "--json", *self.given).splitlines()
        self.assertEqual(len(lines), len(self.expected_lines))
        times = []
        for line, (save, row) in zip(lines, self.expected_lines):
            record = json.loads(line)
            self.assertEqual(record["file"], save)
            for key, value in row.items():
                self.assertEqual(record[key], value, "%s, wizard %d: %s" % (save, row["wizard"], key))
            times.append(record["time"])
        self.assertEqual(times[0], "2026-12-01T00:00:00Z")
        self.assertEqual(times, sorted(times))

    def test_as_given_keeps_the_command_lines_order(self):
        lines = self.quillmark("history", "--json", "--as-given", *self.given).splitlines()
        self.assertEqual([json.loads(line)["file"] for line in lines],
                         [save for save in self.given for _ in self.expected[save]])

    def test_csv_parses_to_the_same_figures(self):
        # A path with a comma and a quote in it must come back whole.
        odd = 'turn "one", first.GAM'
        shutil.copy(os.path.join(self.folder, self.saves[0]), os.path.join(self.folder, odd))
        os.utime(os.path.join(self.folder, odd), ns=(0, 0))
        raw = subprocess.run([ARGUMENTS["quillmark"], "history", "--csv", *self.given, odd], cwd=self.folder,
                             check=True, stdout=subprocess.PIPE).stdout
        os.remove(os.path.join(self.folder, odd))
        self.assertTrue(raw.endswith(b"\r\n"))
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""), "every line ends in CR LF")
        rows = list(csv.DictReader(io.StringIO(raw.decode("utf-8"), newline="")))
        expected = [(odd, row) for row in self.expected[self.saves[0]]] + self.expected_lines
        self.assertEqual(len(rows), len(expected))
        for read, (save, row) in zip(rows, expected):
            self.assertEqual(read["file"], save)
            self.assertEqual(read["name"], row["name"])
            self.assertEqual(int(read["banner_color_code"]), row["banner_color"]["code"])
            self.assertEqual(read["banner_color"], row["banner_color"]["name"])
            for figure in FIGURES:
                self.assertEqual(int(read[figure]), row[figure], "%s: %s" % (save, figure))
            self.assertEqual(int(read["researching_code"]), row["researching"]["code"])
            self.assertEqual(read["researching"], row["researching"]["name"])

    def test_changes_name_each_record_under_its_kind_with_diffs_words(self):
        # Each pair's fold holds what quillmark diff says of that pair, a section per kind, each
        # record headed by its name, not its table and place, its changes listed.
        reader = ChangesRead()
        reader.feed(self.quillmark("history", *self.given))
        pairs = list(zip(self.saves, self.saves[1:]))
        self.assertEqual([fold[0] for fold in reader.folds], [("summary", "%s \u2192 %s" % pair) for pair in pairs])
        for fold, (older, newer) in zip(reader.folds, pairs):
            said = subprocess.run([ARGUMENTS["quillmark"], "diff", older, newer], cwd=self.folder,
                                  stdout=subprocess.PIPE).stdout.decode()  # 1: they differ
            self.assertEqual(fold[1:], diff_as_read(said), newer)
        self.assertTrue(any(("h4", "Veyra") in fold for fold in reader.folds))

    def test_what_happened_tells_each_pairs_events(self):
        # The page's section holds, under each two saves in turn, what quillmark events tells of
        # that pair alone.
        page = self.quillmark("history", *self.given)
        section = re.search(r'<section class="events" id="events">(.*?)</section>', page, re.S).group(1)
        told = re.findall(r"<h3>(.*?)</h3>\n(?:<ul>\n(.*?)</ul>|<p>(.*?)</p>)", section, re.S)
        pairs = list(zip(self.saves, self.saves[1:]))
        self.assertEqual([heading for heading, _, _ in told], ["%s \u2192 %s" % pair for pair in pairs])
        for (_, items, nothing), (older, newer) in zip(told, pairs):
            lines = [html.unescape(item) for item in re.findall(r"<li>(.*?)</li>", items)]
            expected = [line[2:] for line in self.quillmark("events", older, newer).splitlines()[1:]]
            self.assertEqual(lines, expected, newer)
            self.assertEqual(nothing, "" if expected else "Nothing happened.")


class ChangesRead(html.parser.HTMLParser):
    """The Changes section's folds: each pair's summary, then its section titles (h3), record
    headings (h4), changes (li) and paragraphs (p) in the order they come, as text."""

    def __init__(self):
        super().__init__()
        self.folds, self.inside, self.text = [], False, None

    def handle_starttag(self, tag, attributes):
        if tag == "section" and ("id", "changes") in attributes:
            self.inside = True
        elif self.inside and tag == "details":
            self.folds.append([])
        elif self.inside and self.folds and tag in ("summary", "h3", "h4", "li", "p"):
            self.text = [tag, ""]

    def handle_endtag(self, tag):
        if tag == "main":
            self.inside = False
        elif self.text is not None and tag == self.text[0]:
            self.folds[-1].append(tuple(self.text))
            self.text = None

    def handle_data(self, data):
        if self.text is not None:
            self.text[1] += data


def diff_as_read(text):
    """quillmark diff's text as the page lays it out: each section's title, each record's heading
    without its table and place, each change without its indent."""
    lines = text.splitlines()
    read = []
    for at, line in enumerate(lines):
        record = re.match(r"[a-z_]+\[\d+\]: (.*)$", line)
        if not line or set(line) == {"-"}:
            continue
        if line.startswith("  "):
            read.append(("li", line[2:]))
        elif record:
            read.append(("h4", record.group(1)))
        else:
            read.append(("h3", line))
    return read or [("p", "Nothing changed.")]


PAGE_TABLE = """
const figures = [...document.querySelectorAll('table.history thead th')].map((th) => th.dataset.figure || th.textContent);
return [...document.querySelectorAll('table.history tbody tr')].map((row) => {
  const cells = {};
  [...row.cells].forEach((cell, at) => { cells[figures[at]] = cell.textContent; });
  cells.wizard = Number(row.dataset.wizard);
  return cells;
});
"""

# How many of a line's points are drawn: those Chart.js draws, with a radius, and the marks at
# the lines' ends, each at its line's last value, that the page draws itself on a long campaign.
DOTS_DRAWN = """
const dotsDrawn = (chart, at) =>
  chart.getDatasetMeta(at).data.filter((point) => point.options.radius > 0).length +
  (chart.endMarks || []).filter(([line, point]) => line === at &&
    point === chart.data.datasets[at].data.findLastIndex((value) => value !== null)).length;
"""

# Each chart's lines, and its place on the screen, with its legend hidden so that only the
# lines carry the wizards' colours.
CHARTS = DOTS_DRAWN + """
return [...document.querySelectorAll('canvas[data-figure]')].map((canvas) => {
  const chart = Chart.getChart(canvas);
  chart.options.plugins.legend.display = false;
  chart.update();
  const box = canvas.getBoundingClientRect();
  return {figure: canvas.dataset.figure, lines: chart.data.datasets.map((set) => set.label),
          dots: chart.data.datasets.map((set, at) => dotsDrawn(chart, at)),
          styles: chart.data.datasets.map((set) => set.pointStyle + ' ' + set.rotation),
          left: box.left, top: box.top, width: box.width, height: box.height};
});
"""


SHOW_ONLY = """
for (const canvas of document.querySelectorAll('canvas[data-figure]')) {
  const chart = Chart.getChart(canvas);
  chart.data.datasets.forEach((set, at) => chart.setDatasetVisibility(at, at === arguments[0]));
  chart.update();
}
"""


class HistoryPageInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        History.setUpClass()
        cls.history = History
        cls.page = os.path.join(History.folder, "history.html")
        History.quillmark("history", "-o", "history.html", *History.given)
        cls.browser = browser_test.Browser(History.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        History.tearDownClass()

    def test_page_shows_a_chart_per_figure_a_line_per_wizard_and_the_table(self):
        self.browser.console()
        self.browser.open(self.page, CHART_WINDOW)
        problems = [entry for entry in self.browser.console() if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(problems, [], "the console holds errors or warnings")

        cells = self.browser.run(PAGE_TABLE)
        expected = self.history.expected_lines
        self.assertEqual(len(cells), len(expected))
        for read, (save, row) in zip(cells, expected):
            self.assertEqual(read["File"], save)
            self.assertEqual(read["wizard"], row["wizard"])
            for figure in FIGURES:
                self.assertEqual(int(read[figure]), row[figure], "%s: %s" % (save, figure))
            self.assertEqual(read["Researching"], row["researching"]["name"])

        # The changes from each save to the next, folded.
        folded = self.browser.run("return [...document.querySelectorAll('#changes details')]"
                                  ".map((fold) => [fold.open, fold.querySelector('summary').textContent]);")
        self.assertEqual(folded, [[False, "%s \u2192 %s" % pair] for pair in zip(self.history.saves, self.history.saves[1:])])

        wizards = self.history.expected[self.history.saves[-1]]
        charts = self.browser.run(CHARTS)
        self.assertEqual([chart["figure"] for chart in charts], FIGURES)
        for chart in charts:
            self.assertEqual(chart["lines"], [wizard["name"] for wizard in wizards], chart["figure"])
            self.assertEqual(chart["dots"], [TURNS] * len(wizards), "a dot for each of a few saves")
            self.assertEqual(len(set(chart["styles"])), len(wizards), "a point style for each wizard")
        # Lines of equal figures lie on each other: each wizard's lines are looked at alone.
        os.makedirs(ARGUMENTS["screenshots"], exist_ok=True)
        for shown, wizard in enumerate(wizards):
            self.browser.run(SHOW_ONLY, shown)
            png = self.browser.screenshot()
            with open(os.path.join(ARGUMENTS["screenshots"], "history-wizard-%d.png" % shown), "wb") as shot:
                shot.write(png)
            picture = browser_test.Picture(png)
            for chart in charts:
                self.assertLessEqual(chart["top"] + chart["height"], picture.height, "the chart is on the screen")
                counts = {other["banner_color"]["name"]: 0 for other in wizards}
                for y in range(int(chart["top"]), int(chart["top"] + chart["height"])):
                    for x in range(int(chart["left"]), int(chart["left"] + chart["width"])):
                        rgb = picture.pixel(x, y)
                        for banner in counts:
                            if browser_test.recognisable_as(banner, rgb):
                                counts[banner] += 1
                own = wizard["banner_color"]["name"]
                # A line across the chart, three pixels wide, is hundreds of pixels of its colour.
                self.assertGreater(counts.pop(own), 300, "%s: the %s line" % (chart["figure"], own))
                self.assertEqual(set(counts.values()), {0}, "%s: only the %s line is shown" % (chart["figure"], own))

class LongCampaignPage(unittest.TestCase):
    """A campaign longer than the page shows in full: the newest pairs' changes in full, the
    earlier ones counted, the table of the newest saves, and charts of every save without dots."""

    TURNS = 130
    CHANGES_SHOWN = 50
    TABLE_SAVES = 100

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-long-history-")
        subprocess.run([ARGUMENTS["maker"], "--campaign", str(cls.TURNS), cls.folder], check=True)
        cls.saves = sorted(name for name in os.listdir(cls.folder) if name.endswith(".GAM"))
        subprocess.run([ARGUMENTS["quillmark"], "history", "-o", "long.html", *cls.saves], cwd=cls.folder,
                       check=True)
        cls.browser = browser_test.Browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def records_changed(self, older, newer):
        """The records quillmark diff names between two saves: its lines that begin with a table's name."""
        run = subprocess.run([ARGUMENTS["quillmark"], "diff", older, newer], cwd=self.folder,
                             stdout=subprocess.PIPE)
        return sum(1 for line in run.stdout.decode().splitlines() if line[:1].islower())

    def events_told(self, older, newer):
        """The events quillmark events tells between two saves: its lines under the pair's heading."""
        run = subprocess.run([ARGUMENTS["quillmark"], "events", older, newer], cwd=self.folder,
                             stdout=subprocess.PIPE)
        return sum(1 for line in run.stdout.decode().splitlines() if line.startswith("  "))

    def test_the_newest_changes_in_full_the_earlier_counted_and_the_newest_saves_in_the_table(self):
        self.browser.console()
        self.browser.open(os.path.join(self.folder, "long.html"), CHART_WINDOW)
        problems = [entry for entry in self.browser.console() if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(problems, [], "the console holds errors or warnings")
        pairs = list(zip(self.saves, self.saves[1:]))
        shown = pairs[-self.CHANGES_SHOWN:]
        counted = pairs[:-self.CHANGES_SHOWN]

        folded = self.browser.run("return [...document.querySelectorAll('#changes details summary')]"
                                  ".map((summary) => summary.textContent);")
        self.assertEqual(folded, ["%s \u2192 %s" % pair for pair in shown])
        counts = self.browser.run("return [...document.querySelectorAll('#changes ul.counted li')]"
                                  ".map((line) => line.textContent);")
        expected = []
        for older, newer in counted:
            records = self.records_changed(older, newer)
            said = "Nothing changed." if records == 0 else "%d record%s changed" % (records, "" if records == 1 else "s")
            expected.append("%s \u2192 %s: %s" % (older, newer, said))
        self.assertEqual(counts, expected)
        self.assertGreater(sum(1 for line in counts if "records changed" in line), 0)
        self.assertIn("quillmark diff OLDER NEWER",
                      self.browser.run("return document.querySelector('#changes p').textContent;"))

        # What happened, under the same split: the newest pairs under their names, the earlier ones
        # by how many events quillmark events tells between their two saves.
        headings = self.browser.run("return [...document.querySelectorAll('#events h3')]"
                                    ".map((heading) => heading.textContent);")
        self.assertEqual(headings, ["%s \u2192 %s" % pair for pair in shown])
        counts = self.browser.run("return [...document.querySelectorAll('#events ul.counted li')]"
                                  ".map((line) => line.textContent);")
        expected = []
        for older, newer in counted:
            told = self.events_told(older, newer)
            said = "Nothing happened." if told == 0 else "%d event%s" % (told, "" if told == 1 else "s")
            expected.append("%s \u2192 %s: %s" % (older, newer, said))
        self.assertEqual(counts, expected)
        self.assertGreater(sum(1 for line in counts if line.endswith(" events")), 0)
        self.assertIn("quillmark events OLDER NEWER",
                      self.browser.run("return document.querySelector('#events p').textContent;"))

        files = self.browser.run("return [...new Set([...document.querySelectorAll('table.history tbody tr')]"
                                 ".map((row) => row.cells[0].textContent))];")
        self.assertEqual(files, self.saves[-self.TABLE_SAVES:])
        self.assertEqual(self.browser.run("return document.querySelector('#saves p').textContent;"),
                         "The newest %d of the %d saves; quillmark history --csv gives the rows of every save."
                         % (self.TABLE_SAVES, self.TURNS))

        lines = self.browser.run(DOTS_DRAWN + """
return [...document.querySelectorAll('canvas[data-figure]')].map((canvas) =>
  Chart.getChart(canvas).data.datasets.map((set, at) => [set.data.length,
    dotsDrawn(Chart.getChart(canvas), at)]));""")
        self.assertEqual(len(lines), len(FIGURES))
        for chart in lines:
            # Every save, and a dot only at the line's end, where its wizard's shape shows.
            self.assertEqual(set(map(tuple, chart)), {(self.TURNS, 1)}, "every save, no dot for each")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: history_test.py QUILLMARK MAKE_SAMPLE_SAVES SCREENSHOT_DIR")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), maker=os.path.abspath(sys.argv[2]),
                     screenshots=os.path.abspath(sys.argv[3]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
