#!/usr/bin/env python3
"""How long a page takes to open in headless Chromium, as a user opens it from a file.

    open-page.py PAGE [RUNS]

Opens PAGE RUNS times (default 5) in a fresh headless Chromium through chromedriver (the tests'
Browser) and prints the median milliseconds from the start of the navigation to the end of its
load event, by which the page's own scripts have run (the history's charts are drawn), then to
the first frame painted after it.
"""

import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "page"))
import browser_test  # noqa: E402

TIMES = """
const done = arguments[0];
requestAnimationFrame(() => requestAnimationFrame(() => {
  const timing = performance.getEntriesByType("navigation")[0];
  done([timing.loadEventEnd, performance.now()]);
}));
"""


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: open-page.py PAGE [RUNS]")
    page = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    loads, frames = [], []
    with tempfile.TemporaryDirectory(prefix="qmark-open-") as folder:
        browser = browser_test.Browser(folder)
        try:
            for _ in range(runs):
                browser.open(page)
                load, frame = browser.command("POST", "/execute/async", {"script": TIMES, "args": []})
                loads.append(load)
                frames.append(frame)
                browser.command("POST", "/url", {"url": "about:blank"})
        finally:
            browser.close()
    print("%d %d" % (statistics.median(loads), statistics.median(frames)))


if __name__ == "__main__":
    main()
