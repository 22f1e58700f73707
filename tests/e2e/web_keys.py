"""The web page from the keyboard and through a screen reader, in a headless Chromium: the
greeting holds the focus (Tab never leaves the page), Enter and Space press the page's own
controls and never reach the game, the arrows show and move the cursor on the picture, and
what a screen reader hears is read from Chromium's accessibility tree (the DevTools
protocol): the cursor's cell, a cascade in one sentence, the Custom dialog and its values,
a loss, and a game won by keys alone, played only from what the reader says. Then the
dialog set by keys alone to 9x9 and to 40x40 (larger than the screen, the view following the
cursor), a game of each won by the keys alone (keys_win.py's player) from the program's
screen in memory. Last, on a page too small for the whole window, the part on show follows
the cursor.
usage: /usr/bin/python3 tests/e2e/web_keys.py build-web/page"""

import os
import re
import sys

from selenium.webdriver.common.keys import Keys

import keys_win
import web_browser as wb
from web_browser import LIGHT_GREY, WHITE, YELLOW

LEFT, TOP = 250, 10  # the game window's first place


# The program's screen, its colour numbers, as one string: each number as the letter from
# "@" on, which goes over the wire as one byte where the control character would take six.
SCREEN_IN_MEMORY = """
var where = new Uint32Array(Module.HEAPU8.buffer, Module._sapper_web_screens(), 4);
var s = Module.HEAPU8.subarray(where[0], where[0] + where[2] * where[3]), out = [];
for (var i = 0; i < s.length; i += 8192)
  out.push(String.fromCharCode.apply(null, s.subarray(i, i + 8192).map(function(v) {
    return v + 64; })));
return out.join('');
"""
FROM_LETTERS = bytes.maketrans(bytes(range(64, 80)), bytes(range(16)))


def screen_in_memory(driver):
    return keys_win.Screen(driver.execute_script(SCREEN_IN_MEMORY).encode("ascii").translate(
        FROM_LETTERS))


# Keeps every text the live region is given, in window.liveSaid.
KEEP_SAID = """
if (!window.liveSaid) {
  window.liveSaid = [];
  var live = document.getElementById('live');
  new MutationObserver(function() { window.liveSaid.push(live.textContent); })
      .observe(live, {childList: true, characterData: true, subtree: true});
}
"""
# keys_win's key names, as Selenium types them.
KEY_NAMES = {"Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT, "Up": Keys.ARROW_UP,
             "Down": Keys.ARROW_DOWN, "space": " ", "f": "f", "n": "n"}


def ax_names(driver):
    """Every name and text in Chromium's accessibility tree, as a reader would get them."""
    tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    names = []
    for node in tree["nodes"]:
        for key in ("name", "value"):
            v = node.get(key, {}).get("value")
            if isinstance(v, str) and v:
                names.append(v)
    return names


def heard(driver, pattern):
    """The first text in the accessibility tree that pattern matches, or None."""
    for name in ax_names(driver):
        m = re.search(pattern, name)
        if m:
            return m
    return None


def wait_heard(driver, what, pattern):
    return wb.wait_for(what, lambda: heard(driver, pattern))


def active_id(driver):
    return driver.execute_script("var a = document.activeElement; return a ? a.id : null;")


class Keyboard:
    """Keys as the player types them, into the focused picture, each waited for until the
    reader was told of it (the live region changes with every key that plays)."""

    def __init__(self, driver, page):
        self.driver = driver
        self.page = page

    def live(self):
        return self.driver.execute_script("return document.getElementById('live').textContent;")

    def press(self, k):
        """Types k and gives what the live region then says."""
        before = self.live()
        self.page.keys(k)
        return wb.wait_for("the key %r told" % k, lambda: (
            lambda now: now if now != before else None)(self.live())).rstrip("\u00a0")

    def cell(self):
        """The cursor's (row, column, what), from the picture's name."""
        label = self.driver.execute_script(
            "return document.getElementById('view').getAttribute('aria-label');")
        m = re.search(r"cursor on row (\d+), column (\d+): (\w+)", label or "")
        return (int(m.group(1)), int(m.group(2)), m.group(3)) if m else None

    def go(self, row, column):
        """Walks the cursor to (row, column) and gives what the reader says is there."""
        r, c, _ = self.cell()
        moves = ([Keys.ARROW_DOWN] * (row - r) + [Keys.ARROW_UP] * (r - row) +
                 [Keys.ARROW_RIGHT] * (column - c) + [Keys.ARROW_LEFT] * (c - column))
        if moves:
            self.page.keys(*moves)
        return wb.wait_for("the cursor on row %d, column %d" % (row, column),
                           lambda: (lambda got: got if got and got[:2] == (row, column) else None)(
                               self.cell()))[2]


def neighbours(row, column, size):
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 1 <= row + dr <= size and 1 <= column + dc <= size:
                yield row + dr, column + dc


def play_to_win(driver, kb, size=8, games=30):
    """Plays games by keys alone from what the reader says, the counting rules only and a
    guess when they give nothing, until one is won; gives the win's announcement and the
    number of games it took."""
    for game in range(games):
        assert kb.press("n").startswith("New game: 8 by 8, 10 mines.")
        kb.go(4, 4)
        said = kb.press(" ")
        known = {}
        while "The game is lost" not in said:
            if said.startswith("Won in"):
                return said, game + 1
            # The field as the reader gives it: each cell not known to be open, in turn.
            for row in range(1, size + 1):
                for column in (range(1, size + 1) if row % 2 else range(size, 0, -1)):
                    if known.get((row, column), "hidden") == "hidden":
                        known[(row, column)] = kb.go(row, column)
            said = None
            for (row, column), what in sorted(known.items()):
                if not what.isdigit():
                    continue
                around = list(neighbours(row, column, size))
                hidden = [p for p in around if known[p] == "hidden"]
                flags = sum(known[p] == "flagged" for p in around)
                if hidden and int(what) == flags:
                    kb.go(row, column)
                    said = kb.press(" ")  # the chord opens them all
                    break
                if hidden and int(what) == flags + len(hidden):
                    for p in hidden:
                        kb.go(*p)
                        said = kb.press("f")
                        known[p] = "flagged"
                    break
            if said is None:
                kb.go(*next(p for p, w in sorted(known.items()) if w == "hidden"))
                said = kb.press(" ")
    raise AssertionError("no game won in %d" % games)


def set_and_win(driver, page, digits, size, mines, keys):
    """The Custom dialog by keys alone (C, then for each (arrows, presses, told) the arrows
    to a button and Enter on it presses times, each waited for until told, OK last), then a
    game of the new field won by the keys alone from the screen in memory; gives the player
    and the number of games."""
    kb = Keyboard(driver, page)
    assert re.match(r"^Custom dialog: .*Focus on OK", kb.press("c"))
    for arrows, presses, told in keys:
        page.keys(*arrows)
        wb.wait_for("the focus told", lambda: re.search(r"(plus|minus)$", kb.live()))
        for _ in range(presses):
            kb.press(Keys.ENTER)
        # What the last press told: the focus's words for the arrows may still come in
        # between on a busy machine, so the values are waited for rather than read once.
        if told is not None:
            wb.wait_for("the dialog to tell %r (it told %r)" % (told, kb.live()),
                        lambda: kb.live().rstrip("\u00a0") == told)
    page.keys(Keys.ARROW_RIGHT)
    wb.wait_for("the focus on OK", lambda: kb.live().startswith("OK"))
    assert kb.press(Keys.ENTER) == "New game: %d by %d, %d mines." % (size, size, mines)
    player = keys_win.Player(
        digits, size, mines,
        grab=lambda: screen_in_memory(driver),
        send=lambda names: page.keys(*(KEY_NAMES[n] for n in names)))
    # The game's own word for the win: the player may still walk to look at cells it last
    # saw hidden before it counts the game won, and each step's words replace the win's; so
    # everything the live region said is kept, and the win looked for since the new game.
    driver.execute_script(KEEP_SAID)

    def game_won(_):
        wb.wait_for("the win told (since the new game the live region said %r)" % said()[-3:],
                    lambda: any(re.match(r"^Won in \d+ seconds!", t) for t in said()))

    def said():
        texts = driver.execute_script("return window.liveSaid;")
        starts = [i for i, t in enumerate(texts) if t.startswith("New game:")]
        return texts[starts[-1] if starts else 0:]
    games = keys_win.play(player, confirm=game_won)
    return player, games


def play(base):
    with wb.browser() as driver:
        page = wb.Page(driver)
        driver.execute_cdp_cmd("Accessibility.enable", {})
        driver.get(base + "/")

        # The greeting holds the focus: Tab stays on its text, Enter goes on.
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        wb.wait_for("the greeting's focus", lambda: active_id(driver) == "console")
        ring = driver.execute_script(
            "var c = document.getElementById('console');"
            "return [c.matches(':focus-visible'), getComputedStyle(c).outlineStyle];")
        assert ring == [True, "dotted"], "the greeting's focus does not show: %r" % ring
        # A headless page has no browser controls to lose the focus to: that the page kept
        # Tab from the browser shows in the event, seen after the page's own listener.
        driver.execute_script(
            "window.tabsKept = [];"
            "window.addEventListener('keydown', function(e) {"
            "  if (e.key === 'Tab') window.tabsKept.push(e.defaultPrevented); });")
        page.keys(Keys.TAB, Keys.TAB)
        assert active_id(driver) == "console", "Tab left the greeting for %r" % active_id(driver)
        kept = driver.execute_script("return window.tabsKept;")
        assert kept == [True, True], "the browser got Tab at the greeting: %r" % kept
        page.keys(Keys.ENTER)
        wb.wait_for("the screen", page.screen_shown)
        wb.wait_for("the picture's focus", lambda: active_id(driver) == "view")
        ring = driver.execute_script(
            "var v = document.getElementById('view'), s = getComputedStyle(v);"
            "return [v.matches(':focus-visible'), s.outlineStyle, s.outlineWidth];")
        assert ring == [True, "dotted", "2px"], "the picture's focus does not show: %r" % ring
        x, y = LEFT + 16, TOP + 79  # cell (1, 1)'s top-left corner
        wb.wait_for("the hidden field", lambda: page.pixel(x, y) == WHITE)
        print("web_keys: the greeting kept the focus through Tab; Enter showed the picture")

        # The page's control by keyboard: Enter and Space press it, and the game sees
        # neither (a Space there would show the cursor).
        full = page.element("#full")
        driver.execute_script("arguments[0].focus();", full)
        page.keys(Keys.ENTER)
        wb.wait_for("full screen by Enter",
                    lambda: driver.execute_script("return !!document.fullscreenElement;"))
        page.keys(" ")
        wb.wait_for("full screen left by Space",
                    lambda: driver.execute_script("return !document.fullscreenElement;"))
        assert heard(driver, r"^Cursor on") is None, "a control's key reached the game"
        assert page.pixel(x + 1, y + 1) != YELLOW, "a control's key showed the cursor"
        print("web_keys: Enter and Space pressed the Full screen control, not the game")

        # The arrows on the picture: the cursor at the top-left cell, then one to the right.
        driver.execute_script("document.getElementById('view').focus();")
        page.keys(Keys.ARROW_RIGHT)
        wb.wait_for("the cursor's outline", lambda: page.pixel(x + 1, y + 1) == YELLOW)
        wait_heard(driver, "the cursor told",
                   r"^Cursor on row 1, column 1: hidden\. 10 mines left, 0 seconds")
        assert heard(driver, r"cursor on row 1, column 1: hidden"), "the picture's name"
        kb = Keyboard(driver, page)
        assert kb.go(1, 2) == "hidden"
        wb.wait_for("the outline gone from (1, 1)", lambda: page.pixel(x + 1, y + 1) == LIGHT_GREY)
        page.keys("i")
        wait_heard(driver, "the count on request", r"^10 mines left, 0 seconds$")
        print("web_keys: the arrows showed and moved the cursor; the reader heard its cell")

        # The Custom dialog opened by C: its values told; Escape leaves it.
        page.keys("c")
        wait_heard(driver, "the dialog told",
                   r"^Custom dialog: height 8, width 8, mines 10\. Focus on OK")
        page.keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        wait_heard(driver, "the focus told", r"^Height plus$")
        page.keys(Keys.ENTER)
        wait_heard(driver, "the value told", r"^height 9, width 8, mines 12$")
        page.keys(Keys.ESCAPE)
        wait_heard(driver, "the dialog cancelled", r"^Cancelled$")
        print("web_keys: the reader heard the dialog, its focus and its values")

        # A cascade in one sentence: a first opening in a corner, new games until one
        # cascades; it is heard in the tree.
        for _ in range(40):
            kb.press("n")
            kb.go(1, 1)
            said = kb.press(" ")
            if re.match(r"^\d+ cells opened\. row 1, column 1: empty$", said):
                break
        else:
            raise AssertionError("no cascade in 40 first openings")
        assert heard(driver, "^" + re.escape(said) + "$"), "the cascade not in the tree"
        print("web_keys: the reader heard a cascade: %s" % said)

        # A loss: every hidden cell opened in turn until a mine (a new game in the rare one
        # where the mines all come last and the game is won).
        said = ""
        for _ in range(5):
            for row in range(1, 9):
                for column in range(1, 9):
                    if "lost" not in said and kb.go(row, column) == "hidden":
                        said = kb.press(" ")
            if "lost" in said:
                break
            kb.press("n")
        assert said.startswith("A mine! The game is lost."), said
        wait_heard(driver, "the loss in the tree", r"^A mine! The game is lost\.")
        print("web_keys: the reader heard the loss")

        won, games = play_to_win(driver, kb)
        wait_heard(driver, "the win in the tree", "^" + re.escape(won))
        print("web_keys: won by keys alone in game %d: %s" % (games, won))

        # From OK the focus goes Cancel, height "+", "-", width "+", "-", mines "+", "-".
        digits = keys_win.glyphs(FONT)
        right = Keys.ARROW_RIGHT
        _, games = set_and_win(driver, page, digits, 9, 13, [
            ([right, right], 1, "height 9, width 8, mines 12"),
            ([right, right], 1, "height 9, width 9, mines 13"),
            ([right] * 3, 0, None)])
        print("web_keys: the dialog by keys made the field 9x9; won in game %d" % games)

        # 40 by 40 with 60 mines, larger than the screen: the view follows the cursor.
        player, games = set_and_win(driver, page, digits, 40, 60, [
            ([right, right], 31, "height 40, width 9, mines 60"),
            ([right, right], 31, "height 40, width 40, mines 266"),
            ([right] * 3, 206, "height 40, width 40, mines 60")])
        print("web_keys: the dialog by keys made the field 40x40; won in game %d, the field "
              "seen at %d places" % (games, len(player.corners)))
        assert not page.errors(), page.errors()


def small_page(base):
    """On a page too small for the whole window, the part on show follows the keyboard's
    cursor to the field's far corner and back, and the cursor stays: the page's move sends
    no pointer, which the game would take for the mouse."""
    with wb.browser(320, 260) as driver:
        page = wb.Page(driver)
        driver.get(base + "/")
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        page.keys(Keys.ENTER)
        wb.wait_for("the screen", page.screen_shown)
        kb = Keyboard(driver, page)
        # The window, newly opened, from its top-left corner.
        x, y, w, h = wb.wait_for("the window's corner on show", lambda: (
            lambda p: p if p[:2] == (LEFT, TOP) else None)(page.shown_part()[0]))
        assert w < 170 or h < 220, "the page shows the whole window: %r" % ((x, y, w, h),)
        # The mouse rests on the picture, over no cell: the window's top edge.
        page.move(LEFT + 60, TOP + 1)
        page.keys(Keys.ARROW_RIGHT)
        wb.wait_for("the cursor", kb.cell)
        walk = [(r, 1) for r in range(2, 9)] + [(8, c) for c in range(2, 9)] + \
            [(r, 8) for r in range(7, 0, -1)] + [(1, c) for c in range(7, 0, -1)]
        followed = set()
        for row, column in walk:
            assert kb.go(row, column) == "hidden"
            # Cell (column, row) of the window at (250, 10).
            cx, cy = LEFT + 17 * column - 1, TOP + 17 * row + 62
            inside = lambda part: (part[0] <= cx and cx + 16 < part[0] + part[2] and
                                   part[1] <= cy and cy + 16 < part[1] + part[3])
            part = wb.wait_for("the cell (%d, %d) at (%d, %d) on show (the part on show %r)" % (
                row, column, cx, cy, page.shown_part()[0]),
                lambda: (lambda p: p if inside(p) else None)(page.shown_part()[0]))
            followed.add(part[:2])
            wb.wait_for("the cursor's outline on (%d, %d)" % (row, column),
                        lambda: keys_win.cursor_cell(screen_in_memory(driver)) == (cx, cy))
        assert len(followed) > 2, "the part on show stood at %r only" % followed
        assert not page.errors(), page.errors()
    print("web_keys: on a small page the part on show followed the cursor round the field "
          "(%d places), the cursor kept" % len(followed))


if __name__ == "__main__":
    FONT = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "generated",
                        "font8x8_data.cpp")
    with wb.serve(sys.argv[1]) as base:
        play(base)
        small_page(base)
