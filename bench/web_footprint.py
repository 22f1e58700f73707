"""The figures of bench/web_footprint.sh. usage: web_footprint.py BUILD_DIR RUNS"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import web_browser as wb  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PAGE_FILES = ("sapperfield.html", "sapperfield.js", "sapperfield.wasm")
TICKS = os.sysconf("SC_CLK_TCK")


def download_sizes(build):
    print("download (gzip -9):")
    total = 0
    for name in PAGE_FILES:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += packed
        print("  %-18s %8d bytes, %7d compressed" % (name, len(data), packed))
    print("  total %d bytes compressed (%.1f KB)" % (total, total / 1024))


def descendants(root):
    """The process ids under root, root excluded."""
    children = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(pid))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_ticks(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])  # utime, stime
    return total


def rest_cpu(driver, seconds=10.0):
    """The share of one core all of the browser's processes used over seconds."""
    pids = descendants(driver.service.process.pid)
    before, start = cpu_ticks(pids), time.monotonic()
    time.sleep(seconds)
    used, spent = cpu_ticks(pids) - before, time.monotonic() - start
    return 100.0 * used / TICKS / spent, len(pids)


def first_picture(driver, page, base):
    """Milliseconds from the page's start to its first game picture, and to the greeting."""
    driver.get("about:blank")
    driver.get(base + "/sapperfield.html")
    wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text(), 20)
    greeted = driver.execute_script("return performance.now();")
    page.keys(Keys.ENTER)
    pictured = wb.wait_for("the first picture", lambda: driver.execute_script(
        "var m = performance.getEntriesByName('sapperfield-first-picture');"
        "return m.length ? m[0].startTime : null;"), 20)
    return pictured, greeted


def main(build, runs):
    download_sizes(build)
    with wb.serve(build) as base, wb.browser() as driver:
        page = wb.Page(driver)
        times = [first_picture(driver, page, base) for _ in range(runs)]
        pictures = sorted(t[0] for t in times)
        print("first game picture after page start, %d loads (greeting's Enter included):" % runs)
        print("  min %.0f ms, median %.0f ms, max %.0f ms (the greeting showed at %.0f..%.0f ms)"
              % (pictures[0], statistics.median(pictures), pictures[-1],
                 min(t[1] for t in times), max(t[1] for t in times)))

        # At rest: the game waits for input with the pointer still over the canvas.
        page.move(320, 240)
        time.sleep(2)
        # Chromium does some work of its own once, about half a minute after it starts (an
        # empty page shows it too); the later windows show the page at rest.
        print("CPU of all Chromium processes over 10 s, game at rest, windows one after another:")
        for _ in range(5):
            share, count = rest_cpu(driver)
            print("  %.2f%% of a core (%d processes)" % (share, count))
        driver.get("about:blank")
        time.sleep(2)
        share, count = rest_cpu(driver)
        print("  for comparison, an empty page: %.2f%% of a core (%d processes)" % (share, count))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
