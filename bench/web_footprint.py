"""The figures of bench/web_footprint.sh. usage: web_footprint.py BUILD_DIR RUNS"""

import gzip
import os
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import web_browser as wb  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def download_sizes(build, requests):
    """What the page fetched on its first visit, file by file, as gzip -9 would send it."""
    print("download on the first visit (gzip -9):")
    total = 0
    names = sorted({urllib.parse.urlsplit(path).path.lstrip("/") or "index.html"
                    for path, code in requests if code == 200})
    for name in names:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += packed
        print("  %-22s %8d bytes, %7d compressed" % (name, len(data), packed))
    print("  total %d bytes compressed (%.1f KB), %d files" % (total, total / 1024, len(names)))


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


# A 4G-like link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip.
FOUR_G = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
          "uploadThroughput": 750e3 / 8}
UNTHROTTLED = {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}


def first_picture(driver, page, base, link, first_visit):
    """Milliseconds from the page's start to its first paint (the loading line), to the
    greeting and to its first game picture. A first visit starts with nothing kept: no
    cache, no service worker. DevTools' throttling does not reach a service worker's own
    fetches, so later visits are timed unthrottled only."""
    driver.get("about:blank")
    if first_visit:
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": base, "storageTypes": "all"})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", link)
    driver.get(base + "/")
    wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text(), 30)
    greeted = driver.execute_script("return performance.now();")
    page.keys(Keys.ENTER)
    pictured = wb.wait_for("the first picture", lambda: driver.execute_script(
        "var m = performance.getEntriesByName('sapperfield-first-picture');"
        "return m.length ? m[0].startTime : null;"), 30)
    painted = driver.execute_script(
        "var p = performance.getEntriesByName('first-paint');"
        "return p.length ? p[0].startTime : null;")
    if first_visit:
        # The next first visit must not find this one's worker half installed.
        wb.wait_for("the service worker", lambda: driver.execute_script(
            "return !!navigator.serviceWorker.controller;"), 30)
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", UNTHROTTLED)
    return painted or 0.0, greeted, pictured


def report(what, times):
    print("%s, %d loads (greeting's Enter included):" % (what, len(times)))
    for i, name in enumerate(("first paint, the loading line", "greeting", "first game picture")):
        values = sorted(t[i] for t in times)
        print("  %-31s min %5.0f ms, median %5.0f ms, max %5.0f ms"
              % (name, values[0], statistics.median(values), values[-1]))


def main(build, runs):
    requests = []
    # Compressed as a web server would send it, so the throttled link carries what it would.
    with wb.serve(build, requests, compress=True) as base, wb.browser() as driver:
        page = wb.Page(driver)
        driver.execute_cdp_cmd("Network.enable", {})
        first_picture(driver, page, base, UNTHROTTLED, True)
        download_sizes(build, requests)
        report("first visit on a 4G-like link (1.6 Mbit/s, 150 ms)",
               [first_picture(driver, page, base, FOUR_G, True) for _ in range(runs)])
        report("first visit, unthrottled",
               [first_picture(driver, page, base, UNTHROTTLED, True) for _ in range(runs)])
        report("later visit (service worker), unthrottled",
               [first_picture(driver, page, base, UNTHROTTLED, False) for _ in range(runs)])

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
