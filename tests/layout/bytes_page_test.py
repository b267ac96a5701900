#!/usr/bin/env python3
"""A record's bytes on the page, in headless Chromium driven through chromedriver.

    bytes_page_test.py QUILLMARK SAMPLE_SAVE

Writes the sample's page with the real quillmark in a fresh folder and opens it: clicking a
row's index shows the record's bytes in hexadecimal, each byte the loader reads as the file
holds it and each byte it does not read as "··"; hovering a field marks its bytes, hovering a
byte marks its field and the field's other bytes; at 800 pixels the panel fits the window.
"""

import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("browser_test", os.path.join(HERE, "..", "page", "browser_test.py"))
browser_test = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(browser_test)
Browser, ELEMENT = browser_test.Browser, browser_test.ELEMENT

ARGUMENTS = {}


def hover(browser, selector):
    """The pointer moved onto the element, as a person's mouse moves."""
    element = browser.find(selector)
    browser.command("POST", "/actions", {"actions": [{
        "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
        "actions": [{"type": "pointerMove", "duration": 0, "origin": {ELEMENT: element}, "x": 0, "y": 0}]}]})


class BytesOnThePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-bytes-page-")
        shutil.copy(ARGUMENTS["save"], os.path.join(cls.folder, "SAVE1.GAM"))
        run = lambda *args: subprocess.run([ARGUMENTS["quillmark"], *args], cwd=cls.folder, check=True,
                                           capture_output=True, text=True).stdout
        run("html", "-o", "SAVE1.html", "SAVE1.GAM")
        cls.layout = json.loads(run("layout", "--json"))
        with open(os.path.join(cls.folder, "SAVE1.GAM"), "rb") as save:
            cls.save = save.read()
        cls.browser = Browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def expected_lines(self, table_name, index):
        """The panel's lines: offset, then each byte as the file holds it, or ·· when not read."""
        table = next(t for t in self.layout["tables"] if t["name"] == table_name)
        start = table["offset"] + index // table["per_group"] * table["group_stride"] + \
            index % table["per_group"] * table["record_size"]
        read = set()

        def add_fields(fields, base):
            for field in fields:
                for entry in range(field["count"]):
                    at = base + field["offset"] + entry * field["stride"]
                    read.update(range(at, at + field["size"]))
        add_fields(table["fields"], 0)
        # The records inside this one, a wizard's hero slots, with the bytes their fields read.
        for inner in self.layout["tables"]:
            if inner["per_group"] < inner["count"] and inner["group_stride"] == table["record_size"] and \
                    table["offset"] < inner["offset"] < table["offset"] + table["record_size"]:
                for slot in range(inner["per_group"]):
                    add_fields(inner["fields"], inner["offset"] - table["offset"] + slot * inner["record_size"])
        lines = []
        for line in range(0, table["record_size"], 16):
            cells = ["%02x" % self.save[start + at] if at in read else "\u00b7\u00b7"
                     for at in range(line, min(line + 16, table["record_size"]))]
            lines.append("%5d %s" % (line, " ".join(cells)))
        return lines

    def open_record(self, row, size=browser_test.LAPTOP):
        self.browser.open(os.path.join(self.folder, "SAVE1.html"), size)
        # Scrolled to the middle of the window, as a person brings a row into view, clear of the
        # headings that stay at the top.
        self.browser.run("document.querySelector(arguments[0]).scrollIntoView({block: 'center'});",
                         "#%s button.show-bytes" % row)
        self.browser.click("#%s button.show-bytes" % row)

    def test_clicking_a_rows_index_shows_its_bytes(self):
        for row, table, index in (("units-12", "units", 12), ("cities-0", "cities", 0), ("wizards-0", "wizards", 0)):
            with self.subTest(row=row):
                self.open_record(row)
                shown = self.browser.run("""
                    const panel = document.getElementById('bytes-view');
                    return {hidden: panel.hidden, title: panel.querySelector('h2').textContent,
                            hex: panel.querySelector('.bytes-hex').textContent};""")
                self.assertFalse(shown["hidden"])
                self.assertEqual(shown["title"], "Bytes of %s[%d]" % (table, index))
                self.assertEqual(shown["hex"].rstrip("\n").split("\n"), self.expected_lines(table, index))

    def test_hovering_a_field_marks_its_bytes_and_a_byte_its_field(self):
        self.open_record("units-12")
        marked = """return [...document.querySelectorAll('#bytes-view .marked')]
                     .map((e) => e.localName + ':' + e.textContent);"""
        # The owner, the record's byte 7: its one byte.
        hover(self.browser, "#bytes-view .bytes-fields li:nth-child(4)")
        self.assertEqual(self.browser.run(marked), ["span:%02x" % self.save[47280 + 7],
                                                    "li:owner @7 u8 = %d" % self.save[47280 + 7]])
        # The experience's second byte, 19: both its bytes and the field.
        hover(self.browser, "#bytes-view .bytes-hex span:nth-of-type(20)")
        self.assertEqual(self.browser.run(marked), [
            "span:%02x" % self.save[47280 + 18], "span:%02x" % self.save[47280 + 19],
            "li:experience @18 s16 = %d" % int.from_bytes(self.save[47298:47300], "little", signed=True)])
        # A byte no field reads marks nothing.
        hover(self.browser, "#bytes-view .bytes-hex span:nth-of-type(12)")
        self.assertEqual(self.browser.run(marked), [])

    def test_the_panel_fits_a_narrow_window(self):
        self.open_record("wizards-0", (800, 900))
        sizes = self.browser.run("""
            const panel = document.getElementById('bytes-view');
            return {scroll: panel.scrollWidth, client: panel.clientWidth,
                    page: document.documentElement.scrollWidth, window: window.innerWidth};""")
        self.assertLessEqual(sizes["scroll"], sizes["client"])
        self.assertLessEqual(sizes["page"], sizes["window"])
        self.assertEqual([entry for entry in self.browser.console() if entry["level"] == "SEVERE"], [])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: bytes_page_test.py QUILLMARK SAMPLE_SAVE")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), save=os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
