"""Loads the web page in a headless Chromium the ways it can go: a first visit, whose every
fetched file together stays under 100 KB gzip-compressed, which asks for the .wasm before
the .js has arrived and leaves the page installable; a reload once the server has stopped,
which still greets and plays from the service worker's files; a new build's version on
every part; and the page's own message for a .wasm cut short or missing, for the page
opened as a file, and for a browser without WebAssembly.
usage: /usr/bin/python3 tests/e2e/web_load.py build-web"""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

from selenium.webdriver.common.keys import Keys

import web_browser as wb
from waits import GUARD_SECONDS
from web_browser import CYAN

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUDGET = 100 * 1024  # bytes, gzip -9, of everything the page fetches
# What the page cannot do without.
CORE = {"index.html", "loader.js", "sapperfield.js", "sapperfield.wasm", "service_worker.js",
        "manifest.webmanifest", "sapperfield.svg"}


def status(page):
    """The page's loading or failure text, and whether it is a failure."""
    return page.driver.execute_script(
        "var s = document.getElementById('status');"
        "return [s.hidden ? '' : s.textContent, s.classList.contains('failed')];")


def greet_and_play(page, when):
    """The greeting, Enter, and a first picture that is the program's screen."""
    wb.wait_for("the greeting " + when, lambda: "Press Enter to continue..." in page.console_text())
    page.keys(Keys.ENTER)
    wb.wait_for("the screen " + when, page.screen_shown)
    wb.wait_for("the cyan background " + when, lambda: page.pixel(5, 300) == CYAN)
    problem = page.canvas_problem()
    assert problem is None, "%s: the canvas is not the program's screen: %s" % (when, problem)


def file_name(path):
    name = urllib.parse.urlsplit(path).path.lstrip("/")
    return name or "index.html"


def first_visit_and_offline(driver, build):
    page = wb.Page(driver)
    requests = []
    server = wb.Server(build, requests)
    try:
        driver.get(server.base + "/")
        greet_and_play(page, "on the first visit")
        # The service worker takes the page over once it has kept every file.
        wb.wait_for("the service worker", lambda: driver.execute_script(
            "return !!navigator.serviceWorker.controller;"))

        fetched = {file_name(path) for path, code in requests if code == 200}
        missing = CORE - fetched
        assert not missing, "the page never fetched %s" % sorted(missing)
        total = 0
        for name in sorted(fetched):
            with open(os.path.join(build, name), "rb") as f:
                packed = len(gzip.compress(f.read(), 9))
            total += packed
            print("web_load:   %-22s %6d bytes gzip" % (name, packed))
        assert total < BUDGET, "the page fetches %d bytes gzip, over %d" % (total, BUDGET)
        print("web_load: the first visit fetched %d files, %.1f KB gzip in all"
              % (len(fetched), total / 1024))

        # The .wasm is on its way before the .js has arrived, not asked for by it.
        timing = {file_name(name): (start, end)
                  for name, start, end in driver.execute_script(
                      "return performance.getEntriesByType('resource')"
                      "    .map(e => [e.name, e.startTime, e.responseEnd]);")}
        wasm_start, js_end = timing["sapperfield.wasm"][0], timing["sapperfield.js"][1]
        assert wasm_start < js_end, "the .wasm was asked for at %.1f ms, once the .js had " \
            "arrived at %.1f ms" % (wasm_start, js_end)

        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        assert not errors, "the page cannot be installed: %r" % errors
        print("web_load: installable")
    finally:
        server.stop()

    # No server now: the service worker's files alone.
    driver.refresh()
    greet_and_play(page, "with the server stopped")
    print("web_load: with the server stopped a reload greeted and played")
    errors = page.errors()
    assert not errors, "the page reported errors: %r" % errors


def page_version(folder):
    with open(os.path.join(folder, "index.html")) as f:
        return re.search(r'data-version="([0-9a-f]+)"', f.read()).group(1)


def regenerate(folder):
    subprocess.run(["cmake", "-DSOURCE=" + ROOT, "-DOUT=" + folder, "-P",
                    os.path.join(ROOT, "cmake", "WebPage.cmake")], check=True, timeout=GUARD_SECONDS)


def versions(build, scratch):
    """A changed .js or .wasm makes a new version, and it is the only one the parts name."""
    before = page_version(build)
    for name in ("sapperfield.js", "sapperfield.wasm"):
        folder = tempfile.mkdtemp(dir=scratch)
        for part in CORE:
            shutil.copy(os.path.join(build, part), folder)
        regenerate(folder)
        assert page_version(folder) == before, "the same files made another version"
        with open(os.path.join(folder, name), "ab") as f:
            f.write(b"\n")
        regenerate(folder)
        after = page_version(folder)
        assert after != before, "a changed %s kept the version %s" % (name, before)
        for part in ("index.html", "service_worker.js", "manifest.webmanifest"):
            with open(os.path.join(folder, part)) as f:
                text = f.read()
            named = set(re.findall(r"v=([0-9a-f]+)", text)) | set(
                re.findall(r"VERSION = '([0-9a-f]+)'", text))
            assert named == {after}, "%s names the versions %r, not %s" % (part, named, after)
    print("web_load: a changed sapperfield.js or .wasm gave every part a new version")


def failures(driver, build, scratch):
    page = wb.Page(driver)
    wasm_size = os.path.getsize(os.path.join(build, "sapperfield.wasm"))

    def cut(folder):
        os.truncate(os.path.join(folder, "sapperfield.wasm"), wasm_size // 2)

    def remove(folder):
        os.remove(os.path.join(folder, "sapperfield.wasm"))

    cases = (
        ("a .wasm cut short", cut,
         ["sapperfield.wasm is damaged", "It has %d bytes, where this page was built with %d"
          % (wasm_size // 2, wasm_size)]),
        ("no .wasm", remove, ["sapperfield.wasm is missing from the server (HTTP 404"]),
    )
    for what, spoil, says in cases:
        folder = tempfile.mkdtemp(dir=scratch)
        for part in CORE:
            shutil.copy(os.path.join(build, part), folder)
        spoil(folder)
        # Each server is an origin of its own, with no service worker of an earlier one.
        with wb.serve(folder) as base:
            driver.get(base + "/")
            text, failed = wb.wait_for(what, lambda: (lambda s: s if s[1] else None)(status(page)))
        for line in ["Sapperfield cannot start."] + says:
            assert line in text, "%s: the page says %r" % (what, text)
        assert page.console_text() == "", "%s: the game wrote %r" % (what, page.console_text())
        print("web_load: %s: the page says so" % what)

    driver.get("file://" + os.path.abspath(os.path.join(build, "index.html")))
    text, failed = wb.wait_for("the file:// message", lambda: (lambda s: s if s[1] else None)(
        status(page)))
    for line in ("opened as a file", "tools/web --serve", "python3 -m http.server"):
        assert line in text, "opened as a file, the page says %r" % text
    print("web_load: opened as a file: the page says how to serve it")

    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                           {"source": "delete window.WebAssembly;"})
    with wb.serve(build) as base:
        driver.get(base + "/")
        text, failed = wb.wait_for("the WebAssembly message", lambda: (
            lambda s: s if s[1] else None)(status(page)))
    assert "does not run WebAssembly" in text, "without WebAssembly the page says %r" % text
    print("web_load: without WebAssembly: the page says so")


def main(build):
    scratch = tempfile.mkdtemp(prefix="sapper-web-load-")
    try:
        with wb.browser() as driver:
            first_visit_and_offline(driver, build)
        versions(build, scratch)
        with wb.browser() as driver:
            failures(driver, build, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web")
