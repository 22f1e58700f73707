"""The web page in a headless Chromium, driven by Selenium: a local server for the page's
folder (build-web/page/), one that can fall silent, the browser, and the page's canvas and text panel as a test sees them."""

import contextlib
import functools
import gzip
import http.server
import os
import shutil
import tempfile
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By

from waits import WAIT_SECONDS, wait_until

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

CYAN = (0, 170, 170)
LIGHT_GREY = (170, 170, 170)
WHITE = (255, 255, 255)
BLUE = (0, 0, 170)
LIGHT_BLUE = (85, 85, 255)
RED = (170, 0, 0)
BLACK = (0, 0, 0)
YELLOW = (255, 255, 85)

# The 16 screen colours, by colour number.
COLOURS = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
           (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
           (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
           (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]

# Whether the canvas holds, pixel for pixel, the 640x480 colour numbers of the program's
# screen, and the host's copy of what it last sent agrees with both, so a row that changed
# but never reached the canvas shows. The program says where the two are in its memory.
# Runs while the program waits, so no picture is half sent. Gives null, or what went wrong.
CANVAS_IN_MEMORY = """
var colours = arguments[0];
var canvas = document.getElementById('canvas');
var where = new Uint32Array(Module.HEAPU8.buffer, Module._sapper_web_screens(), 4);
var screenAt = where[0], shownAt = where[1], width = where[2], height = where[3];
if (width !== canvas.width || height !== canvas.height)
  return "the program's screen is " + width + 'x' + height + ', the canvas ' +
      canvas.width + 'x' + canvas.height;
var size = width * height;
if (!screenAt || !shownAt) return 'the program gives no screen (' + screenAt + ') or copy (' + shownAt + ')';
if (Math.abs(screenAt - shownAt) < size) return 'the screen and the copy overlap in memory';
var heap = Module.HEAPU8;
if (Math.max(screenAt, shownAt) + size > heap.length) return 'a screen lies beyond the memory';
var rgba = canvas.getContext('2d').getImageData(0, 0, width, height).data;
var shown = new Uint8Array(size);
for (var i = 0; i < size; ++i) {
  var n = -1;
  for (var c = 0; c < 16; ++c) {
    var k = colours[c];
    if (rgba[4 * i] === k[0] && rgba[4 * i + 1] === k[1] && rgba[4 * i + 2] === k[2]) n = c;
  }
  if (n < 0) return 'canvas pixel (' + (i % width) + ', ' + Math.floor(i / width) + ') is no screen colour';
  shown[i] = n;
}
var problems = [];
[['the screen', screenAt], ["the host's copy", shownAt]].forEach(function(copy) {
  var at = copy[1], rows = 0, first = null;
  for (var y = 0; y < height; ++y) {
    for (var x = 0; x < width; ++x) {
      var i = y * width + x;
      if (heap[at + i] !== shown[i]) {
        if (first === null) first = '(' + x + ', ' + y + ') is ' + heap[at + i] + ', on the canvas ' + shown[i];
        ++rows;
        break;
      }
    }
  }
  if (rows) problems.push(copy[0] + ' differs from the canvas in ' + rows + ' rows, first ' + first);
});
return problems.length ? problems.join('; ') : null;
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, requests=None, compress=False, **kwargs):
        # Set before the base class answers the request.
        self.requests = requests
        self.compress = compress
        super().__init__(*args, **kwargs)

    def do_GET(self):
        """With compress, a file goes gzip -9 compressed to a browser that takes it, as a
        web server set up for it sends it. A silent server takes the request and answers
        nothing until it stops, and so does any server asked for a file it never answers;
        a slow one answers after its delay."""
        name = urllib.parse.urlsplit(self.path).path.lstrip("/") or "index.html"
        if self.server.silent.is_set() or name in self.server.unanswered:
            self.server.held.append(self.path)
            self.server.stopping.wait()
            self.close_connection = True
            return
        if self.server.delay:
            self.server.stopping.wait(self.server.delay)
        if not self.compress or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().do_GET()
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        try:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 9)
        except OSError:
            return self.send_error(404, "File not found")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(os.stat(path).st_mtime))
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        if self.server.cache_control:
            self.send_header("Cache-Control", self.server.cache_control)
        super().end_headers()

    def log_request(self, code="-", size="-"):
        if self.requests is not None:
            self.requests.append((self.path, int(code)))

    def log_message(self, *args):
        pass


class Server:
    """Serves directory on 127.0.0.1 at a free port until stop(); base is its address. Each
    request's path (with its query) and status go to requests when it is a list; with
    compress, files go gzip-compressed. After silence() it is a network that takes each
    connection and never answers: the paths it was asked for go to held; the files named
    in unanswered it never answers from the start. After slow(seconds) each answer comes
    that long after its request. cache_control, when given, is every answer's
    Cache-Control."""

    def __init__(self, directory, requests=None, compress=False, unanswered=(),
                 cache_control=None):
        handler = functools.partial(QuietHandler, directory=directory, requests=requests,
                                    compress=compress)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.silent = threading.Event()
        self.server.stopping = threading.Event()
        self.server.held = self.held = []
        self.server.unanswered = set(unanswered)
        self.server.delay = 0
        self.server.cache_control = cache_control
        self.base = "http://127.0.0.1:%d" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def silence(self):
        self.server.silent.set()

    def slow(self, seconds):
        self.server.delay = seconds

    def stop(self):
        if self.server:
            self.server.stopping.set()
            self.server.shutdown()
            self.server.server_close()
            self.server = None


@contextlib.contextmanager
def serve(directory, requests=None, compress=False, unanswered=()):
    """Serves directory on 127.0.0.1 at a free port; yields the base address."""
    server = Server(directory, requests, compress, unanswered)
    try:
        yield server.base
    finally:
        server.stop()


@contextlib.contextmanager
def browser(width=1024, height=768, extra=()):
    profile = tempfile.mkdtemp(prefix="sapper-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-dev-shm-usage",
                "--window-size=%d,%d" % (width, height), "--user-data-dir=" + profile) + tuple(extra):
        options.add_argument(arg)
    # Chromium's sandbox cannot start as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def wait_for(what, check, timeout=WAIT_SECONDS):
    """Polls check() until it gives something true, and gives that; fails with what once
    timeout seconds have passed."""
    return wait_until(what, check, timeout)


class Page:
    def __init__(self, driver):
        self.driver = driver

    def console_text(self):
        return self.driver.execute_script(
            "var c = document.getElementById('console');"
            "return !c || c.hidden ? '' : c.textContent;")

    def console_colour_of(self, text):
        """The CSS colour of the text panel's span holding text."""
        return self.driver.execute_script(
            "for (const s of document.querySelectorAll('#console span'))"
            "  if (s.textContent.includes(arguments[0])) return getComputedStyle(s).color;"
            "return null;", text)

    def screen_shown(self):
        return self.driver.execute_script("return !document.getElementById('screen').hidden;")

    def pixel(self, x, y):
        rgba = self.driver.execute_script(
            "return Array.from(document.getElementById('canvas').getContext('2d')"
            ".getImageData(arguments[0], arguments[1], 1, 1).data);", x, y)
        return tuple(rgba[:3])

    def row(self, y):
        """The 640 pixels of row y."""
        rgba = self.driver.execute_script(
            "return Array.from(document.getElementById('canvas').getContext('2d')"
            ".getImageData(0, arguments[0], 640, 1).data);", y)
        return [tuple(rgba[i:i + 3]) for i in range(0, len(rgba), 4)]

    def rightmost(self, colour, top, bottom):
        """The largest x of a pixel of colour in rows top to bottom; None when there is none."""
        return self.driver.execute_script(
            "var top = arguments[1], rows = arguments[2] - top + 1, k = arguments[0];"
            "var d = document.getElementById('canvas').getContext('2d')"
            "    .getImageData(0, top, 640, rows).data;"
            "var found = null;"
            "for (var i = 0; i < d.length; i += 4)"
            "  if (d[i] === k[0] && d[i + 1] === k[1] && d[i + 2] === k[2])"
            "    found = Math.max(found === null ? 0 : found, (i / 4) % 640);"
            "return found;", list(colour), top, bottom)

    def canvas_problem(self):
        """None when the canvas shows the program's screen exactly, else what differs."""
        return self.driver.execute_script(CANVAS_IN_MEMORY, COLOURS)

    def canvas_box(self):
        """The whole screen's left, top, width and height in page pixels, as the picture on
        show places it (beyond the picture when only a part is on show)."""
        r = self.driver.execute_script(
            "var v = document.getElementById('view'), r = v.getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height].concat(v.dataset.part.split(' ').map(Number));")
        left, top, w, h, px, py, pw, ph = r
        sx, sy = w / pw, h / ph
        return [left - px * sx, top - py * sy, 640 * sx, 480 * sy]

    def shown_part(self):
        """The part of the screen on show (x, y, w, h) and its CSS pixels per screen pixel."""
        v = self.driver.execute_script(
            "var v = document.getElementById('view');"
            "return [v.dataset.part, Number(v.dataset.scale)];")
        return tuple(int(n) for n in v[0].split()), v[1]

    def page_point(self, x, y):
        """The page position of the middle of screen pixel (x, y)."""
        left, top, w, h = self.canvas_box()
        return (int(left + (x + 0.5) * w / 640), int(top + (y + 0.5) * h / 480))

    def actions(self):
        return ActionChains(self.driver, duration=0)

    def move_page(self, px, py):
        a = self.actions()
        a.w3c_actions.pointer_action.move_to_location(px, py)
        a.perform()

    def move(self, x, y):
        self.move_page(*self.page_point(x, y))

    def click(self, x, y, button=MouseButton.LEFT):
        a = self.actions()
        px, py = self.page_point(x, y)
        a.w3c_actions.pointer_action.move_to_location(px, py)
        a.w3c_actions.pointer_action.pointer_down(button=button)
        a.w3c_actions.pointer_action.pointer_up(button=button)
        a.perform()

    def press(self, x, y):
        """The left button down on screen pixel (x, y), and held."""
        a = self.actions()
        a.w3c_actions.pointer_action.move_to_location(*self.page_point(x, y))
        a.w3c_actions.pointer_action.pointer_down(button=MouseButton.LEFT)
        a.perform()

    def release(self):
        a = self.actions()
        a.w3c_actions.pointer_action.pointer_up(button=MouseButton.LEFT)
        a.perform()

    def click_and_leave(self, x, y, to_x, to_y):
        """A click on screen pixel (x, y) whose release comes together with the move on to
        (to_x, to_y), as a quick hand gives it."""
        a = self.actions()
        p = a.w3c_actions.pointer_action
        p.move_to_location(*self.page_point(x, y))
        p.pointer_down(button=MouseButton.LEFT)
        p.pointer_up(button=MouseButton.LEFT)
        p.move_to_location(*self.page_point(to_x, to_y))
        a.perform()

    def drag_to_page(self, x, y, px, py, steps=5):
        """Drags with the left button from screen pixel (x, y) to page position (px, py), at
        a hand's pace: the game sees the press before the pointer moves."""
        sx, sy = self.page_point(x, y)
        a = self.actions()
        a.w3c_actions.pointer_action.move_to_location(sx, sy)
        a.w3c_actions.pointer_action.pointer_down(button=MouseButton.LEFT)
        a.perform()
        for step in range(1, steps + 1):
            time.sleep(0.05)
            self.move_page(int(sx + (px - sx) * step / steps), int(sy + (py - sy) * step / steps))
        time.sleep(0.05)
        a = self.actions()
        a.w3c_actions.pointer_action.pointer_up(button=MouseButton.LEFT)
        a.perform()

    def keys(self, *keys):
        a = self.actions()
        for k in keys:
            a.send_keys(k)
        a.perform()

    def errors(self):
        return [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def ended_shown(self):
        return self.driver.execute_script(
            "var e = document.getElementById('ended');"
            "return !e.hidden && e.offsetParent !== null;")

    def element(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)
