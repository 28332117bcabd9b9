#!/usr/bin/python3
"""Start-up of the web page against a page holding an empty module, in headless Chromium.

Each run navigates to a page and takes the time from the start of the navigation to the first
frame drawn after the program's first window is shown (for the empty page: after its main has
run), as the page's own clock gives it. Runs come in pairs, one of each page in alternating
order, in the same browser; the medians, their ratio and the median of the pairs' ratios are
printed.

Usage: startup_bench.py PAGE EMPTY_PAGE [PAIRS]
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
import web_controller  # noqa: E402

# Set before any script of the page runs: the time of the first frame after the window is shown.
WATCH = """
new MutationObserver((changes, observer) => {
  if (!document.querySelector('#pc-screen > .pc-window[data-shown], body[data-started]')) return;
  observer.disconnect();
  requestAnimationFrame(() => { window.pcShownAt = performance.now(); });
}).observe(document, {subtree: true, attributes: true, childList: true});
"""


def shown_after(browser, page):
    browser.get("file://" + page)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        shown = browser.execute_script("return window.pcShownAt")
        if shown is not None:
            return shown
        time.sleep(0.005)
    raise RuntimeError("never shown: " + page)


def main():
    page, empty = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    browser = web_controller.start_browser()
    browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    try:
        shown_after(browser, page)  # the browser's own first start is not the page's
        shown_after(browser, empty)
        times = {page: [], empty: []}
        ratios = []
        for pair in range(pairs):
            order = (page, empty) if pair % 2 == 0 else (empty, page)
            for which in order:
                times[which].append(shown_after(browser, which))
            ratios.append(times[page][-1] / times[empty][-1])
    finally:
        browser.quit()
    program, floor = statistics.median(times[page]), statistics.median(times[empty])
    print("web page start-up, median of %d pairs, navigation to the first frame shown:" % pairs)
    print("  promptcraft.html  %7.1f ms  (%s)" % (program, os.path.getsize(page)))
    print("  empty page        %7.1f ms  (%s)" % (floor, os.path.getsize(empty)))
    print("  ratio of medians  %7.2f     (goal: at most 1.5)" % (program / floor))
    print("  median of the pairs' ratios %.2f" % statistics.median(ratios))


if __name__ == "__main__":
    main()
