"""Loads the web page in a headless Chromium the ways it can go: from a folder that holds
the page's files and nothing else, with its PNG icons at their sizes; a first visit, whose
every fetched file together stays under 100 KB gzip-compressed, which asks for the .wasm
before the .js has arrived and leaves the page installable, and whose loading line is gone
once the greeting shows; a reload on a network that takes the connection and never
answers, and one once the server has stopped, which still greet and play from the service
worker's files; a new build's version on every part; and the page's own message for a
.wasm, loader.js or sapperfield.js missing or cut short, for the page opened as a file,
and for a browser without WebAssembly.
usage: /usr/bin/python3 tests/e2e/web_load.py build-web/page"""

import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse

from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.common.keys import Keys

import web_browser as wb
from waits import GUARD_SECONDS, WAIT_SECONDS, wait_until
from web_browser import CYAN

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUDGET = 100 * 1024  # bytes, gzip -9, of everything the page fetches
# What the page cannot do without.
CORE = {"index.html", "loader.js", "sapperfield.js", "sapperfield.wasm", "service_worker.js",
        "manifest.webmanifest", "sapperfield.svg"}
# The icons for phones that take no SVG, by their size in pixels: one a phone's home screen
# takes from the page's head, two from the manifest.
ICONS = {"sapperfield-180.png": 180, "sapperfield-192.png": 192, "sapperfield-512.png": 512}
# Everything the folder to deploy holds.
PAGE = CORE | set(ICONS)


def status(page):
    """The page's loading or failure text, and whether it is a failure."""
    return page.driver.execute_script(
        "var s = document.getElementById('status');"
        "return [s.hidden ? '' : s.textContent, s.classList.contains('failed')];")


def greet_and_play(page, when):
    """The greeting with the loading line gone, Enter, and a first picture that is the
    program's screen."""
    wb.wait_for("the greeting " + when, lambda: "Press Enter to continue..." in page.console_text())
    shown = page.driver.execute_script(
        "var s = document.getElementById('status');"
        "return s.getClientRects().length ? s.textContent : null;")
    assert shown is None, "%s: the greeting shows below %r" % (when, shown)
    page.keys(Keys.ENTER)
    wb.wait_for("the screen " + when, page.screen_shown)
    wb.wait_for("the cyan background " + when, lambda: page.pixel(5, 300) == CYAN)
    problem = page.canvas_problem()
    assert problem is None, "%s: the canvas is not the program's screen: %s" % (when, problem)


def file_name(path):
    name = urllib.parse.urlsplit(path).path.lstrip("/")
    return name or "index.html"


def png_size(path):
    """The width and height a PNG file's header gives."""
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s is no PNG" % path
    return struct.unpack(">II", head[16:24])


def deploy_folder(build):
    """The folder holds the page's files and nothing else, ready to copy to a web server;
    the page and its manifest name the PNG icons, each drawn at its size."""
    held = set(os.listdir(build))
    assert held == PAGE, "the page's folder holds %s besides the page and lacks %s" % (
        sorted(held - PAGE), sorted(PAGE - held))
    for name, size in ICONS.items():
        got = png_size(os.path.join(build, name))
        assert got == (size, size), "%s is %dx%d, not %d px square" % ((name,) + got + (size,))
    with open(os.path.join(build, "index.html")) as f:
        head = f.read()
    touch_icon = re.search(r'<link rel="apple-touch-icon" href="([^"?]+)', head)
    assert touch_icon and touch_icon.group(1) == "sapperfield-180.png", \
        "the page gives no 180 px apple-touch-icon: %r" % (touch_icon and touch_icon.group(0))
    with open(os.path.join(build, "manifest.webmanifest")) as f:
        icons = json.load(f)["icons"]
    pngs = {(i["src"].split("?")[0], i["sizes"]) for i in icons if i["type"] == "image/png"}
    assert pngs == {("sapperfield-192.png", "192x192"), ("sapperfield-512.png", "512x512")}, \
        "the manifest's PNG icons are %r" % sorted(pngs)
    print("web_load: the folder holds the page's %d files and nothing else, the icons at "
          "180, 192 and 512 px" % len(held))


def network_wait(build):
    """The seconds the service worker gives the network before it answers from its files."""
    with open(os.path.join(build, "service_worker.js")) as f:
        return int(re.search(r"NETWORK_SECONDS = (\d+);", f.read()).group(1))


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

        # A network that takes the connection and never answers: the service worker asks it
        # for the page, gives it a few seconds and then answers from its files.
        wait = network_wait(build)
        server.silence()
        start = time.monotonic()
        driver.set_page_load_timeout(WAIT_SECONDS)
        try:
            driver.refresh()
        except TimeoutException:
            raise AssertionError("on a network that never answers the page was still loading "
                                 "after %d s" % WAIT_SECONDS)
        finally:
            driver.set_page_load_timeout(GUARD_SECONDS)
        greet_and_play(page, "on a network that never answers")
        took = time.monotonic() - start
        assert "/" in server.held, "the page was not asked of the network: %r" % server.held
        assert took >= wait, "the page came from the service worker after %.1f s, before " \
            "the network had its %d s" % (took, wait)
        print("web_load: on a network that never answered the page greeted and played after "
              "%.1f s (the network's wait %d s)" % (took, wait))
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
        for part in PAGE:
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


# The kept caches and the workers of the page's registration.
WORKER_STATE = """
var done = arguments[0];
var name = function(w) { return w ? w.scriptURL.split('/').pop() + ' ' + w.state : null; };
navigator.serviceWorker.getRegistration().then(function(r) {
  return caches.keys().then(function(keys) {
    done({caches: keys.sort(), installing: name(r && r.installing),
          waiting: name(r && r.waiting), active: name(r && r.active)});
  });
}).catch(function(e) { done({caches: null, error: String(e)}); });
"""


def marked_build(build, scratch, mark):
    """A copy of the page whose code says which build it is (window.sapperBuild), with a
    version of its own."""
    folder = tempfile.mkdtemp(dir=scratch)
    for part in PAGE:
        shutil.copy(os.path.join(build, part), folder)
    with open(os.path.join(folder, "sapperfield.js"), "a") as f:
        f.write('\nwindow.sapperBuild = "%s";\n' % mark)
    regenerate(folder)
    return folder


def one_build(page, builds, when, want=None):
    """Waits for the greeting of a page (of build want, if given) whose code is of its own
    build; gives the build."""
    def loaded():
        try:
            if "Press Enter to continue..." not in page.console_text():
                return None
            got = page.driver.execute_script(
                "return [document.getElementById('loader').dataset.version, window.sapperBuild];")
            return got if want is None or got[1] == want or got[0] == builds[want] else None
        except WebDriverException:
            return None  # the page loading again
    version, mark = wb.wait_for("the greeting " + when, loaded)
    assert builds.get(mark) == version, "%s: a page of version %s runs the code of the %s " \
        "build (%s)" % (when, version, mark, builds.get(mark))
    return mark


def new_build_over_old(build, scratch):
    """A new build deployed over the old one, on a server that answers after 4 s and has
    the browser ask again for every file rather than keep it (no-cache): the
    reload shows the kept old page with its own code, and the new worker takes it over and
    drops the old build's files. The old page's code asked for then (as by a page still
    loading) never comes from the server, which holds the new build: the page loads again
    whole, the new build's page with the new code; so does the next reload."""
    old, new = marked_build(build, scratch, "old"), marked_build(build, scratch, "new")
    builds = {"old": page_version(old), "new": page_version(new)}
    served = tempfile.mkdtemp(dir=scratch)
    # The old build deployed an hour before the new: the server answers a browser's "changed
    # since" by the files' times, to the second, and a deploy within the second of the last
    # would be "not modified" to it (a first visit can take less than a second).
    hour_ago = time.time() - 3600
    for part in PAGE:
        shutil.copy(os.path.join(old, part), served)
        os.utime(os.path.join(served, part), (hour_ago, hour_ago))
    with wb.browser() as driver:
        page = wb.Page(driver)
        requests = []
        server = wb.Server(served, requests, cache_control="no-cache")
        try:
            driver.get(server.base + "/")
            assert one_build(page, builds, "on the first visit") == "old"
            wb.wait_for("the service worker", lambda: driver.execute_script(
                "return !!navigator.serviceWorker.controller;"))
            for part in PAGE:
                shutil.copy(os.path.join(new, part), served)
            deployed = len(requests)
            server.slow(4)
            driver.set_page_load_timeout(WAIT_SECONDS)
            driver.refresh()
            kept = one_build(page, builds, "reloaded after the deploy")
            assert kept == "old", "the reload on the slow server shows the %s page" % kept
            # The browser looks for a new worker after a navigation; asked here, it need not
            # wait for its own turn.
            driver.execute_script(
                "navigator.serviceWorker.getRegistration().then(function(r) { r.update(); });")
            state = {}

            def new_worker_alone():
                state.update(driver.execute_async_script(WORKER_STATE))
                return state["caches"] == ["sapperfield-" + builds["new"]]
            try:
                wait_until("the new build's worker alone", new_worker_alone, every=0.25)
            except AssertionError as e:
                raise AssertionError("%s; last seen: %r; asked of the server since the "
                                     "deploy: %r; the page's status: %r" % (
                                         e, state, requests[deployed:], status(page))) from None
            try:
                got = driver.execute_async_script(
                    "var done = arguments[0];"
                    "fetch('sapperfield.js?v=' + document.getElementById('loader').dataset.version)"
                    ".then(function(r) { return r.text(); })"
                    ".then(function(t) { var m = /sapperBuild = .(\\w+)/.exec(t);"
                    "                    done(m ? m[1] : 'a file of no build'); },"
                    "      function() { done('nothing'); });")
            except WebDriverException:
                got = "nothing"  # the page was loading again
            assert got != "new", "the old page's code came as the new build's"
            one_build(page, builds, "of the new build after the old page's code was asked for",
                      want="new")
            driver.refresh()
            again = one_build(page, builds, "reloaded with the new worker")
            assert again == "new", "with the new worker the page is the %s build" % again
            # Nor did any of the old build's code come from the server once it held the new.
            stale = [path for path, code in requests[deployed:] if "v=" + builds["old"] in path
                     and re.match(r"/(loader\.js|sapperfield\.js|sapperfield\.wasm)\?", path)]
            assert not stale, "the server holding the new build was asked for %r" % stale
        finally:
            driver.set_page_load_timeout(GUARD_SECONDS)
            server.stop()
    print("web_load: a new build over the old on a slow server: the kept old page with its "
          "own code, then the new page with the new code")


def failures(driver, build, scratch):
    page = wb.Page(driver)
    wasm_size = os.path.getsize(os.path.join(build, "sapperfield.wasm"))

    def cut(name):
        def spoil(folder):
            path = os.path.join(folder, name)
            os.truncate(path, os.path.getsize(path) // 2)
        return spoil

    def remove(name):
        return lambda folder: os.remove(os.path.join(folder, name))

    keep = lambda folder: None
    # what, what is wrong with the folder, the lines the page must say, the files the
    # server never answers.
    cases = (
        ("a .wasm cut short", cut("sapperfield.wasm"),
         ["sapperfield.wasm is damaged", "It has %d bytes, where this page was built with %d"
          % (wasm_size // 2, wasm_size)]),
        ("no .wasm", remove("sapperfield.wasm"),
         ["sapperfield.wasm is missing from the server (HTTP 404"]),
        ("a sapperfield.js cut short", cut("sapperfield.js"), ["sapperfield.js is damaged"]),
        ("no sapperfield.js", remove("sapperfield.js"), ["sapperfield.js is missing"]),
        ("a loader.js cut short", cut("loader.js"), ["loader.js is damaged"]),
        ("no loader.js", remove("loader.js"), ["loader.js is missing"]),
        ("a .wasm never answered", keep, ["sapperfield.wasm has not arrived",
                                          "the server has sent nothing for 20 seconds"],
         {"sapperfield.wasm"}),
        ("a loader.js never answered", keep, ["loader.js has not arrived",
                                              "the server has sent nothing for 20 seconds"],
         {"loader.js"}),
    )
    for what, spoil, says, *unanswered in cases:
        folder = tempfile.mkdtemp(dir=scratch)
        for part in PAGE:
            shutil.copy(os.path.join(build, part), folder)
        spoil(folder)
        # Each server is an origin of its own, with no service worker of an earlier one.
        with wb.serve(folder, unanswered=unanswered[0] if unanswered else ()) as base:
            driver.set_page_load_timeout(WAIT_SECONDS)
            try:
                driver.get(base + "/")
            except TimeoutException:
                pass  # a file never answered: the page goes on loading
            finally:
                driver.set_page_load_timeout(GUARD_SECONDS)
            text, failed = wb.wait_for(what, lambda: (lambda s: s if s[1] else None)(status(page)))
        for line in ["Sapperfield cannot start."] + says:
            assert line in text, "%s: the page says %r" % (what, text)
        assert page.console_text() == "", "%s: the game wrote %r" % (what, page.console_text())
        print("web_load: %s: the page says so" % what)

    # No manifest: the game plays, and the page says that it will not work offline.
    folder = tempfile.mkdtemp(dir=scratch)
    for part in PAGE - {"manifest.webmanifest"}:
        shutil.copy(os.path.join(build, part), folder)
    with wb.serve(folder) as base:
        driver.get(base + "/")
        greet = lambda: "Press Enter to continue..." in page.console_text()
        text = wb.wait_for("the word that it will not work offline", lambda: (
            lambda s: s[0] if greet() and "offline" in s[0] else None)(status(page)))
    for line in ("Sapperfield will not work offline", "manifest.webmanifest is missing"):
        assert line in text, "with no manifest the page says %r" % text
    print("web_load: no manifest: the game greets, and the page says it will not work offline")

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
    deploy_folder(build)
    scratch = tempfile.mkdtemp(prefix="sapper-web-load-")
    try:
        with wb.browser() as driver:
            first_visit_and_offline(driver, build)
        versions(build, scratch)
        new_build_over_old(build, scratch)
        with wb.browser() as driver:
            failures(driver, build, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/page")
