#!/usr/bin/env python3
"""The page and the map in a real browser: headless Chromium driven through chromedriver.

    browser_test.py QUILLMARK SAMPLE_SAVE FULL_SAVE SCREENSHOT_DIR MAKE_CROWDED_SAVES

Writes the pages of the sample and the fully populated saved games and the sample's map with
the real quillmark in a fresh folder, opens them in Chromium, and checks what a person would see
and do: at each city's marker its owner's banner colour, the columns sorting by the page's own
script, the owner filter, the folded spell lists, a marker leading to its rows, nothing fetched
and no error in the console. On those and on crowded games from MAKE_CROWDED_SAVES, at a window
1400 pixels wide: every city's name clear of every marker, ring and other name, every disc of
units inside its square or, on a city's square, beside the city and clear of it, a count's
digits 10 pixels high at least, text large enough to read, and no table wider than the window; the
wizards' summary against the report, the left-out records against check, a short file's banner. Prints how long each page took to load (not judged), and leaves
screenshots at a laptop's width and a wide screen's in SCREENSHOT_DIR.

Standard library only: urllib speaks WebDriver's HTTP protocol, zlib decodes the screenshots.
"""

import base64
import json
import os
import random
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import xml.etree.ElementTree as ElementTree
import zlib

LAPTOP = (1366, 768)
READING = (1400, 1000)  # the window the map's sizes are chosen for
CROWDED_GAMES = 12
WIDE = (2560, 1440)
# Tall enough that the whole map of the sample is on the first screen at a laptop's width.
MAP_WINDOW = (1366, 1200)

ARGUMENTS = {}


# --- PNG ----------------------------------------------------------------------------------------

class Picture:
    """A decoded 8-bit RGB or RGBA PNG, as Chromium's screenshots are."""

    def __init__(self, png):
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        at, data = 8, b""
        while at < len(png):
            length, kind = struct.unpack(">I4s", png[at:at + 8])
            body = png[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or color not in (2, 6) or interlace != 0:
                    raise ValueError("an 8-bit RGB or RGBA PNG without interlacing was expected")
                self.channels = 3 if color == 2 else 4
            elif kind == b"IDAT":
                data += body
            at += 12 + length
        raw = zlib.decompress(data)
        stride = self.width * self.channels
        self.rows = []
        previous = bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            for x in range(stride):
                left = line[x - self.channels] if x >= self.channels else 0
                up = previous[x]
                up_left = previous[x - self.channels] if x >= self.channels else 0
                if kind == 1:
                    line[x] = (line[x] + left) & 0xFF
                elif kind == 2:
                    line[x] = (line[x] + up) & 0xFF
                elif kind == 3:
                    line[x] = (line[x] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    guess = left + up - up_left
                    nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                                  (abs(guess - up_left), 2, up_left))[2]
                    line[x] = (line[x] + nearest) & 0xFF
            self.rows.append(bytes(line))
            previous = line

    def pixel(self, x, y):
        at = x * self.channels
        return tuple(self.rows[y][at:at + 3])


# --- WebDriver ----------------------------------------------------------------------------------

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class Browser:
    """One chromedriver and one headless Chromium session, everything offline."""

    def __init__(self, folder):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        driver = shutil.which("chromedriver")
        if not chromium or not driver:
            raise RuntimeError("chromium and chromedriver must be on PATH "
                               "(Debian: apt-get install chromium chromium-driver)")
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        self.base = "http://127.0.0.1:%d" % port
        self.driver = subprocess.Popen([driver, "--port=%d" % port], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            try:
                if self.call("GET", "/status")["ready"]:
                    break
            except (urllib.error.URLError, ConnectionError):
                pass
            if time.monotonic() > deadline:
                raise RuntimeError("chromedriver did not start")
            time.sleep(0.1)
        arguments = [
            "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + os.path.join(folder, "profile"), "--hide-scrollbars",
            "--force-device-scale-factor=1", "--window-size=%d,%d" % LAPTOP,
        ]
        # Chromium's sandbox cannot start as root (as in CI); anyone else keeps it.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        capabilities = {"browserName": "chrome",
                        "goog:chromeOptions": {"binary": chromium, "args": arguments},
                        "goog:loggingPrefs": {"browser": "ALL"}}
        self.session = self.call("POST", "/session",
                                 {"capabilities": {"alwaysMatch": capabilities}})["sessionId"]

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError("%s %s: %s" % (method, path, error.read().decode(errors="replace")))

    def command(self, method, path, body=None):
        return self.call(method, "/session/%s%s" % (self.session, path), body)

    def open(self, path, size=LAPTOP):
        self.command("POST", "/window/rect", {"width": size[0], "height": size[1]})
        self.command("POST", "/url", {"url": "file://" + path})

    def run(self, script, *arguments):
        return self.command("POST", "/execute/sync", {"script": script, "args": list(arguments)})

    def find(self, selector):
        return self.command("POST", "/element", {"using": "css selector", "value": selector})[ELEMENT]

    def click(self, selector):
        self.command("POST", "/element/%s/click" % self.find(selector), {})

    def screenshot(self):
        return base64.b64decode(self.command("GET", "/screenshot"))

    def console(self):
        """What the page wrote to the console since the last call."""
        return self.command("POST", "/se/log", {"type": "browser"})

    def close(self):
        try:
            self.command("DELETE", "")
        finally:
            self.driver.terminate()
            self.driver.wait(timeout=30)


# --- The tests ----------------------------------------------------------------------------------

def recognisable_as(banner, rgb):
    """Whether a colour is one a player would call by the banner colour's name."""
    red, green, blue = rgb
    return {
        "Blue": blue > red + 60 and blue > green + 30,
        "Green": green > red + 60 and green > blue + 40,
        "Purple": red > green + 60 and blue > green + 30,  # a reddish purple
        "Red": red > green + 100 and red > blue + 100,
        "Yellow": red > blue + 120 and green > blue + 100,
        "Rebels": max(rgb) - min(rgb) < 30,  # grey
    }[banner]


# Each city's marker with the pixels inside its outline where no other shape covers it (the
# units of its square cover a corner of it).
CITY_MARKERS = """
const seen = [];
for (const marker of document.querySelectorAll('.world-map [data-table="cities"]')) {
  const rect = marker.querySelector('.mark');
  const box = rect.getBoundingClientRect();
  const clear = [];
  for (let y = Math.ceil(box.top + 1); y + 1 < box.bottom - 1; ++y)
    for (let x = Math.ceil(box.left + 1); x + 1 < box.right - 1; ++x)
      if (document.elementFromPoint(x + 0.5, y + 0.5) === rect) clear.push([x, y]);
  const [x, y] = clear.length ? clear[0] : [Math.floor(box.left + box.width / 2), Math.floor(box.top + box.height / 2)];
  seen.push({index: marker.dataset.index, x, y, clear, fill: getComputedStyle(rect).fill, onTop: clear.length > 0});
}
return seen;
"""

# Each city's owner's banner colour as the page's tables name it: the city's row names its
# owner, the owner's row in the wizards' table names the banner colour.
CITY_BANNERS = """
const headings = [...document.querySelectorAll('#wizards-table thead th')].map((th) => th.textContent.trim());
const banner = headings.findIndex((text) => text.startsWith('Banner Color'));
const banners = {};
for (const row of document.querySelectorAll('#wizards-table tbody tr'))
  banners[row.dataset.owner] = row.cells[banner].textContent.trim();
const cities = {};
for (const row of document.querySelectorAll('#cities-table tbody tr'))
  cities[row.id.split('-')[1]] = row.dataset.owner === '5' ? 'Rebels' : banners[row.dataset.owner];
return cities;
"""

COLUMN_TEXTS = """
const [table, heading] = arguments;
const headings = [...document.querySelectorAll('#' + table + ' thead th')].map((th) => th.textContent.trim());
const column = headings.findIndex((text) => text.startsWith(heading));
return [...document.querySelectorAll('#' + table + ' tbody tr')]
  .filter((row) => !row.hidden).map((row) => row.cells[column].textContent.trim());
"""


def heading_button(table, heading):
    return "#%s thead th:nth-child(%d) button" % (table, heading)


class PageInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-browser-")
        cls.screenshots = ARGUMENTS["screenshots"]
        os.makedirs(cls.screenshots, exist_ok=True)
        quillmark = ARGUMENTS["quillmark"]
        cls.pages = {}
        for name, save in (("sample", ARGUMENTS["sample"]), ("full", ARGUMENTS["full"])):
            shutil.copy(save, os.path.join(cls.folder, name + ".gam"))
            subprocess.run([quillmark, "html", "-o", name + ".html", name + ".gam"], cwd=cls.folder, check=True)
            cls.pages[name] = os.path.join(cls.folder, name + ".html")
        subprocess.run([quillmark, "map", "-o", "sample.svg", "sample.gam"], cwd=cls.folder, check=True)
        cls.map = os.path.join(cls.folder, "sample.svg")
        cls.browser = Browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.browser.console()  # what earlier tests left there

    def tearDown(self):
        problems = [entry for entry in self.browser.console() if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(problems, [], "the console holds errors or warnings")

    def load(self, name, size=LAPTOP):
        self.browser.open(self.pages[name], size)
        return self.browser.run("""
            const [navigation] = performance.getEntriesByType('navigation');
            const painted = performance.getEntriesByName('first-contentful-paint')[0];
            return {loaded: navigation.loadEventEnd, painted: painted ? painted.startTime : navigation.loadEventEnd,
                    fetched: performance.getEntriesByType('resource').length};
            """)

    def test_pages_load_without_fetching_anything(self):
        # The times are shown, not judged: a machine's speed is no test's business.
        for name in ("sample", "full"):
            timing = self.load(name)
            self.assertEqual(timing["fetched"], 0, name)
            size = os.path.getsize(self.pages[name])
            print("%s page: %d bytes, first shown after %.0f ms, loaded after %.0f ms"
                  % (name, size, timing["painted"], timing["loaded"]), flush=True)

    def test_each_city_marker_shows_its_owners_banner_colour(self):
        self.load("sample", MAP_WINDOW)
        self.browser.run("document.getElementById('map').scrollIntoView({block: 'start'});")
        banners = self.browser.run(CITY_BANNERS)
        markers = self.browser.run(CITY_MARKERS)
        picture = Picture(self.browser.screenshot())
        self.assertEqual(len(markers), 13)
        for marker in markers:
            with self.subTest(city=marker["index"]):
                self.assertTrue(marker["onTop"], "other shapes cover the whole city")
                self.assertTrue(0 <= marker["x"] < picture.width and 0 <= marker["y"] < picture.height)
                # Some pixel of it shows its fill, which is its owner's banner colour; text drawn
                # over it (the number of its units) may cover the others.
                fill = tuple(int(part) for part in marker["fill"][4:-1].split(","))
                shown = [picture.pixel(x, y) for x, y in marker["clear"]]
                seen = next((rgb for rgb in shown if all(abs(a - b) <= 2 for a, b in zip(rgb, fill))), shown[0])
                self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(seen, fill)), (seen, fill))
                self.assertTrue(recognisable_as(banners[marker["index"]], seen), (banners[marker["index"]], seen))

    def test_the_map_alone_is_a_picture_with_the_same_markers(self):
        with open(self.map, encoding="utf-8") as svg:
            root = ElementTree.fromstring(svg.read())  # well-formed XML, or this raises
        namespace = "{http://www.w3.org/2000/svg}"
        self.assertEqual(root.tag, namespace + "svg")
        cities = [group for group in root.iter(namespace + "g") if group.get("data-table") == "cities"]
        self.assertEqual(len(cities), 13)
        self.assertTrue(all(group.find(namespace + "title").text.startswith("Name: ") for group in cities))
        self.browser.open(self.map, MAP_WINDOW)
        marker = next(marker for marker in self.browser.run(CITY_MARKERS) if marker["index"] == "0")
        seen = Picture(self.browser.screenshot()).pixel(marker["x"], marker["y"])
        self.assertTrue(recognisable_as("Blue", seen), seen)  # Veyra's Tarn Hollow

    def test_a_column_sorts_both_ways_and_numbers_as_numbers(self):
        self.load("sample")
        names = self.browser.run(COLUMN_TEXTS, "cities-table", "Name")
        self.browser.click(heading_button("cities-table", 2))
        self.assertEqual(self.browser.run(COLUMN_TEXTS, "cities-table", "Name"), sorted(names, key=str.casefold))
        self.browser.click(heading_button("cities-table", 2))
        self.assertEqual(self.browser.run(COLUMN_TEXTS, "cities-table", "Name"),
                         sorted(names, key=str.casefold, reverse=True))

        population = "cities-table", "Population"
        headings = self.browser.run("return [...document.querySelectorAll('#cities-table th')].map((th) => th.textContent.trim());")
        column = next(place for place, text in enumerate(headings) if text.startswith("Population")) + 1
        self.browser.click(heading_button("cities-table", column))
        people = [int(text.split()[0]) for text in self.browser.run(COLUMN_TEXTS, *population)]
        self.assertEqual(people, sorted(people))
        self.assertNotEqual(people, sorted(people, key=str))  # 18 comes after 9

        # Back in table order by the index column.
        self.browser.click(heading_button("units-table", 1))
        self.browser.click(heading_button("units-table", 1))
        self.browser.click(heading_button("units-table", 1))
        indexes = [int(text) for text in self.browser.run(COLUMN_TEXTS, "units-table", "#")]
        self.assertEqual(indexes, sorted(indexes))
        self.assertGreater(len(indexes), 10)

    def test_the_owner_filter_keeps_one_owners_rows(self):
        self.load("sample")
        owners = self.browser.run("return [...document.querySelectorAll('#units-table tbody tr')].map((row) => row.dataset.owner);")
        self.browser.click('select[data-table="units-table"]')
        self.browser.click('select[data-table="units-table"] option[value="1"]')
        shown = self.browser.run(COLUMN_TEXTS, "units-table", "Owner")
        self.assertEqual(len(shown), owners.count("1"))
        self.assertEqual(set(shown), {"Orgrim Blackmaw"})
        counted = self.browser.run("return document.querySelector('#units .shown').textContent;")
        self.assertEqual(counted, "%d of %d" % (owners.count("1"), len(owners)))
        self.browser.click('select[data-table="units-table"] option[value=""]')
        self.assertEqual(len(self.browser.run(COLUMN_TEXTS, "units-table", "Owner")), len(owners))

    def test_spell_lists_are_folded_away_until_opened(self):
        self.load("sample")
        hidden = self.browser.run("""
            const lists = [...document.querySelectorAll('#wizards-table details')];
            return lists.map((list) => !list.open && !list.querySelector('li').checkVisibility());""")
        self.assertEqual(hidden, [True] * 4)
        self.browser.click("#wizards-0 details summary")
        self.assertTrue(self.browser.run("return document.querySelector('#wizards-0 details li').checkVisibility();"))

    def test_a_marker_leads_to_its_records_rows(self):
        self.load("sample", MAP_WINDOW)
        self.browser.run("document.querySelector('.world-map [data-table=\"cities\"][data-index=\"4\"] .mark')"
                         ".dispatchEvent(new MouseEvent('click', {bubbles: true}));")
        picked = self.browser.run("return [...document.querySelectorAll('tr.picked')].map((row) => row.id);")
        self.assertEqual(picked, ["cities-4"])
        units = self.browser.run("""
            return [...document.querySelectorAll('.world-map [data-table="units"]')]
              .map((marker) => marker.dataset.index).find((indexes) => indexes.includes(' '));""")
        self.browser.run("document.querySelector('.world-map [data-table=\"units\"][data-index=\"' + arguments[0] + '\"]')"
                         ".dispatchEvent(new MouseEvent('click'));", units)
        picked = self.browser.run("return [...document.querySelectorAll('tr.picked')].map((row) => row.id);")
        self.assertEqual(picked, ["units-" + index for index in units.split()])

    def test_names_stay_text_and_every_marker_has_a_title(self):
        # The full game's item names run into their icon byte, which holds &, <, > and " too.
        self.load("full")
        found = self.browser.run("""
            const kinds = new Set([...document.querySelectorAll('main table tbody *')].map((e) => e.localName));
            const names = [...document.querySelectorAll('#items-table tbody tr')].map((row) => row.cells[1].textContent);
            const markers = [...document.querySelectorAll('.world-map [data-table]')];
            return {kinds: [...kinds].sort(), marked: names.filter((name) => /[<>&"]/.test(name)).length,
                    markers: markers.length,
                    untitled: markers.filter((marker) => !marker.querySelector(':scope > title')).length};""")
        # A long run of letters in a name may wrap: <wbr> is the only element a name adds (a
        # city's buildings are counted in a <p> of their own; each row's index is the button that
        # shows its bytes).
        self.assertEqual(found["kinds"], ["button", "details", "li", "p", "summary", "td", "tr", "ul", "wbr"])
        self.assertGreater(found["marked"], 0)
        self.assertGreater(found["markers"], 100)
        self.assertEqual(found["untitled"], 0)

    def test_screenshots_at_a_laptops_width_and_a_wide_screens(self):
        for size in (LAPTOP, WIDE):
            for name in ("sample", "full"):
                self.load(name, size)
                path = os.path.join(self.screenshots, "%s-%dx%d.png" % (name, *size))
                with open(path, "wb") as picture:
                    picture.write(self.browser.screenshot())
                # The page never scrolls sideways: wide tables scroll inside their own frame.
                overflow = self.browser.run("return document.documentElement.scrollWidth - window.innerWidth;")
                self.assertLessEqual(overflow, 0, path)

# Every box the map draws on one plane's picture, in the window's pixels: the names, and what
# they must keep clear of.
MAP_BOXES = """
const box = (element) => { const r = element.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
const planes = [];
for (const svg of document.querySelectorAll('svg.world-map')) {
  if (!svg.querySelector('.land')) continue;
  const scale = svg.getScreenCTM().a;
  planes.push({
    labels: [...svg.querySelectorAll('text.label')].map((label) => ({text: label.textContent, box: box(label),
      size: parseFloat(getComputedStyle(label).fontSize) * scale})),
    obstacles: [...svg.querySelectorAll('.city .mark, .disc, .circle .halo, .stay')].map(box),
    cities: [...svg.querySelectorAll('[data-table="cities"]')].map((group) => box(group.querySelector('.mark'))),
    cityIndexes: [...svg.querySelectorAll('[data-table="cities"]')].map((group) => group.dataset.index),
    counts: [...svg.querySelectorAll('text.count')].map((count) => parseFloat(getComputedStyle(count).fontSize) * scale),
    land: box(svg.querySelector('.land')),
    plane: svg.querySelector('.land').classList.contains('plane-1') ? 1 : 0,
    discs: [...svg.querySelectorAll('[data-table="units"]')].filter((group) => group.querySelector('.disc'))
      .map((group) => ({index: group.dataset.index.split(' ')[0], box: box(group.querySelector('.disc'))})),
  });
}
const locations = {};
const headings = [...document.querySelectorAll('#units-table thead th')].map((th) => th.textContent.trim());
const column = headings.findIndex((text) => text.startsWith('Location'));
for (const row of document.querySelectorAll('#units-table tbody tr'))
  locations[row.id.split('-')[1]] = row.cells[column].textContent.trim();
const cityHeadings = [...document.querySelectorAll('#cities-table thead th')].map((th) => th.textContent.trim());
const cityColumn = cityHeadings.findIndex((text) => text.startsWith('Location'));
const cityLocations = {};
for (const row of document.querySelectorAll('#cities-table tbody tr'))
  cityLocations[row.id.split('-')[1]] = row.cells[cityColumn].textContent.trim();
return {planes, locations, cityLocations};
"""


def overlap(a, b, slack=0.5):
    """Whether two boxes share more than a sliver (antialiasing aside)."""
    return (a["left"] < b["right"] - slack and b["left"] < a["right"] - slack
            and a["top"] < b["bottom"] - slack and b["top"] < a["bottom"] - slack)


class MapAtAGlance(unittest.TestCase):
    """The page's map at the window its sizes are chosen for, on the sample and crowded games."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-glance-")
        quillmark = ARGUMENTS["quillmark"]
        subprocess.run([ARGUMENTS["crowded"], cls.folder, str(CROWDED_GAMES)], check=True)
        cls.games = ["crowded-%d" % n for n in range(CROWDED_GAMES)]
        shutil.copy(ARGUMENTS["sample"], os.path.join(cls.folder, "sample.gam"))
        shutil.copy(ARGUMENTS["full"], os.path.join(cls.folder, "full.gam"))
        cls.games[:0] = ["sample", "full"]
        for name in cls.games:
            subprocess.run([quillmark, "html", "-o", name + ".html", name + ".gam"], cwd=cls.folder, check=True)
        cls.browser = Browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, name, size=READING):
        self.browser.open(os.path.join(self.folder, name + ".html"), size)

    def test_every_name_is_clear_and_every_disc_inside_its_square_or_beside_its_city(self):
        for name in self.games:
            self.open(name)
            found = self.browser.run(MAP_BOXES)
            with self.subTest(game=name):
                self.assertEqual(len(found["planes"]), 2)
                for plane in found["planes"]:
                    labels = plane["labels"]
                    for at, label in enumerate(labels):
                        for obstacle in plane["obstacles"]:
                            self.assertFalse(overlap(label["box"], obstacle), (label, obstacle))
                        for other in labels[at + 1:]:
                            self.assertFalse(overlap(label["box"], other["box"]), (label, other))
                        self.assertGreaterEqual(label["size"], 11, label)
                    for size in plane["counts"]:
                        self.assertGreaterEqual(size, 10)
                    square = (plane["land"]["right"] - plane["land"]["left"]) / 60
                    plane_city_locations = [found["cityLocations"][index] for index in plane["cityIndexes"]]
                    for disc in plane["discs"]:
                        location = found["locations"][disc["index"]]
                        x, y, plane_name = location.split()
                        left = plane["land"]["left"] + int(x[:-1]) * square
                        top = plane["land"]["top"] + int(y[:-1]) * square
                        box = disc["box"]
                        if location not in found["cityLocations"].values():
                            self.assertTrue(box["left"] >= left - 0.5 and box["right"] <= left + square + 0.5
                                            and box["top"] >= top - 0.5 and box["bottom"] <= top + square + 0.5,
                                            (disc, x, y, left, top, square))
                            continue
                        # Beside the city: off a corner of its mark, on the map, clear of the city
                        # (of the others too where a corner is, which the map's own test shows).
                        land = plane["land"]
                        self.assertTrue(box["left"] >= max(left - square, land["left"]) - 0.5
                                        and box["right"] <= min(left + 2 * square, land["right"]) + 0.5
                                        and box["top"] >= max(top - square, land["top"]) - 0.5
                                        and box["bottom"] <= min(top + 2 * square, land["bottom"]) + 0.5,
                                        (disc, x, y, left, top, square))
                        own = next(city for city, where in zip(plane["cities"], plane_city_locations)
                                   if where == location)
                        self.assertFalse(overlap(box, own, slack=1), (disc, own))

    def test_nothing_is_wider_than_the_window(self):
        for name in self.games:
            self.open(name)
            widths = self.browser.run("""
                return {page: document.documentElement.scrollWidth, window: window.innerWidth,
                        frames: [...document.querySelectorAll('section')].map((section) =>
                          [section.id, section.scrollWidth, section.clientWidth,
                           ...[...section.querySelectorAll('.table-wrap')].map((w) => w.scrollWidth - w.clientWidth)])};""")
            with self.subTest(game=name):
                self.assertEqual(widths["page"], widths["window"])
                for frame in widths["frames"]:
                    self.assertLessEqual(frame[1], frame[2], frame)
                    self.assertTrue(all(extra <= 0 for extra in frame[3:]), frame)

    def test_both_planes_side_by_side_from_1000_pixels_and_one_above_the_other_below(self):
        for width, beside in ((1000, True), (1400, True), (999, False), (800, False)):
            self.open("sample", (width, 1000))
            planes = self.browser.run("""
                return [...document.querySelectorAll('svg.plane-map')].map((svg) => {
                  const r = svg.getBoundingClientRect(); return [r.left, r.top, r.right]; });""")
            with self.subTest(width=width):
                self.assertEqual(len(planes), 2)
                self.assertEqual(planes[0][1] == planes[1][1], beside)
                self.assertTrue(all(right <= width for _, _, right in planes))


# The blocks of a report's section, each as its captions' values and its lists' lines.
def report_blocks(report, title):
    parts = re.split(r"\n([^\n]+)\n-+\n", "\n" + report)
    section = dict(zip(parts[1::2], parts[2::2]))[title]
    blocks = []
    for text in section.split("\n\n\n"):
        block, caption = {}, None
        for line in text.strip("\n").split("\n"):
            if line.startswith("     "):
                block[caption].append(line.strip())
            elif line:
                caption, _, value = line.partition(":")
                block[caption] = [value.strip()] if value.strip() else []
        if block:
            blocks.append(block)
    return blocks


class WhatThePageTells(unittest.TestCase):
    """The page's summary, its left-out records and its banner, against the report and check."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-tells-")
        cls.quillmark = ARGUMENTS["quillmark"]
        shutil.copy(ARGUMENTS["sample"], os.path.join(cls.folder, "sample.gam"))
        with open(os.path.join(cls.folder, "noise.gam"), "wb") as noise:
            noise.write(random.Random(7).randbytes(78896))
        with open(os.path.join(cls.folder, "short.gam"), "wb") as short:
            short.write(b"root:x:0:0:root:/root:/bin/bash\n" * 20)
        with open(ARGUMENTS["sample"], "rb") as sample, open(os.path.join(cls.folder, "long.gam"), "wb") as long:
            long.write(sample.read() + b"and more")
        for name in ("sample", "noise", "short", "long"):
            subprocess.run([cls.quillmark, "html", "-o", name + ".html", name + ".gam"], cwd=cls.folder,
                           check=True, stderr=subprocess.DEVNULL)
        cls.browser = Browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def run_quillmark(self, *arguments):
        return subprocess.run([self.quillmark, *arguments], cwd=self.folder, capture_output=True, text=True).stdout

    def open(self, name):
        self.browser.open(os.path.join(self.folder, name + ".html"), READING)

    def test_the_wizards_summary_has_the_reports_figures(self):
        report = self.run_quillmark("report", "sample.gam")
        wizards = report_blocks(report, "Wizards")
        cities = report_blocks(report, "Cities")
        units = report_blocks(report, "Units")
        self.open("sample")
        cards = self.browser.run("""
            return [...document.querySelectorAll('.wizard-card')].map((card) => {
              const figures = {name: card.querySelector('h3').textContent};
              for (const figure of card.querySelectorAll('[data-figure]'))
                figures[figure.dataset.figure] = figure.querySelector('dd').textContent;
              figures.colour = getComputedStyle(card).borderTopColor;
              return figures; });""")
        self.assertEqual(len(cards), len(wizards))
        for card, wizard in zip(cards, wizards):
            name = wizard["Name"][0]
            with self.subTest(wizard=name):
                mine = [city for city in cities if city["Mayor"] == [name]]
                expected = {
                    "name": name, "fame": wizard["Fame"][0], "gold": wizard["Gold Coins"][0],
                    "mana": wizard["Mana Crystals"][0], "casting-skill": wizard["Casting Skill"][0],
                    "cities": str(len(mine)),
                    "population": str(sum(int(city["Population"][0].split()[0]) for city in mine)),
                    "units": str(sum(unit["Owner"] == [name] for unit in units)),
                    "heroes": str(len(wizard.get("Heroes", []))),
                    "items": str(len(wizard.get("Items Owned", []))),
                    "spells": str(sum(line.endswith("Can Be Cast") for line in wizard["Spells"])),
                    "researching": wizard["Researching"][0],
                }
                self.assertEqual({key: card[key] for key in expected}, expected)
                rgb = tuple(int(part) for part in card["colour"][4:-1].split(","))
                self.assertTrue(recognisable_as(wizard["Banner Color"][0], rgb), card["colour"])

    def test_the_left_out_section_lists_what_check_lists(self):
        for name, folded in (("sample", None), ("noise", True)):
            checked = [line.split(": ", 1)[1] for line in self.run_quillmark("check", name + ".gam").splitlines()]
            checked = [line for line in checked if not line[0].isdigit()]  # the file's length aside
            self.open(name)
            listed = self.browser.run("""
                const section = document.getElementById('left-out');
                const details = section.querySelector('details');
                return {folded: details ? !details.open : null,
                        rows: [...section.querySelectorAll('tbody tr')].map((row) =>
                          row.cells[0].textContent + '[' + row.cells[1].textContent + '] at offset ' +
                          row.cells[2].textContent + ': ' + row.cells[3].textContent)};""")
            with self.subTest(game=name):
                self.assertEqual(listed["rows"], checked)
                self.assertEqual(listed["folded"], folded)
        self.assertGreater(len(checked), 100)

    def test_a_file_not_a_saved_games_length_shows_a_banner_in_checks_words(self):
        said = {name: self.run_quillmark("check", name + ".gam").splitlines()[0].split(": ", 1)[1]
                for name in ("short", "long")}
        self.assertIn("shorter than", said["short"])
        self.assertIn("longer than", said["long"])
        for name, banner in (("short", said["short"]), ("long", said["long"]), ("sample", None)):
            self.open(name)
            shown = self.browser.run("""
                const banner = document.querySelector('.file-warning');
                return banner && banner.checkVisibility() ? banner.textContent : null;""")
            self.assertEqual(shown, banner, name)

    def test_level_sorts_by_rank_then_experience_and_size_by_size(self):
        self.open("sample")
        headings = self.browser.run("return [...document.querySelectorAll('#units-table th')].map((th) => th.textContent.trim());")
        column = next(place for place, text in enumerate(headings) if text.startswith("Level")) + 1
        self.browser.click(heading_button("units-table", column))
        levels = self.browser.run(COLUMN_TEXTS, "units-table", "Level")
        ranks = [["Recruit", "Regular", "Veteran", "Elite", "Ultra-Elite", "Champion"],
                 ["Hero", "Myrmidon", "Captain", "Commander", "Champion", "Lord", "Grand Lord", "Super Hero",
                  "Demi-God"]]
        def rank(text):
            title, experience = text.rsplit(" (", 1)
            places = [names.index(title) for names in ranks if title in names]
            return places[0], int(experience.split()[0])
        keys = [rank(text) for text in levels]
        self.assertEqual(keys, sorted(keys))
        self.assertNotEqual(levels, sorted(levels))
        self.browser.click(heading_button("cities-table", 5))
        sizes = self.browser.run(COLUMN_TEXTS, "cities-table", "Size")
        order = ["Outpost", "Hamlet", "Village", "Town", "City", "Capital"]
        self.assertEqual([order.index(size) for size in sizes], sorted(order.index(size) for size in sizes))


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit("usage: browser_test.py QUILLMARK SAMPLE_SAVE FULL_SAVE SCREENSHOT_DIR MAKE_CROWDED_SAVES")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), sample=os.path.abspath(sys.argv[2]),
                     full=os.path.abspath(sys.argv[3]), screenshots=os.path.abspath(sys.argv[4]),
                     crowded=os.path.abspath(sys.argv[5]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
