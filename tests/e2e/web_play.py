"""Plays the web page in a headless Chromium: the greeting, the title in the script font
compiled into the page, a click that opens a cell, a flag by right click without the page's
menu, a held press ended by the page losing the focus, the Custom dialog, the Right Shift
move with the pointer past the canvas's left and right edges, Right Shift's release and a
focus lost while it is held ending the move, and Escape to the farewell and
the page's end; then, at 150 % zoom on a 1366x768 screen, a 40x40 window in part that pans
only with Right Shift. After each step the canvas must hold exactly the program's screen.
usage: /usr/bin/python3 tests/e2e/web_play.py build-web/page"""

import sys
import time

from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.keys import Keys

import web_browser as wb
from web_browser import BLACK, BLUE, CYAN, LIGHT_BLUE, LIGHT_GREY, RED, WHITE, YELLOW

LEFT, TOP = 250, 10  # the game window's first place
FACE_MOUTH = (333, 68)  # black while a button is held on the field, yellow otherwise
RIGHT_SHIFT = "\ue050"  # WebDriver's code for the right-hand Shift key


def cell_corner(left, top, i, j):
    """The top-left pixel of cell (i, j): white while hidden, light grey once opened."""
    return (left + 17 * i - 1, top + 17 * j + 62)


def window_right(left, width):
    return left + 17 * width + 31


def window_left(page, width):
    """The game window's left edge, from its outline: the rightmost pixel of the row through
    the counters that is not background. None while the row is all background."""
    row = page.row(TOP + 40)
    outline = max((x for x, colour in enumerate(row) if colour != CYAN), default=None)
    return None if outline is None else outline - 1 - (17 * width + 31)


def wait_left(page, what, accept):
    """Waits for the 9-wide window's left edge to be one that accept takes; gives it."""
    found = wb.wait_for(what, lambda: (lambda x: [x] if x is not None and accept(x) else None)(
        window_left(page, 9)))
    return found[0]


# A synthetic mouse event at page position (x, y) on the picture: type, with buttons held
# after it (its button the right one).
LOST_RELEASE = """
var x = arguments[0], y = arguments[1], type = arguments[2], buttons = arguments[3];
var at = {bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y,
          button: 2, buttons: buttons, view: window};
var v = document.getElementById('view');
if (type === 'pointerdown') {
  v.dispatchEvent(new PointerEvent(type, Object.assign({pointerType: 'mouse', pointerId: 1,
                                                        isPrimary: true}, at)));
  v.dispatchEvent(new MouseEvent('mousedown', at));
} else {
  v.dispatchEvent(new MouseEvent(type, at));
}
"""


def expect_canvas_current(page, when):
    problem = page.canvas_problem()
    assert problem is None, "%s: the canvas is not the program's screen: %s" % (when, problem)


def expect_timer_counts(page):
    """From the first opening the timer counts: with no input at all its digits change as
    the seconds pass, twice in a row. (Its box: 351..401 by 57..70.) Not when that opening
    won the game, which the won face's dark glasses show."""
    if page.pixel(333, 60) == BLACK:
        print("web_play: the first opening won the game; the timer at rest not watched")
        return
    def timer():
        return tuple(tuple(page.row(y)[351:402]) for y in range(57, 71))
    seen = timer()
    for change in (1, 2):
        seen = wb.wait_for("the timer's change %d with no input" % change,
                           lambda: (lambda now: [now] if now != seen else None)(timer()))[0]
    print("web_play: the timer went on counting with no input")


def play(base):
    with wb.browser() as driver:
        page = wb.Page(driver)
        driver.get(base + "/")

        # The greeting, then Enter.
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        text = page.console_text()
        assert "Hit ESC to quit the game at anytime" in text, text
        assert not page.screen_shown(), "the screen shows before Enter"
        page.keys(Keys.ENTER)
        wb.wait_for("the screen", page.screen_shown)
        wb.wait_for("the cyan background", lambda: page.pixel(5, 300) == CYAN)
        x, y = cell_corner(LEFT, TOP, 1, 1)
        wb.wait_for("the hidden field", lambda: page.pixel(x, y) == WHITE)
        expect_canvas_current(page, "the first picture")
        # The title is in the script font compiled into the page: its ink reaches x = 506,
        # where the 8x8 title the game falls back on ends at x = 150.
        title_right = page.rightmost(YELLOW, 395, 468)
        assert title_right == 506, "the title ends at x = %r, not in the script font" % title_right
        print("web_play: greeting passed, field drawn, title in the script font")

        # A click opens cell (1, 1).
        page.click(x + 8, y + 8)
        wb.wait_for("cell (1, 1) to open", lambda: page.pixel(x, y) == LIGHT_GREY)
        expect_canvas_current(page, "after the opening")
        print("web_play: click opened a cell")
        expect_timer_counts(page)

        # A right click flags a hidden cell; the page's menu stays shut.
        driver.execute_script(
            "window.menus = [];"
            "document.addEventListener('contextmenu', e => menus.push(e.defaultPrevented));")
        hidden = [(i, j) for i in range(1, 9) for j in range(1, 9)
                  if page.pixel(*cell_corner(LEFT, TOP, i, j)) == WHITE]
        assert hidden, "no hidden cell left after the first click"
        fx, fy = cell_corner(LEFT, TOP, *hidden[0])
        page.click(fx + 8, fy + 8, MouseButton.RIGHT)
        wb.wait_for("the flag", lambda: page.pixel(fx + 3, fy + 3) == LIGHT_BLUE
                    and page.pixel(fx + 7, fy + 7) == RED)
        expect_canvas_current(page, "after the flag")
        menus = driver.execute_script("return menus;")
        assert menus and all(menus), "the right click let the page's menu open: %r" % menus
        print("web_play: right click flagged cell %r, no page menu" % (hidden[0],))

        # A right press whose release the engine leaves out (WebKit's, after its own menu)
        # ends at the next event whose reading shows no button held: each of these flags.
        assert len(hidden) >= 6, "too few hidden cells left after the first click"
        for cell, reading in zip(hidden[-3:], ("mouseup", "auxclick", "contextmenu")):
            cx, cy = cell_corner(LEFT, TOP, *cell)
            driver.execute_script(LOST_RELEASE, *page.page_point(cx + 8, cy + 8), "pointerdown", 2)
            wb.wait_for("the face to show the right press", lambda: page.pixel(*FACE_MOUTH) == BLACK)
            driver.execute_script(LOST_RELEASE, *page.page_point(cx + 8, cy + 8), reading, 0)
            wb.wait_for("a %s with no button to end the press with a flag" % reading,
                        lambda: page.pixel(cx + 3, cy + 3) == LIGHT_BLUE
                        and page.pixel(cx + 7, cy + 7) == RED and page.pixel(*FACE_MOUTH) == YELLOW)
        expect_canvas_current(page, "after the lost releases")
        print("web_play: a right press with its release left out ended at a mouseup, an "
              "auxclick and a contextmenu with no button held, each flagging")

        # A press held on a hidden cell shows on the face; the page losing the focus, or the
        # browser cancelling the pointer, ends it as a press let go nowhere: the cell stays
        # hidden, and neither a move with the button still down nor the real release that
        # follows is a press.
        assert len(hidden) >= 3, "too few hidden cells left after the first click"
        for cell, end in ((hidden[1], "window.dispatchEvent(new Event('blur'));"),
                          (hidden[2], "document.dispatchEvent(new PointerEvent('pointercancel'));")):
            hx, hy = cell_corner(LEFT, TOP, *cell)
            page.press(hx + 8, hy + 8)
            wb.wait_for("the face to show the press", lambda: page.pixel(*FACE_MOUTH) == BLACK)
            driver.execute_script(end)
            wb.wait_for("the press to end", lambda: page.pixel(*FACE_MOUTH) == YELLOW)
            page.move(hx + 9, hy + 9)
            time.sleep(0.2)
            assert page.pixel(*FACE_MOUTH) == YELLOW, "the held button pressed again after %s" % end
            page.release()
            time.sleep(0.3)
            assert page.pixel(hx, hy) == WHITE, "cell %r opened after %s" % (cell, end)
            assert page.pixel(hx + 3, hy + 3) != LIGHT_BLUE, "cell %r got a flag" % (cell,)
        expect_canvas_current(page, "after the ended presses")
        print("web_play: losing the focus and a cancelled pointer ended held presses on nothing")


        # Custom: width plus, then OK; the new game's window is one cell wider.
        edge = window_right(LEFT, 9) - 1
        assert page.pixel(edge, TOP + 40) == CYAN
        page.click(LEFT + 30, TOP + 25)
        wb.wait_for("the Custom dialog", lambda: page.pixel(300, 143) == BLUE)
        width_value = lambda: [page.row(y)[290:314] for y in range(220, 228)]
        shown = width_value()
        # The width's plus, left at once for OK: the click still counts.
        page.click_and_leave(210 + 128, 140 + 81, 210 + 47, 140 + 172)
        wb.wait_for("the width to change", lambda: width_value() != shown)
        page.click(210 + 47, 140 + 172)
        wb.wait_for("the dialog to close", lambda: page.pixel(300, 143) != BLUE)
        wb.wait_for("the 9-wide window", lambda: page.pixel(edge, TOP + 40) != CYAN)
        assert page.pixel(edge + 3, TOP + 40) == CYAN
        expect_canvas_current(page, "after the Custom dialog")
        print("web_play: Custom made the field 9 wide")

        # The title bar dragged past the canvas's left edge, released out there: the window
        # hangs off the left edge.
        left, top, _, _ = page.canvas_box()
        page.drag_to_page(LEFT + 100, TOP + 5, int(left) - 40, int(top + TOP + 5))
        dragged = wait_left(page, "the window dragged off the edge", lambda x: x < -10)
        # The pointer rests further out, still reading as the left edge; Right Shift brings
        # the window back in steps of 10 until its left edge is on the screen.
        page.move_page(int(left) - 60, int(top + 200))
        page.actions().key_down(RIGHT_SHIFT).perform()
        back = wait_left(page, "Right Shift to bring the window back", lambda x: x >= 0)
        time.sleep(0.3)
        assert window_left(page, 9) == back, "the window kept moving with its edge on the screen"
        page.actions().key_up(RIGHT_SHIFT).perform()
        expect_canvas_current(page, "after the window's moves")
        assert back < 10 and (back - dragged) % 10 == 0, \
            "from %d to %d is not steps of 10 until on the screen" % (dragged, back)
        print("web_play: Right Shift at the left edge brought the window from %d to %d"
              % (dragged, back))

        # The same past the right edge: there the pointer must read as the last column.
        # While the window hangs off the right, its left edge is found from the outline's
        # leftmost pixel, at the distance it has from the left edge now.
        outline_left = lambda: min((x for x, colour in enumerate(page.row(TOP + 40))
                                    if colour != CYAN), default=None)
        gap = outline_left() - back
        left_of = lambda accept: (lambda x: [x - gap] if x is not None and accept(x - gap) else None)(
            outline_left())
        page.drag_to_page(back + 100, TOP + 5, int(left + 640) + 40, int(top + TOP + 5))
        dragged = wb.wait_for("the window dragged off the right edge",
                              lambda: left_of(lambda x: window_right(x, 9) > 649))[0]
        page.move_page(int(left + 640) + 60, int(top + 200))
        page.actions().key_down(RIGHT_SHIFT).perform()
        back = wb.wait_for("Right Shift to bring the window back from the right",
                           lambda: left_of(lambda x: window_right(x, 9) <= 639))[0]
        time.sleep(0.3)
        assert left_of(lambda x: True) == [back], "the window kept moving with its edge on the screen"
        page.actions().key_up(RIGHT_SHIFT).perform()
        assert window_right(back, 9) > 629 and (dragged - back) % 10 == 0, \
            "from %d to %d is not steps of 10 until on the screen" % (dragged, back)
        print("web_play: Right Shift at the right edge brought the window from %d to %d"
              % (dragged, back))

        # Right Shift let go, by its release or by the page losing the focus (where the
        # release goes elsewhere), is let go for the game: a window then dragged off the
        # left edge stays there with the pointer past it.
        blur = "window.dispatchEvent(new Event('blur'));"
        for how, let_go in (("released", lambda: page.actions().key_up(RIGHT_SHIFT).perform()),
                            ("the focus lost", lambda: driver.execute_script(blur))):
            page.actions().key_down(RIGHT_SHIFT).perform()
            let_go()
            start = wait_left(page, "the window on the screen", lambda x: x >= 0)
            left, top, _, _ = page.canvas_box()
            page.drag_to_page(start + 100, TOP + 5, int(left) - 40, int(top + TOP + 5))
            dragged = wait_left(page, "the window dragged off the edge", lambda x: x < -10)
            page.move_page(int(left) - 60, int(top + 200))
            time.sleep(0.5)
            assert window_left(page, 9) == dragged, \
                "Right Shift %s still moved the view, from %d to %r" % (how, dragged,
                                                                       window_left(page, 9))
            page.actions().key_up(RIGHT_SHIFT).perform()
            page.actions().key_down(RIGHT_SHIFT).perform()
            wait_left(page, "Right Shift to bring the window back", lambda x: x >= 0)
            page.actions().key_up(RIGHT_SHIFT).perform()
        expect_canvas_current(page, "after Right Shift let go")
        print("web_play: Right Shift released, or held as the focus went, moved the view no more")

        # A larger window shows the picture at the next whole scale, sharp.
        assert page.canvas_box()[2:] == [640, 480], page.canvas_box()
        driver.set_window_size(1500, 1200)
        wb.wait_for("the picture at twice the size", lambda: page.canvas_box()[2:] == [1280, 960])
        rendering = driver.execute_script(
            "return getComputedStyle(document.getElementById('view')).imageRendering;")
        assert rendering == "pixelated", rendering
        print("web_play: the picture scales by whole numbers, pixelated")

        # Escape ends the game: the farewell in its colours, then a click and the end.
        page.keys(Keys.ESCAPE)
        wb.wait_for("the farewell", lambda: "Press Enter..." in page.console_text())
        text = page.console_text()
        assert "Thanks for using Sapperfield For DOS..." in text, text
        assert not page.screen_shown(), "the screen stays after the farewell"
        colour = page.console_colour_of("team@sapperfield.example.org")
        assert colour == "rgb(255, 255, 85)", "the address is not yellow: %s" % colour
        assert not page.ended_shown(), "the page ended before the farewell's Enter"
        page.element("#console").click()
        wb.wait_for("the page's end", page.ended_shown)
        assert page.element("#again").is_displayed()
        errors = page.errors()
        assert not errors, "the page reported errors: %r" % errors
        print("web_play: Escape led to the farewell; a click ended the page")


def zoomed(base):
    """A desktop page at 150 % zoom (1.5 device pixels a CSS pixel: a maximised window of a
    1366x768 screen, 911x387 CSS pixels) too small for the whole screen at a CSS pixel a
    pixel shows the game window alone; a 40x40 window, made by
    clicks in the Custom dialog, shows in part. The pointer resting within 24 CSS pixels of
    the picture's edge after a click there pans nothing; with Right Shift held it pans."""
    with wb.browser(911, 387) as driver:
        page = wb.Page(driver)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 911, "height": 387, "deviceScaleFactor": 1.5, "mobile": False})
        driver.get(base + "/")
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        page.keys(Keys.ENTER)
        wb.wait_for("the screen", page.screen_shown)
        wb.wait_for("the window alone on show", lambda: page.shown_part()[0][:2] == (LEFT, TOP))
        page.click(LEFT + 30, TOP + 25)
        wb.wait_for("the dialog alone on show", lambda: page.shown_part()[0][:2] == (209, 139))
        for _ in range(32):
            for y in (140 + 81, 140 + 41):  # width +, height +
                page.click(210 + 128, y)
                time.sleep(0.08)  # a hand's pace
        page.click(210 + 47, 140 + 172)  # OK
        # As wide as the screen allows, and cut at the bottom: from the new window's own
        # top-left corner, not from where the dialog was.
        part = wb.wait_for("part of the 40x40 window on show from its top-left corner", lambda: (
            lambda p: p if p[0][:2] == (LEFT, TOP) and p[0][2] == 640 - LEFT
            and p[0][1] + p[0][3] < 480 else None)(page.shown_part()))

        # A click on a hidden cell under a point 3 screen pixels above the part's bottom
        # edge, within the 24 CSS pixels where Right Shift pans; the pointer stays there.
        (px, py, pw, ph), scale = part
        near = py + ph - 3
        assert 2.5 * scale < 24, "3 screen px is %.1f CSS px at this scale" % (2.5 * scale)
        cell = (10, (near - TOP - 62) // 17)
        cx, cy = cell_corner(LEFT, TOP, *cell)
        assert cy <= near < cy + 17 and page.pixel(cx, cy) == WHITE, "no hidden cell at y %d" % near
        page.click(cx + 8, near)
        wb.wait_for("the click near the edge to open %r" % (cell,),
                    lambda: page.pixel(cx, cy) == LIGHT_GREY)
        time.sleep(0.5)
        assert page.shown_part() == part, \
            "the pointer near the edge with no Right Shift panned from %r to %r" % (
                part, page.shown_part())
        page.actions().key_down(RIGHT_SHIFT).perform()
        wb.wait_for("Right Shift to pan the part down", lambda: page.shown_part()[0][1] > py)
        page.actions().key_up(RIGHT_SHIFT).perform()
        expect_canvas_current(page, "after the pan")
        print("web_play: at 150 %% zoom the pointer near the edge panned only with Right Shift,"
              " to y %d" % page.shown_part()[0][1])


# Counts the picture's draws: window.draws gets the device pixels each one covers.
COUNT_DRAWS = """
var ctx = document.getElementById('view').getContext('2d');
window.draws = [];
if (ctx.countedDraw) return;
var draw = ctx.drawImage;
ctx.countedDraw = true;
ctx.drawImage = function() {
  var a = arguments;
  window.draws.push(a.length === 9 ? a[7] * a[8] : a.length === 5 ? a[3] * a[4] : a[0].width * a[0].height);
  return draw.apply(this, a);
};
"""

# The page hidden (another tab on top, a phone's screen off) or shown again, as the page
# reads it.
SET_HIDDEN = """
if (arguments[0]) {
  Object.defineProperty(document, 'hidden', {configurable: true, get: function() { return true; }});
  Object.defineProperty(document, 'visibilityState', {configurable: true,
                                                      get: function() { return 'hidden'; }});
} else {
  delete document.hidden;
  delete document.visibilityState;
}
document.dispatchEvent(new Event('visibilitychange'));
"""


def hidden_page(base):
    """A maximised window of a 1920x1080 screen shows the screen smoothed at 1.99 device
    pixels a pixel. While the timer counts, each tick repaints only the rows that changed;
    hidden, the page paints nothing while the timer goes on counting; shown again, the whole
    picture is painted at once."""
    with wb.browser(1920, 1080) as driver:
        page = wb.Page(driver)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1920, "height": 955, "deviceScaleFactor": 1, "mobile": False})
        driver.get(base + "/")
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        page.keys(Keys.ENTER)
        wb.wait_for("the screen", page.screen_shown)
        x, y = cell_corner(LEFT, TOP, 1, 1)
        wb.wait_for("the hidden field", lambda: page.pixel(x, y) == WHITE)
        _, scale = page.shown_part()
        assert abs(scale - round(scale)) > 0.01, "a whole scale %.3f" % scale
        area = driver.execute_script("var v = document.getElementById('view');"
                                     "return v.width * v.height;")
        page.click(x + 8, y + 8)  # the timer starts
        wb.wait_for("cell (1, 1) to open", lambda: page.pixel(x, y) == LIGHT_GREY)
        driver.execute_script(COUNT_DRAWS)
        draws = wb.wait_for("three ticks of the timer", lambda: (
            lambda d: d if len(d) >= 3 else None)(driver.execute_script("return draws;")))
        # The middle of three: on a busy machine the opening's own rows may still come in
        # with the first; a page that repaints the whole picture does so at every tick.
        tick = sorted(draws)[len(draws) // 2]
        assert tick < area / 4, "a tick repainted %d of the picture's %d device px (%s)" % (
            tick, area, draws)
        print("web_play: at scale %.2f a tick of the timer repainted %d device px of %d"
              % (scale, tick, area))

        canvas = lambda: driver.execute_script(
            "return document.getElementById('canvas').toDataURL();")
        driver.execute_script(SET_HIDDEN, True)
        driver.execute_script(COUNT_DRAWS)
        seen = [canvas()]
        wb.wait_for("two ticks of the timer while hidden", lambda: (
            seen.append(canvas()) or len(set(seen)) >= 3))
        draws = driver.execute_script("return draws;")
        assert not draws, "hidden, the page painted %r" % draws
        driver.execute_script(SET_HIDDEN, False)
        wb.wait_for("the whole picture painted once shown", lambda: (
            lambda d: sum(d) >= area)(driver.execute_script("return draws;")))
        expect_canvas_current(page, "shown again")
        print("web_play: hidden, the page painted nothing while the timer counted; shown, "
              "it painted the whole picture")


def main(build):
    with wb.serve(build) as base:
        play(base)
        zoomed(base)
        hidden_page(base)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/page")
