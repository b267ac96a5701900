#!/usr/bin/env python3
"""The pages as everyone reads them, in headless Chromium at 800 and 1400 pixels.

    readable_pages_test.py QUILLMARK MAKE_SAMPLE_SAVES AXE_FOLDER SCREENSHOT_DIR

Writes with the real quillmark, in a fresh folder, the page of the sample, the page of the fully
populated game and the history of a campaign of the sample's maker, and checks in each:

- axe-core (npm's, installed into AXE_FOLDER by this test when it is not there, and put into the
  page by the test only) finds no violation of impact "serious" or "critical";
- seen without red, green or blue cones (Machado, Oliveira and Fernandes's matrices at severity
  1), every two owner colours of the map stay at least 12 apart by CIEDE2000, and besides colour
  each owner has a shape of its own on the map, in its legend and in the charts, and the charts
  name each line at its end;
- at 800 and at 1400 pixels: every link of the navigation leaves its heading wholly below the
  sticky header, no table is wider than its box, and no word of a table breaks inside.

Screenshots of each page at both widths, and after each link of its navigation, are left in
SCREENSHOT_DIR.
"""

import itertools
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402  (the WebDriver and PNG pieces)

ARGUMENTS = {}
WIDTHS = (800, 1400)
WINDOW_HEIGHT = 1000
CAMPAIGN_TURNS = 12
LEAST_DIFFERENCE = 12  # CIEDE2000

# Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
SIMULATIONS = {
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}


# --- Colour ---------------------------------------------------------------------------------------

def linear(channel):
    channel /= 255
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


def simulated(rgb, matrix):
    channels = [linear(c) for c in rgb]
    return [min(1.0, max(0.0, sum(matrix[row][k] * channels[k] for k in range(3)))) for row in range(3)]


def lab(linear_rgb):
    """CIELAB (D65) of a colour in linear sRGB."""
    r, g, b = linear_rgb
    xyz = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b,
           0.2126729 * r + 0.7151522 * g + 0.0721750 * b,
           0.0193339 * r + 0.1191920 * g + 0.9503041 * b)
    white = (0.95047, 1.0, 1.08883)

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
    fx, fy, fz = (f(value / reference) for value, reference in zip(xyz, white))
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(first, second):
    """The CIEDE2000 difference of two CIELAB colours (Sharma, Wu and Dalal's formulation)."""
    l1, a1, b1 = first
    l2, a2, b2 = second
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7)))
    a1, a2 = (1 + g) * a1, (1 + g) * a2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    h1 = math.degrees(math.atan2(b1, a1)) % 360 if c1 else 0
    h2 = math.degrees(math.atan2(b2, a2)) % 360 if c2 else 0
    dl, dc = l2 - l1, c2 - c1
    dh = 0.0
    if c1 * c2:
        dh = h2 - h1
        dh += -360 if dh > 180 else 360 if dh < -180 else 0
    big_dh = 2 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2))
    l_mean, c_mean = (l1 + l2) / 2, (c1 + c2) / 2
    if not c1 * c2:
        h_mean = h1 + h2
    elif abs(h1 - h2) <= 180:
        h_mean = (h1 + h2) / 2
    else:
        h_mean = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_mean - 30)) + 0.24 * math.cos(math.radians(2 * h_mean))
         + 0.32 * math.cos(math.radians(3 * h_mean + 6)) - 0.20 * math.cos(math.radians(4 * h_mean - 63)))
    rotation = 30 * math.exp(-((h_mean - 275) / 25) ** 2)
    rc = 2 * math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (l_mean - 50) ** 2 / math.sqrt(20 + (l_mean - 50) ** 2)
    sc, sh = 1 + 0.045 * c_mean, 1 + 0.015 * c_mean * t
    rt = -math.sin(math.radians(2 * rotation)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (big_dh / sh) ** 2 + rt * (dc / sc) * (big_dh / sh))


def rgb_of(css):
    """(r, g, b) of "rgb(1, 2, 3)" or "#010203"."""
    if css.startswith("#"):
        return tuple(int(css[at:at + 2], 16) for at in (1, 3, 5))
    return tuple(int(float(part)) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])


class CiedeFormula(unittest.TestCase):
    def test_pairs_of_sharma_wu_and_dalal(self):
        # Pairs from the formula's published test data, with their differences.
        for first, second, difference in [((50, 2.6772, -79.7751), (50, 0, -82.7485), 2.0425),
                                          ((50, 2.5, 0), (73, 25, -18), 27.1492),
                                          ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644)]:
            self.assertAlmostEqual(ciede2000(first, second), difference, places=3)


# --- The pages ------------------------------------------------------------------------------------

def axe_source():
    """axe-core's script, installed with npm into AXE_FOLDER when it is not there yet."""
    folder = ARGUMENTS["axe"]
    script = os.path.join(folder, "node_modules", "axe-core", "axe.min.js")
    if not os.path.exists(script):
        npm = shutil.which("npm")
        if npm is None:
            raise RuntimeError("npm must be on PATH to install axe-core (Debian: apt-get install npm)")
        os.makedirs(folder, exist_ok=True)
        subprocess.run([npm, "install", "--no-audit", "--no-fund", "--prefix", folder, "axe-core@4"],
                       check=True, stdout=subprocess.DEVNULL, timeout=300)
    with open(script, encoding="utf-8") as source:
        return source.read()


# Every owner's colour and shape where the map draws it: each city's mark and units' mark by
# the owner's class, and each legend entry's mark by the name beside it.
MAP_OWNERS = """
const shapeOf = (element) => {
  if (!element) return null;
  if (element.tagName !== 'path') return element.tagName;
  // A path's points in sixths of the box around them: its shape whatever its place and size.
  const numbers = element.getAttribute('d').replace(/[MLZ]/g, ' ').trim().split(/\\s+/).map(Number);
  const xs = numbers.filter((_, at) => at % 2 === 0), ys = numbers.filter((_, at) => at % 2 === 1);
  const [left, right, top, bottom] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  return 'path ' + xs.map((x, at) => Math.round((x - left) / (right - left) * 6) + ',' +
                                      Math.round((ys[at] - top) / (bottom - top) * 6)).join(' ');
};
const owners = {};
for (const group of document.querySelectorAll('svg.world-map [data-table="cities"], svg.world-map [data-table="units"]')) {
  const mark = group.querySelector(':scope > .mark, :scope > .disc');
  if (!mark || mark.tagName === 'path' && group.querySelector(':scope > path.disc[d*="A"]')) continue;  // a shared disc's slice
  const owner = [...group.classList].find((name) => name !== 'city' && name !== 'units');
  (owners[owner] = owners[owner] || {fills: new Set(), shapes: new Set()});
  owners[owner].fills.add(getComputedStyle(mark).fill);
  owners[owner].shapes.add(shapeOf(mark));
}
const legend = [...document.querySelectorAll('svg.world-map g.legend')].map((entry) => {
  const mark = entry.querySelector(':scope > g > .mark');
  return mark ? {words: entry.querySelector('text').textContent, owner: mark.parentElement.getAttribute('class'),
                 fill: getComputedStyle(mark).fill, shape: shapeOf(mark)} : null;
}).filter((entry) => entry);
return {owners: Object.fromEntries(Object.entries(owners).map(([owner, seen]) =>
          [owner, {fills: [...seen.fills], shapes: [...seen.shapes]}])), legend};
"""

# The navigation's links, and where each one's target lands below the header once followed.
NAVIGATION = """
return [...document.querySelectorAll('header.top nav a')].map((link) => link.getAttribute('href'));
"""
FOLLOW = """
const [href] = arguments;
document.querySelector('header.top nav a[href="' + href + '"]').click();
"""
LANDED = """
const [href] = arguments;
const target = document.getElementById(href.slice(1));
const heading = target.querySelector('h2') || target;
return {header: document.querySelector('header.top').getBoundingClientRect().bottom,
        heading: heading.getBoundingClientRect().top, scrolled: window.scrollY,
        room: document.documentElement.scrollHeight - window.innerHeight};
"""

# Each table's width against its box's, once its section has been brought near the screen.
TABLE_FITS = """
const [at] = arguments;
const box = document.querySelectorAll('.table-wrap')[at];
box.scrollIntoView({block: 'start'});
return null;
"""
TABLE_WIDTH = """
const [at] = arguments;
const box = document.querySelectorAll('.table-wrap')[at];
const table = box.querySelector('table');
return {id: table.id || table.className, table: table.getBoundingClientRect().width, box: box.clientWidth,
        scroll: box.scrollWidth, folded: table.classList.contains('folded')};
"""
TABLE_COUNT = "return document.querySelectorAll('.table-wrap').length;"

# The words of a table's first rows that a line break cuts: a word's text laid out on more than
# one line has rectangles at more than one height. A word may run on over several text nodes
# (a <wbr> between them), so each cell's text is looked at whole, a list entry at a time.
BROKEN_WORDS = """
const [at, rows] = arguments;
const table = document.querySelectorAll('.table-wrap')[at].querySelector('table');
const broken = [];
const range = document.createRange();
for (const row of [...table.tBodies[0].rows].slice(0, rows)) {
  if (row.hidden) continue;
  for (const cell of row.cells) {
    // Each character of the cell's shown text, as its text node and its place in it.
    const places = [];
    let text = '';
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    let block = null;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.parentElement.closest('details:not([open]) > :not(summary)')) continue;
      // A list's entries are lines of their own: a space between them.
      const own = node.parentElement.closest('li, summary, td');
      // So is a <wbr>, which the page puts only in a run of letters longer than any word.
      const afterBreak = node.previousSibling && node.previousSibling.nodeName === 'WBR';
      if ((own !== block || afterBreak) && text !== '') { places.push(null); text += ' '; }
      block = own;
      for (let offset = 0; offset < node.textContent.length; ++offset) places.push([node, offset]);
      text += node.textContent;
    }
    for (const match of text.matchAll(/\\S+/g)) {
      const [startNode, startOffset] = places[match.index];
      const [endNode, endOffset] = places[match.index + match[0].length - 1];
      range.setStart(startNode, startOffset);
      range.setEnd(endNode, endOffset + 1);
      const tops = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
      if (tops.size > 1) broken.push(match[0]);
    }
  }
}
return broken;
"""

# The charts' wizards: each line's point style and the names written at the lines' ends.
CHART_CUES = """
return [...document.querySelectorAll('canvas[data-figure]')].map((canvas) => {
  const chart = Chart.getChart(canvas);
  return {styles: chart.data.datasets.map((set) => set.pointStyle + ' ' + set.rotation),
          colors: chart.data.datasets.map((set) => set.borderColor),
          endLabels: chart.config.plugins.some((plugin) => plugin.id === 'endLabels'),
          ticks: chart.scales.y.ticks.map((tick) => tick.value)};
});
"""


class ReadablePages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-readable-")
        quillmark = ARGUMENTS["quillmark"]
        subprocess.run([ARGUMENTS["maker"], cls.folder, os.path.join(cls.folder, "full")], check=True,
                       stdout=subprocess.DEVNULL)
        campaign = os.path.join(cls.folder, "campaign")
        subprocess.run([ARGUMENTS["maker"], "--campaign", str(CAMPAIGN_TURNS), campaign], check=True,
                       stdout=subprocess.DEVNULL)
        cls.pages = {}
        for name, arguments in (("sample", ["html", "SAVE1.GAM"]), ("full", ["html", "full/SAVE1.GAM"]),
                                ("history", ["history"] + sorted(os.path.join("campaign", save) for save in
                                                                 os.listdir(campaign)))):
            cls.pages[name] = os.path.join(cls.folder, name + ".html")
            subprocess.run([quillmark] + arguments[:1] + ["-o", cls.pages[name]] + arguments[1:], cwd=cls.folder,
                           check=True)
        cls.axe = axe_source()
        cls.browser = browser_test.Browser(cls.folder)
        os.makedirs(ARGUMENTS["screenshots"], exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, name, width):
        self.browser.open(self.pages[name], (width, WINDOW_HEIGHT))
        # The page's own script has run once the load is over.
        deadline = time.monotonic() + 30
        while self.browser.run("return document.readyState;") != "complete" and time.monotonic() < deadline:
            time.sleep(0.05)
        self.settle()

    def settle(self):
        """Two frames: what a scroll or a resize changed is laid out and observed."""
        self.browser.command("POST", "/execute/async", {"script": (
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done(null)));"), "args": []})

    def test_axe_core_finds_nothing_serious_or_critical(self):
        for name in self.pages:
            for width in WIDTHS:
                with self.subTest(page=name, width=width):
                    self.open(name, width)
                    self.browser.run(self.axe + "\nreturn null;")
                    result = self.browser.command("POST", "/execute/async", {"script": (
                        "const done = arguments[arguments.length - 1];"
                        "axe.run(document, {resultTypes: ['violations']})"
                        ".then((found) => done(found.violations.map((v) => ({id: v.id, impact: v.impact,"
                        " help: v.help, nodes: v.nodes.slice(0, 8).map((n) => n.target.join(' '))}))))"
                        ".catch((error) => done({error: String(error)}));"), "args": []})
                    self.assertNotIn("error", result, result)
                    serious = [v for v in result if v["impact"] in ("serious", "critical")]
                    self.assertEqual(serious, [], json.dumps(serious, indent=1))

    def test_owners_stay_apart_seen_with_any_colour_vision_and_have_a_shape_each(self):
        self.open("sample", 1400)
        found = self.browser.run(MAP_OWNERS)
        owners = found["owners"]
        # Every owner the sample's map draws is in its legend, the rebels too.
        self.assertEqual(set(owners), {entry["owner"] for entry in found["legend"]})
        self.assertIn("rebels", owners)
        for owner, seen in owners.items():
            self.assertEqual(len(seen["fills"]), 1, owner)
            self.assertEqual(len(seen["shapes"]), 1, (owner, seen["shapes"]))
        self.assertEqual(len({seen["shapes"][0] for seen in owners.values()}), len(owners), owners)
        for entry in found["legend"]:
            with self.subTest(legend=entry["words"]):
                self.assertEqual(entry["fill"], owners[entry["owner"]]["fills"][0])
                self.assertEqual(entry["shape"], owners[entry["owner"]]["shapes"][0])
        # Every colour the map has for an owner, the five banners', the rebels' and an unknown
        # owner's, as its style gives them.
        with open(self.pages["sample"], encoding="utf-8") as page:
            rules = re.findall(r"\.world-map \.(\w+) rect,\.world-map \.\1 \.mark,\.world-map \.\1 \.disc\{fill:(#[0-9a-f]{6})",
                               page.read())
        colours = {owner: rgb_of(fill) for owner, fill in rules if owner != "key"}
        self.assertEqual(set(colours), {"blue", "green", "purple", "red", "yellow", "rebels", "unknown"})
        for owner, seen in owners.items():
            self.assertEqual(rgb_of(seen["fills"][0]), colours[owner], owner)
        for vision, matrix in SIMULATIONS.items():
            seen = {owner: lab(simulated(rgb, matrix)) for owner, rgb in colours.items()}
            for first, second in itertools.combinations(sorted(seen), 2):
                with self.subTest(vision=vision, pair=(first, second)):
                    self.assertGreaterEqual(ciede2000(seen[first], seen[second]), LEAST_DIFFERENCE)

    def test_each_wizards_line_has_a_point_style_of_its_own_and_its_name_at_its_end(self):
        self.open("history", 1400)
        for chart in self.browser.run(CHART_CUES):
            self.assertEqual(len(set(chart["styles"])), len(chart["styles"]), chart)
            self.assertTrue(chart["endLabels"], chart)
            # Every figure is a count: whole numbers on the scale.
            self.assertTrue(all(float(tick).is_integer() for tick in chart["ticks"]), chart)
        colours = [rgb_of(colour) for colour in self.browser.run(CHART_CUES)[0]["colors"]]
        for vision, matrix in SIMULATIONS.items():
            for first, second in itertools.combinations(colours, 2):
                difference = ciede2000(lab(simulated(first, matrix)), lab(simulated(second, matrix)))
                self.assertGreaterEqual(difference, LEAST_DIFFERENCE, (vision, first, second))

    def test_navigation_tables_and_words_at_800_and_1400_pixels(self):
        for name in self.pages:
            for width in WIDTHS:
                with self.subTest(page=name, width=width):
                    self.open(name, width)
                    with open(os.path.join(ARGUMENTS["screenshots"], "%s-%d.png" % (name, width)), "wb") as shot:
                        shot.write(self.browser.screenshot())
                    for href in self.browser.run(NAVIGATION):
                        self.browser.run("window.scrollTo(0, 0);")
                        self.browser.run(FOLLOW, href)
                        self.settle()
                        landed = self.browser.run(LANDED, href)
                        with open(os.path.join(ARGUMENTS["screenshots"], "%s-%d-%s.png" % (name, width, href[1:])),
                                  "wb") as shot:
                            shot.write(self.browser.screenshot())
                        # A target near the page's end cannot be scrolled up to the header.
                        if landed["scrolled"] < landed["room"] - 1:
                            self.assertGreaterEqual(landed["heading"], landed["header"], (href, landed))
                    for at in range(self.browser.run(TABLE_COUNT)):
                        self.browser.run(TABLE_FITS, at)
                        self.settle()
                        self.settle()
                        table = self.browser.run(TABLE_WIDTH, at)
                        self.assertLessEqual(table["table"], table["box"] + 1, table)
                        self.assertLessEqual(table["scroll"], table["box"] + 1, table)
                        self.assertEqual(self.browser.run(BROKEN_WORDS, at, 120), [], table["id"])


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: readable_pages_test.py QUILLMARK MAKE_SAMPLE_SAVES AXE_FOLDER SCREENSHOT_DIR")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), maker=os.path.abspath(sys.argv[2]),
                     axe=os.path.abspath(sys.argv[3]), screenshots=os.path.abspath(sys.argv[4]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
