"""Plays the web page alike in Chromium, Firefox ESR and WebKitGTK (web_engines.py drives
them) and compares what each shows with Chromium: the greeting, a cell opened, the face
held and the new game it starts, flags, both buttons held and the chord they give, a tap,
the Custom dialog and its plus, a title-bar drag off the edge and Right Shift bringing the
window back, Alt+Enter to full screen and back, Escape and the farewell, and a reload with
the server stopped that plays from what the page kept. What a driver cannot give is left
out in that engine alone, and said (docs/testing.md). At each step the picture on show
must be the program's screen in that engine, pixel for pixel, and the same picture as
Chromium's at that step.

The page's clock stands at one moment (TZ=UTC, Date.now held) in every engine, so each
lays the same mines and the timer reads alike.
usage: TZ=UTC /usr/bin/python3 tests/e2e/web_engines_play.py build-web/page [ENGINE...]"""

import os
import sys
import time

import web_browser as wb
import web_engines as we
import web_play
from web_browser import BLACK, BLUE, CYAN, LIGHT_BLUE, LIGHT_GREY, RED, WHITE, YELLOW
from waits import WAIT_SECONDS

ENTER, ESCAPE, RIGHT_SHIFT, ALT = "\ue007", "\ue00c", "\ue050", "\ue00a"
LEFT, TOP = 250, 10  # the game window's first place
FACE = (333, 60)  # the face button's middle
FACE_MOUTH = (333, 68)  # black while a button is held on the field, yellow otherwise
# The moment the page's clock stands at: its mines, found for this test (see FIELD).
STILL_AT_MS = 1798794015250  # 2027-01-01 23:00:15.25 UTC
HEX = "0123456789abcdef"

# Freezes the page's clock: the program reads the time of day through Date.now.
HOLD_CLOCK = "Date.now = function() { return %d; }; return Date.now();" % STILL_AT_MS

# What the player sees, as one hex digit a screen pixel (colour numbers, row after row), and
# whether it is what the program drew: the picture on show (#view, at one device pixel a
# screen pixel here) must be the whole-screen canvas, which must be the program's screen.
SHOWN = """
var colours = arguments[0];
var view = document.getElementById('view'), canvas = document.getElementById('canvas');
if (view.width !== 640 || view.height !== 480 || view.dataset.part !== '0 0 640 480')
  return {problem: 'the picture on show is ' + view.width + 'x' + view.height + ' of part ' +
          view.dataset.part + ', not the whole screen at a pixel a pixel'};
var inMemory = (function() { IN_MEMORY }).apply(null, [colours]);
var a = view.getContext('2d').getImageData(0, 0, 640, 480).data;
var b = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
var digits = '0123456789abcdef', out = new Array(640 * 480);
for (var i = 0; i < 640 * 480; ++i) {
  var n = '?';
  for (var c = 0; c < 16; ++c) {
    var k = colours[c];
    if (a[4 * i] === k[0] && a[4 * i + 1] === k[1] && a[4 * i + 2] === k[2]) n = digits[c];
  }
  out[i] = n;
  if (!inMemory && (a[4 * i] !== b[4 * i] || a[4 * i + 1] !== b[4 * i + 1] || a[4 * i + 2] !== b[4 * i + 2]))
    inMemory = 'the picture on show differs from the canvas at (' + (i % 640) + ', ' +
        Math.floor(i / 640) + ')';
}
return {problem: inMemory, picture: out.join('')};
""".replace("IN_MEMORY", wb.CANVAS_IN_MEMORY)


def cell_corner(i, j):
    """The top-left pixel of cell (i, j): white while hidden, light grey once opened."""
    return (LEFT + 17 * i - 1, TOP + 17 * j + 62)


def cell_middle(i, j):
    x, y = cell_corner(i, j)
    return (x + 8, y + 8)


def difference(name, step, mine, chromium):
    """Where the picture of engine name differs from Chromium's at step, as an ASCII picture
    of both around the first difference (one hex digit a colour number)."""
    rows = [y for y in range(480) if mine[640 * y:640 * y + 640] != chromium[640 * y:640 * y + 640]]
    first = next(i for i in range(640 * 480) if mine[i] != chromium[i])
    fx, fy = first % 640, first // 640
    x0, y0 = max(0, fx - 16), max(0, fy - 6)
    lines = ["%s differs from chromium at %r in %d rows, first (%d, %d); around it "
             "(x from %d, y from %d), %s | chromium:" % (name, step, len(rows), fx, fy, x0, y0, name)]
    for y in range(y0, min(480, y0 + 14)):
        lines.append("  %s | %s" % (mine[640 * y + x0:640 * y + x0 + 40],
                                    chromium[640 * y + x0:640 * y + x0 + 40]))
    return "\n".join(lines)


class Player:
    """One engine's page, played step by step; each picture is checked in the engine and
    against Chromium's of the same step (none for Chromium itself, which sets them)."""

    def __init__(self, engine, reference):
        self.engine = engine
        self.name = engine.name
        self.reference = reference  # step -> picture, or text, from Chromium
        self.seen = {}

    def js(self, body, *args):
        return self.engine.run(body, *args)

    def wait(self, what, check):
        return wb.wait_for("%s in %s" % (what, self.name), check)

    def console_text(self):
        return self.js("var c = document.getElementById('console');"
                       "return !c || c.hidden ? '' : c.textContent;")

    def screen_shown(self):
        return self.js("return !document.getElementById('screen').hidden;")

    def pixel(self, x, y):
        return tuple(self.js(
            "return Array.from(document.getElementById('canvas').getContext('2d')"
            ".getImageData(arguments[0], arguments[1], 1, 1).data).slice(0, 3);", x, y))

    def row(self, y):
        """The 640 pixels of row y."""
        rgba = self.js("return Array.from(document.getElementById('canvas').getContext('2d')"
                       ".getImageData(0, arguments[0], 640, 1).data);", y)
        return [tuple(rgba[i:i + 3]) for i in range(0, len(rgba), 4)]

    def canvas_box(self):
        """The picture's left, top, width and height in page pixels (the whole screen here)."""
        return self.js("var v = document.getElementById('view'), r = v.getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];")

    def point(self, x, y):
        """The page position of the middle of screen pixel (x, y)."""
        left, top, w, h = self.canvas_box()
        return (left + (x + 0.5) * w / 640, top + (y + 0.5) * h / 480)

    def act(self, *sources):
        self.engine.perform(list(sources))

    def click(self, x, y, button=0):
        self.act(we.mouse(we.move_to(*self.point(x, y)), we.down(button), we.up(button)))

    def key(self, key):
        self.act(we.keyboard(we.key_down(key), we.key_up(key)))

    def record(self, step, value):
        """Keeps value for step; past Chromium, it must be Chromium's."""
        self.seen[step] = value
        if self.reference is not None:
            assert value == self.reference[step], "%s's %s is %r, chromium's %r" % (
                self.name, step, value, self.reference[step])

    def shot(self, step):
        """The picture on show at step: the program's screen in this engine, and, past
        Chromium, Chromium's picture of the step. A program still drawing (its screen ahead
        of what is on show) or an engine a picture behind gets until the limit to catch up;
        one that stays different fails with what differs, pictures as ASCII."""
        want = self.reference[step] if self.reference is not None else None
        end = time.monotonic() + WAIT_SECONDS
        while True:
            seen = self.js(SHOWN, wb.COLOURS)
            problem, picture = seen["problem"], seen.get("picture")
            if problem is None and want in (None, picture):
                break
            if time.monotonic() > end:
                assert problem is None, "%s, %s: %s" % (self.name, step, problem)
                raise AssertionError(difference(self.name, step, picture, want))
            time.sleep(0.1)
        self.seen[step] = picture
        print("web_engines: %s: %s as chromium's" % (self.name, step)
              if want is not None else "web_engines: %s: %s" % (self.name, step))

    def greet(self, step):
        self.wait("the greeting", lambda: "Press Enter to continue..." in self.console_text())
        held = self.js(HOLD_CLOCK)
        assert held == STILL_AT_MS, "the page's clock did not hold: %r" % held
        self.record(step, self.console_text())
        self.key(ENTER)
        self.wait("the screen", self.screen_shown)
        x, y = cell_corner(1, 1)
        self.wait("the hidden field", lambda: self.pixel(x, y) == WHITE)


def play(player, base):
    p = player
    p.engine.open(base + "/")
    p.greet("the greeting")
    p.shot("the first picture")

    def open_first(step):
        p.click(*cell_middle(*FIELD["open"]))
        x, y = cell_corner(*FIELD["open"])
        p.wait("the cell to open", lambda: p.pixel(x, y) == LIGHT_GREY)
        p.wait("the face at rest", lambda: p.pixel(*FACE_MOUTH) == YELLOW)
        p.shot(step)

    def new_game(step, held=True):
        """The face held looks pressed (compared when held); let go, it starts a new game."""
        face_box = lambda: p.js(
            "return Array.from(document.getElementById('canvas').getContext('2d')"
            ".getImageData(316, 46, 36, 32).data).join();")
        at_rest = face_box()
        p.act(we.mouse(we.move_to(*p.point(*FACE)), we.down(0)))
        p.wait("the face held", lambda: face_box() != at_rest)
        if held:
            p.shot("the face held, " + step)
        p.act(we.mouse(we.up(0)))
        x, y = cell_corner(*FIELD["open"])
        p.wait("a new game", lambda: p.pixel(x, y) == WHITE)
        p.shot(step)

    open_first("a cell opened")
    new_game("a new game")
    # The held clock lays the same field again.
    open_first("a cell opened again")

    if p.engine.right_button:
        # The chord's cell, its flags, and the cells it opens: laid by the held clock (see FIELD).
        for cell in FIELD["flags"]:
            fx, fy = cell_corner(*cell)
            p.click(fx + 8, fy + 8, 2)
            p.wait("the flag on %r" % (cell,), lambda: p.pixel(fx + 3, fy + 3) == LIGHT_BLUE
                   and p.pixel(fx + 7, fy + 7) == RED)
        p.shot("the flags")

        chord_at = p.point(*cell_middle(*FIELD["chord"]))
        p.engine.both_buttons(*chord_at, True)
        p.wait("both buttons held on the face", lambda: p.pixel(*FACE_MOUTH) == BLACK)
        # Both held: the hidden neighbours look pressed, flags and all.
        px, py = cell_corner(*FIELD["chord opens"][0])
        p.wait("the chord's look of pressed cells", lambda: p.pixel(px, py) == LIGHT_GREY)
        p.shot("both buttons held")
        p.engine.both_buttons(*chord_at, False)
        for cell in FIELD["chord opens"]:
            ox, oy = cell_corner(*cell)
            p.wait("the chord to open %r" % (cell,), lambda: p.pixel(ox, oy) == LIGHT_GREY)
        p.wait("the face at rest", lambda: p.pixel(*FACE_MOUTH) == YELLOW)
        p.shot("the chord")
    else:
        print("web_engines: %s: no flags and no chord: its driver lets go of the left button"
              " whatever button it names, so a right button pressed stays held" % p.name)
    # Over the flags and the chord's cells where they were given.
    new_game("a new game again", held=p.engine.right_button)

    # A finger's tap opens a cell as a click does. WebKit's driver gives a touch as the mouse.
    p.js("window.kinds = []; document.addEventListener('pointerdown', function(e) {"
         " kinds.push(e.pointerType); }, true);")
    p.act(we.finger(we.move_to(*p.point(*cell_middle(*FIELD["open"]))), we.down(0), we.up(0)))
    x, y = cell_corner(*FIELD["open"])
    p.wait("the tap to open the cell", lambda: p.pixel(x, y) == LIGHT_GREY)
    p.wait("the face at rest", lambda: p.pixel(*FACE_MOUTH) == YELLOW)
    kinds = p.js("return kinds;")
    assert kinds == ["touch" if p.engine.touch else "mouse"], "%s: the tap came as %r" % (p.name, kinds)
    if not p.engine.touch:
        print("web_engines: %s: the tap given as a mouse click, as its driver gives a touch" % p.name)
    p.shot("a cell opened by a tap")

    # Custom: the dialog, its width's plus, OK: a field one cell wider.
    edge = LEFT + 17 * 9 + 30
    p.click(LEFT + 30, TOP + 25)
    p.wait("the Custom dialog", lambda: p.pixel(300, 143) == BLUE)
    p.shot("the Custom dialog")
    p.click(210 + 128, 140 + 81)
    p.click(210 + 47, 140 + 172)
    p.wait("the dialog to close", lambda: p.pixel(300, 143) != BLUE)
    p.wait("the 9-wide window", lambda: p.pixel(edge, TOP + 40) != CYAN)
    p.shot("a 9-wide field")

    # The title bar dragged past the picture's left edge: the window hangs off it; with the
    # pointer further out, Right Shift brings it back.
    left, top, _, _ = p.canvas_box()
    sx, sy = p.point(LEFT + 100, TOP + 5)
    p.act(we.mouse(we.move_to(sx, sy), we.down(0)))
    for step in range(1, 6):
        we.pause_a_moment()
        p.act(we.mouse(we.move_to(sx + (left - 40 - sx) * step / 5, sy)))
    we.pause_a_moment()
    p.act(we.mouse(we.up(0)))

    def window_left(accept):
        x = web_play.window_left(p, 9)
        return x is not None and accept(x)

    p.wait("the window off the left edge", lambda: window_left(lambda x: x < -10))
    p.shot("a window dragged off the edge")
    p.act(we.mouse(we.move_to(left - 60, top + 200)), we.keyboard(we.key_down(RIGHT_SHIFT)))
    p.wait("Right Shift to bring the window back", lambda: window_left(lambda x: x >= 0))
    p.act(we.keyboard(we.key_up(RIGHT_SHIFT)))
    p.shot("Right Shift's way back")

    # Alt+Enter: full screen and back where the engine gives it; headless Firefox refuses
    # it, and the game plays on as it was.
    p.js("window.fullScreens = [];"
         "document.addEventListener('fullscreenchange', function() {"
         "  fullScreens.push(!!document.fullscreenElement); });"
         "document.addEventListener('fullscreenerror', function() { fullScreens.push('refused'); });")
    alt_enter = lambda: p.act(we.keyboard(we.key_down(ALT), we.key_down(ENTER), we.key_up(ENTER),
                                          we.key_up(ALT)))
    alt_enter()
    p.wait("full screen, or its refusal", lambda: p.js("return fullScreens.length;"))
    if p.engine.full_screen:
        assert p.js("return fullScreens;") == [True], p.js("return fullScreens;")
        p.wait("the canvas to hold the program's screen in full screen",
               lambda: p.js(wb.CANVAS_IN_MEMORY, wb.COLOURS) is None)
        alt_enter()
        p.wait("full screen's end", lambda: p.js("return fullScreens;") == [True, False])
    else:
        assert p.js("return fullScreens;") == ["refused"], p.js("return fullScreens;")
        print("web_engines: %s: full screen refused, as its headless mode does" % p.name)
    p.wait("the whole screen at a pixel a pixel again",
           lambda: p.js("return document.getElementById('view').width;") == 640)
    p.shot("Alt+Enter twice, or refused")

    # Escape: the farewell, then its Enter ends the page.
    p.key(ESCAPE)
    p.wait("the farewell", lambda: "Press Enter..." in p.console_text())
    p.record("the farewell", p.console_text())
    p.key(ENTER)
    p.wait("the page's end", lambda: p.js("return !document.getElementById('ended').hidden;"))


def offline(player, server):
    """With the server stopped, a reload greets and plays from what the page kept."""
    p = player
    p.wait("the service worker in control",
           lambda: p.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller);"))
    server.stop()
    p.engine.reload()
    p.greet("the greeting, offline")
    p.shot("the first picture, offline")
    assert p.seen["the first picture, offline"] == p.seen["the first picture"], \
        "%s: offline, the first picture is not the one served" % p.name


# The field the held clock lays, as the opening of cell (1, 1) shows it (columns 1 to 8
# across, rows 1 to 8 down; . opened and empty, # hidden):
#
#     . . . 1 # # # #      The 2 at (1, 6) has two hidden neighbours, both mines; with
#     1 1 . 1 # # # #      them flagged, the 1 at (3, 6) has its one mine flagged, and
#     # 1 . 1 # # # #      its chord opens (3, 7) and (4, 7).
#     1 1 . 1 # # # #
#     . . . 1 # # # #
#     2 2 1 1 # # # #
#     # # # # # # # #
#     # # # # # # # #
FIELD = {"open": (1, 1), "flags": [(1, 7), (2, 7)], "chord": (3, 6),
         "chord opens": [(3, 7), (4, 7)]}


def main(build, names):
    reference = None
    for name in names:
        started = time.monotonic()
        server = wb.Server(build)
        try:
            with we.browser(name) as engine:
                player = Player(engine, reference)
                play(player, server.base)
                offline(player, server)
        finally:
            server.stop()
        if reference is None:
            reference = player.seen
        print("web_engines: %s played alike in %.1f s" % (name, time.monotonic() - started))


if __name__ == "__main__":
    if os.environ.get("TZ") != "UTC":
        raise SystemExit("web_engines_play: run with TZ=UTC, so every engine reads one time of day")
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/page",
         sys.argv[2:] or list(we.ENGINES))
