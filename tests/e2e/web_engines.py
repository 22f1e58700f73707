"""The page in three browser engines, each behind one small driver: headless Chromium
through ChromeDriver, Firefox ESR over WebDriver BiDi (its own, on a websocket: Debian has
no geckodriver) and WebKitGTK's MiniBrowser through WebKitWebDriver on a private Xvfb.
Each runs a script in the page and gives it W3C input actions, the same sequences in all
three, so one play test drives them alike.

Every engine comes from Debian's archive (chromium, chromium-driver, firefox-esr,
webkit2gtk-driver, python3-selenium, python3-websocket): nothing is fetched at test time."""

import contextlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import websocket
from selenium import webdriver
from selenium.webdriver.remote.command import Command
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions

import web_browser as wb
from waits import GUARD_SECONDS, wait_until

FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
ENGINES = ("chromium", "firefox", "webkit")

# A Firefox that asks nothing of the network and shows no first-run pages; the remote agent
# sets most of what automation wants by itself.
FIREFOX_PREFS = {
    "app.update.disabledForTesting": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "extensions.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class SeleniumEngine:
    """Chromium or WebKit through their WebDriver servers."""

    def __init__(self, name, driver):
        self.name = name
        self.driver = driver
        # Whether the right button can be given. WebKit's driver cannot: its pointerUp lets
        # go of the left button whatever button it names (the page sees a move with the
        # right still held, and no release), so a right button once pressed stays held.
        self.right_button = name == "chromium"
        self.full_screen = True
        # Whether a touch reaches the page as one: WebKit's driver makes it the mouse.
        self.touch = name == "chromium"

    def both_buttons(self, px, py, held):
        """Both buttons pressed at page position (px, py), left first, or let go, right
        first. ChromeDriver's own actions give a wrong buttons field on a release while
        another button is held (the right counted as the middle), so Chromium gets these
        from its DevTools protocol, which leaves the driver's idea of the buttons as it was:
        none held."""
        steps = ((("mousePressed", "left", 1), ("mousePressed", "right", 3)) if held else
                 (("mouseReleased", "right", 1), ("mouseReleased", "left", 0)))
        for kind, button, buttons in steps:
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": px, "y": py, "button": button, "buttons": buttons,
                "clickCount": 1})

    def run(self, body, *args):
        return self.driver.execute_script(body, *args)

    def perform(self, sources):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": sources})

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()


class BiDiError(AssertionError):
    pass


class FirefoxEngine:
    """Firefox over WebDriver BiDi: commands and their answers on one websocket."""

    name = "firefox"
    right_button = True
    full_screen = False  # headless Firefox refuses the page's request for full screen
    touch = True

    def __init__(self, url):
        # Firefox turns away a websocket that names an Origin.
        self.socket = websocket.create_connection(url, timeout=GUARD_SECONDS, suppress_origin=True)
        self.sent = 0
        self.command("session.new", capabilities={"alwaysMatch": {}})
        tree = self.command("browsingContext.getTree")
        self.context = tree["contexts"][0]["context"]

    def command(self, method, **params):
        self.sent += 1
        self.socket.send(json.dumps({"id": self.sent, "method": method, "params": params}))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") != self.sent:
                continue  # an event: none is subscribed, but a stray one is no answer
            if answer.get("type") == "error":
                raise BiDiError("%s: %s: %s" % (method, answer.get("error"), answer.get("message")))
            return answer["result"]

    def run(self, body, *args):
        """body as a function's body, as Selenium runs it, with args as its arguments; its
        result comes back through JSON, as Selenium's does for plain values."""
        declaration = ("function(a) { var r = (function() {%s\n}).apply(null, JSON.parse(a));"
                       " return JSON.stringify(r === undefined ? null : r); }" % body)
        result = self.command("script.callFunction", functionDeclaration=declaration,
                              arguments=[{"type": "string", "value": json.dumps(args)}],
                              awaitPromise=False, target={"context": self.context})
        if result["type"] == "exception":
            raise BiDiError("script failed: %s" % result["exceptionDetails"].get("text"))
        return json.loads(result["result"]["value"])

    def perform(self, sources):
        self.command("input.performActions", context=self.context, actions=sources)

    def both_buttons(self, px, py, held):
        """Both buttons pressed at page position (px, py), left first, or let go, right first."""
        self.perform([mouse(move_to(px, py), down(0), down(2)) if held else mouse(up(2), up(0))])

    def open(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def reload(self):
        self.command("browsingContext.reload", context=self.context, wait="complete")

    def viewport(self, width, height):
        self.command("browsingContext.setViewport", context=self.context,
                     viewport={"width": width, "height": height})

    def close(self):
        with contextlib.suppress(Exception):
            self.command("session.end")
        self.socket.close()


@contextlib.contextmanager
def chromium(width, height):
    with wb.browser(width, height) as driver:
        yield SeleniumEngine("chromium", driver)


@contextlib.contextmanager
def firefox(width, height):
    profile = tempfile.mkdtemp(prefix="sapper-firefox-")
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in FIREFOX_PREFS.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    log = open(os.path.join(profile, "firefox.log"), "w")
    # Port 0: Firefox takes a free one and writes it into the profile. Its cache goes there
    # too, not into the caller's home.
    process = subprocess.Popen(
        [FIREFOX, "--headless", "--no-remote", "--profile", profile,
         "--remote-debugging-port=0", "about:blank"],
        env=dict(os.environ, XDG_CACHE_HOME=profile),
        stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    engine = None
    try:
        where = os.path.join(profile, "WebDriverBiDiServer.json")

        def port():
            if process.poll() is not None:
                raise AssertionError("Firefox ended with status %s: %s" % (
                    process.returncode, open(log.name).read()[-2000:]))
            with contextlib.suppress(OSError, ValueError, KeyError):
                with open(where) as f:
                    return json.load(f)["ws_port"]
            return None

        engine = FirefoxEngine("ws://127.0.0.1:%d/session" % wait_until("Firefox's BiDi port", port))
        engine.viewport(width, height)
        yield engine
    finally:
        if engine:
            engine.close()
        process.terminate()
        try:
            process.wait(GUARD_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        log.close()
        shutil.rmtree(profile, ignore_errors=True)


@contextlib.contextmanager
def xvfb():
    """A private X server for MiniBrowser, which has no headless mode; gives its display."""
    read, write = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp"], pass_fds=(write,), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as f:
            number = f.readline().strip()
        assert number, "Xvfb gave no display"
        yield ":" + number
    finally:
        process.terminate()
        process.wait(GUARD_SECONDS)


@contextlib.contextmanager
def webkit(width, height):
    home = tempfile.mkdtemp(prefix="sapper-webkit-")
    with contextlib.ExitStack() as stack:
        stack.callback(shutil.rmtree, home, ignore_errors=True)
        display = stack.enter_context(xvfb())
        port = free_port()
        # MiniBrowser's data and cache in a folder of the run's, not in the caller's home.
        env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=home, XDG_CACHE_HOME=home,
                   XDG_CONFIG_HOME=home)
        process = subprocess.Popen([WEBKIT_DRIVER, "--port=%d" % port], env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        driver = None
        try:
            def listening():
                with contextlib.suppress(OSError):
                    socket.create_connection(("127.0.0.1", port), 1).close()
                    return True
                return False

            wait_until("WebKitWebDriver to listen", listening)
            options = WebKitOptions()
            options.binary_location = MINIBROWSER
            # MiniBrowser takes the driver's commands only in automation mode.
            options.add_argument("--automation")
            driver = webdriver.Remote("http://127.0.0.1:%d" % port, options=options)
            driver.set_window_size(width, height)
            yield SeleniumEngine("webkit", driver)
        finally:
            if driver:
                with contextlib.suppress(Exception):
                    driver.quit()
            process.terminate()
            try:
                process.wait(GUARD_SECONDS)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


OPEN = {"chromium": chromium, "firefox": firefox, "webkit": webkit}


def browser(name, width=1024, height=768):
    """The engine called name, its page width x height CSS pixels (WebKit's: its window)."""
    return OPEN[name](width, height)


# A pointer and a keyboard under the same ids in every call, so each engine keeps their
# state (where the pointer is, what is held) from one call to the next.
def mouse(*actions):
    return {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": list(actions)}


def finger(*actions):
    return {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": list(actions)}


def keyboard(*actions):
    return {"type": "key", "id": "keyboard", "actions": list(actions)}


def move_to(px, py):
    return {"type": "pointerMove", "x": int(px), "y": int(py), "duration": 0, "origin": "viewport"}


def down(button=0):
    return {"type": "pointerDown", "button": button}


def up(button=0):
    return {"type": "pointerUp", "button": button}


def key_down(key):
    return {"type": "keyDown", "value": key}


def key_up(key):
    return {"type": "keyUp", "value": key}


def pause_a_moment():
    """A hand's pace between the steps of a drag; only paces, checks nothing."""
    time.sleep(0.05)
