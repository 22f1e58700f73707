"""Plays the web page with fingers on an emulated phone (390x844 CSS pixels, 3 device pixels
each) in a headless Chromium: only the game window shows, with cells a finger can hit; a
tap opens, a long press flags, a second finger chords where the first is and opens nothing
under itself, a cancelled touch opens nothing, a finger beside the page's Right Shift key
presses nothing, a tap after the focus went in a touch opens, a finger that drifts and rests
opens, a finger's drag of the title bar moves the window, a window larger than the phone
keeps its middle through a turn, pans both ways only while the page's Right Shift key is
held, is moved by a finger in the edge band under the key, lets a long press flag its cell
(1, 40) clear of the key and a tap on its "x" at the picture's top quit, and a change of the
pixel ratio refits. Then,
on a 1920x1080 screen, Alt+Enter gives full screen at scale 2, centred. After each step the
canvas must hold exactly the program's screen.
usage: /usr/bin/python3 tests/e2e/web_touch.py build-web/page"""

import sys
import time

from selenium.webdriver.common.keys import Keys

import web_browser as wb
from web_browser import BLACK, CYAN, LIGHT_BLUE, LIGHT_GREY, RED, WHITE, YELLOW
from web_play import FACE_MOUTH, LEFT, TOP, cell_corner, expect_canvas_current, window_left

# The 8x8 window at its first place, with its outline.
WINDOW_PART = (LEFT, TOP, 169, 229)
SMALLEST_CELL = 28  # CSS pixels


def start(driver, base, page):
    driver.get(base + "/")
    wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
    page.keys(Keys.ENTER)
    wb.wait_for("the screen", page.screen_shown)
    x, y = cell_corner(LEFT, TOP, 1, 1)
    wb.wait_for("the hidden field", lambda: page.pixel(x, y) == WHITE)


def touch(driver, kind, *points):
    """The fingers now down, as page positions, or for touchEnd the fingers lifted (none:
    all); CDP sends one event a changed finger."""
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})


def finger_drag(driver, start, end, steps=5):
    """One finger from page position start to end, at a hand's pace, then lifted."""
    touch(driver, "touchStart", (0, start))
    for step in range(1, steps + 1):
        time.sleep(0.05)
        touch(driver, "touchMove", (0, (int(start[0] + (end[0] - start[0]) * step / steps),
                                        int(start[1] + (end[1] - start[1]) * step / steps))))
    time.sleep(0.05)
    touch(driver, "touchEnd")


def watch_long_press(driver):
    """From now on, window.longPressed turns true when the page lights the picture's outline,
    its cue that a finger held still has turned into a right press; the light lasts only a
    moment, so it is caught as it comes rather than looked for."""
    driver.execute_script(
        "window.longPressed = false;"
        "if (window.longPressWatch) return;"
        "var view = document.getElementById('view');"
        "window.longPressWatch = new MutationObserver(function() {"
        "  if (view.classList.contains('held')) window.longPressed = true;"
        "});"
        "window.longPressWatch.observe(view, {attributes: true, attributeFilter: ['class']});")


def wait_shift_touched(driver):
    """Waits until the page shows its Right Shift key held by a finger."""
    wb.wait_for("the Right Shift key held", lambda: driver.execute_script(
        "return document.getElementById('shift').classList.contains('held');"))


def hidden_cells(page):
    return [(i, j) for i in range(1, 9) for j in range(1, 9)
            if page.pixel(*cell_corner(LEFT, TOP, i, j)) == WHITE]


def cell_middle(page, cell):
    x, y = cell_corner(LEFT, TOP, *cell)
    return page.page_point(x + 8, y + 8)


def phone(base):
    with wb.browser(390, 844) as driver:
        page = wb.Page(driver)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
        start(driver, base, page)
        pictured = driver.execute_script(
            "var m = performance.getEntriesByName('sapperfield-first-picture');"
            "return m.length ? m[0].startTime : null;")
        part, scale = wb.wait_for("the window alone on show",
                                  lambda: (lambda p: p if p[0] == WINDOW_PART else None)(
                                      page.shown_part()))
        assert 17 * scale >= SMALLEST_CELL, "cells of %.1f CSS px on a phone" % (17 * scale)
        expect_canvas_current(page, "the first picture")
        print("web_touch: the phone shows the window alone, cells of %.1f CSS px "
              "(first picture at %.0f ms)" % (17 * scale, pictured))

        # A tap opens (1, 1).
        p = cell_middle(page, (1, 1))
        touch(driver, "touchStart", (0, p))
        time.sleep(0.05)
        touch(driver, "touchEnd")
        x, y = cell_corner(LEFT, TOP, 1, 1)
        wb.wait_for("the tap to open (1, 1)", lambda: page.pixel(x, y) == LIGHT_GREY)
        expect_canvas_current(page, "after the tap")
        print("web_touch: a tap opened a cell")

        # A finger held still flags, and opens nothing.
        hidden = hidden_cells(page)
        assert len(hidden) >= 3, "too few hidden cells after the tap"
        flagged = hidden[0]
        fx, fy = cell_corner(LEFT, TOP, *flagged)
        # Held until the page's cue: its timer may fire late on a busy machine.
        watch_long_press(driver)
        touch(driver, "touchStart", (0, cell_middle(page, flagged)))
        wb.wait_for("the outline lit by the long press",
                    lambda: driver.execute_script("return window.longPressed;"))
        touch(driver, "touchEnd")
        wb.wait_for("the long press to flag", lambda: page.pixel(fx + 3, fy + 3) == LIGHT_BLUE
                    and page.pixel(fx + 7, fy + 7) == RED)
        expect_canvas_current(page, "after the long press")
        print("web_touch: a long press flagged cell %r" % (flagged,))

        # A second finger, on a hidden cell away from the first, makes the press of both at
        # the first: the pressed block stands around the first finger's cell, the second's
        # stays up, and lifting opens neither.
        first = hidden[1]
        second = next((c for c in hidden[2:] if max(abs(c[0] - first[0]), abs(c[1] - first[1])) > 2),
                      None)
        assert second, "no hidden cell far enough from %r" % (first,)
        ax, ay = cell_corner(LEFT, TOP, *first)
        bx, by = cell_corner(LEFT, TOP, *second)
        pa, pb = cell_middle(page, first), cell_middle(page, second)
        touch(driver, "touchStart", (0, pa))
        wb.wait_for("the face to show the first finger's press",
                    lambda: page.pixel(*FACE_MOUTH) == BLACK)
        touch(driver, "touchStart", (0, pa), (1, pb))
        wb.wait_for("the chord's pressed look at the first finger",
                    lambda: page.pixel(ax, ay) != WHITE and page.pixel(*FACE_MOUTH) == BLACK)
        assert page.pixel(bx, by) == WHITE, "the second finger's cell %r looks pressed" % (second,)
        touch(driver, "touchEnd", (0, pa))
        time.sleep(0.1)
        touch(driver, "touchEnd")
        wb.wait_for("the face after the chord", lambda: page.pixel(*FACE_MOUTH) == YELLOW)
        time.sleep(0.3)
        assert page.pixel(ax, ay) == WHITE and page.pixel(bx, by) == WHITE, \
            "the chord on hidden cells %r, %r opened one" % (first, second)
        expect_canvas_current(page, "after the chord")
        print("web_touch: a second finger chorded at the first, opening nothing")

        # A touch the browser cancels ends on nothing.
        touch(driver, "touchStart", (0, pa))
        wb.wait_for("the face to show the press", lambda: page.pixel(*FACE_MOUTH) == BLACK)
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchCancel", "touchPoints": []})
        wb.wait_for("the press to end", lambda: page.pixel(*FACE_MOUTH) == YELLOW)
        time.sleep(0.3)
        assert page.pixel(ax, ay) == WHITE, "the cancelled touch opened %r" % (first,)
        expect_canvas_current(page, "after the cancel")
        print("web_touch: a cancelled touch opened nothing")

        # A finger on the page's Right Shift key: the other finger moves the pointer over a
        # hidden cell and presses nothing there, so lifting it opens nothing.
        box = driver.execute_script(
            "var r = document.getElementById('shift').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2, r.width];")
        assert box[2] > 0, "no Right Shift key on the phone"
        key = (box[0], box[1])
        touch(driver, "touchStart", (0, key))
        wait_shift_touched(driver)
        touch(driver, "touchStart", (0, key), (1, pa))
        time.sleep(0.6)
        assert page.pixel(*FACE_MOUTH) == YELLOW, "the finger beside Right Shift pressed"
        touch(driver, "touchEnd", (0, key))
        time.sleep(0.1)
        touch(driver, "touchEnd")
        time.sleep(0.3)
        assert page.pixel(ax, ay) == WHITE, "the finger beside Right Shift opened %r" % (first,)
        expect_canvas_current(page, "after Right Shift's key")
        print("web_touch: with a finger on the Right Shift key the other pressed nothing")

        # The page losing the focus in the middle of a touch ends its press on nothing, and
        # the next tap is a tap of its own: it opens.
        hidden = hidden_cells(page)
        touch(driver, "touchStart", (0, cell_middle(page, hidden[0])))
        wb.wait_for("the face to show the press before the focus goes",
                    lambda: page.pixel(*FACE_MOUTH) == BLACK)
        driver.execute_script("window.dispatchEvent(new Event('blur'));")
        wb.wait_for("the press to end", lambda: page.pixel(*FACE_MOUTH) == YELLOW)
        touch(driver, "touchEnd")
        time.sleep(0.3)
        assert page.pixel(*cell_corner(LEFT, TOP, *hidden[0])) == WHITE, \
            "the touch the lost focus ended opened %r" % (hidden[0],)
        tapped = cell_corner(LEFT, TOP, *hidden[1])
        p = cell_middle(page, hidden[1])
        touch(driver, "touchStart", (0, p))
        time.sleep(0.05)
        touch(driver, "touchEnd")
        wb.wait_for("the next tap to open %r" % (hidden[1],), lambda: page.pixel(*tapped) != WHITE)
        print("web_touch: after the focus went in a touch, the next tap opened")

        # A finger that drifts past the long press's 10 CSS px and then rests is a tap held
        # on: no right press comes, and its lift opens where it rests. In a new game (a tap
        # on the face), so that the opening is the game's first and holds no mine.
        tap(driver, page, 333, TOP + 54)
        wb.wait_for("a new game", lambda: len(hidden_cells(page)) == 64)
        drift = cell_corner(LEFT, TOP, 4, 4)
        a = page.page_point(drift[0] + 2, drift[1] + 8)
        watch_long_press(driver)
        touch(driver, "touchStart", (0, a))
        time.sleep(0.05)
        touch(driver, "touchMove", (0, (a[0] + 16, a[1])))
        time.sleep(0.8)
        assert not driver.execute_script("return window.longPressed;"), \
            "a finger that drifted turned into a right press"
        touch(driver, "touchEnd")
        wb.wait_for("the drifted finger's lift to open (4, 4)",
                    lambda: page.pixel(*drift) == LIGHT_GREY)
        expect_canvas_current(page, "after the drift")
        print("web_touch: a finger that drifted and rested opened (4, 4)")

        # A finger drags the title bar: the browser must leave the drag to the game rather
        # than take it for a scroll and cancel the touch, which puts the window back. The
        # part on show follows the window.
        finger_drag(driver, page.page_point(LEFT + 60, TOP + 10),
                    page.page_point(LEFT + 30, TOP + 10))
        moved = LEFT - 30
        wb.wait_for("the finger's drag to move the window to x %d" % moved,
                    lambda: window_left(page, 8) == moved)
        wb.wait_for("the part on show to follow the window",
                    lambda: page.shown_part()[0][0] == moved)
        expect_canvas_current(page, "after the finger's drag")
        print("web_touch: a finger dragged the title bar, the window from x %d to %d"
              % (LEFT, moved))

        # A change of the pixel ratio, which fires no event, refits at the next turn: at 2
        # device pixels a CSS pixel the window fits 4 device pixels a screen pixel.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
        wb.wait_for("the refit at ratio 2", lambda: driver.execute_script(
            "return document.getElementById('view').width;") == 169 * 4)
        expect_canvas_current(page, "after the ratio's change")
        print("web_touch: the picture refit to the new pixel ratio")


def full_screen(base):
    with wb.browser(1920, 1080, ["--screen-info={1920x1080}"]) as driver:
        page = wb.Page(driver)
        start(driver, base, page)
        page.actions().key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT).perform()
        wb.wait_for("full screen", lambda: driver.execute_script(
            "return !!document.fullscreenElement;"))
        wb.wait_for("scale 2", lambda: page.shown_part() == ((0, 0, 640, 480), 2))
        left, top, w, h = page.canvas_box()
        inner = driver.execute_script("return [innerWidth, innerHeight];")
        assert (w, h) == (1280, 960) and abs(2 * left + w - inner[0]) <= 1 \
            and abs(2 * top + h - inner[1]) <= 1, "not centred: %r in %r" % ((left, top, w, h), inner)
        expect_canvas_current(page, "in full screen")
        print("web_touch: Alt+Enter gave full screen %dx%d at scale 2, cells of 34 CSS px"
              % tuple(inner))


def tap(driver, page, x, y):
    touch(driver, "touchStart", (0, page.page_point(x, y)))
    time.sleep(0.04)
    touch(driver, "touchEnd")
    time.sleep(0.08)


def on_phone(driver):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})


def edge_move(driver, key, at, what, done, tremble=False):
    """A finger on the page's Right Shift key, another at page position at, until done();
    with tremble, the resting finger moves by a CSS pixel to and fro as a hand's does."""
    touch(driver, "touchStart", (0, key))
    wait_shift_touched(driver)
    touch(driver, "touchStart", (0, key), (1, at))
    moves = [0]

    def check():
        if tremble:
            moves[0] += 1
            touch(driver, "touchMove", (0, key), (1, (at[0] + moves[0] % 2, at[1])))
            time.sleep(0.05)
        return done()

    wb.wait_for(what, check)
    touch(driver, "touchEnd")


def expect_clear_of_controls(driver, what):
    """No control of the page's on show lies over the picture."""
    over = driver.execute_script(
        "var v = document.getElementById('view').getBoundingClientRect();"
        "return Array.from(document.querySelectorAll('.control')).filter(function(c) {"
        "  var r = c.getBoundingClientRect();"
        "  return r.width > 0 && r.left < v.right && v.left < r.right && r.top < v.bottom"
        "      && v.top < r.bottom;"
        "}).map(function(c) { return c.id; });")
    assert not over, "%s: %r over the picture" % (what, over)


def expect_part_stays(page, part, what):
    """After a sync point that says the page took the input: the part on show stays part."""
    time.sleep(0.5)
    now = page.shown_part()
    assert now == part, "%s: the part on show moved from %r to %r" % (what, part, now)


def forty_by_taps(driver, page):
    """The 40x40 window, by taps in the Custom dialog; gives the part of it on show."""
    tap(driver, page, LEFT + 30, TOP + 25)
    wb.wait_for("the dialog alone on show", lambda: page.shown_part()[0][:2] == (209, 139))
    for _ in range(32):
        tap(driver, page, 210 + 128, 140 + 81)  # width +
        tap(driver, page, 210 + 128, 140 + 41)  # height +
    tap(driver, page, 210 + 47, 140 + 172)      # OK
    return wb.wait_for("part of the 40x40 window on show", lambda: (
        lambda p: p if p[0][0] == LEFT and (p[0][2] < 640 - LEFT or p[0][3] < 480 - TOP)
        else None)(page.shown_part()))


def pan(base):
    """A 40x40 window, made by taps in the Custom dialog, is larger than the phone. A tap
    near the picture's right edge opens its cell and pans nothing, though the lifted finger
    stays the pointer there; with a finger on the Right Shift key, the other resting at the
    picture's right edge pans the part on show to the right, and the pan stops when the key
    is let go."""
    with wb.browser(390, 844) as driver:
        page = wb.Page(driver)
        on_phone(driver)
        start(driver, base, page)
        title = page.pixel(300, TOP + 5)
        part = forty_by_taps(driver, page)
        expect_clear_of_controls(driver, "the 40x40 window")

        # The phone turned on its side and back: the screen pixel in the middle of the part
        # on show stays on show, near the middle.
        (px, py, pw, ph), _ = part[0], part[1]
        middle = (px + pw // 2, py + ph // 2)
        for width, height in ((844, 390), (390, 844)):
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
            turned = wb.wait_for("the part fitted to %dx%d" % (width, height), lambda: (
                lambda p: p if (p[0][2] > p[0][3]) == (width > height) else None)(page.shown_part()))
            (tx, ty, tw, th), _ = turned
            # In the middle, or as near as the window's edges let it be.
            kept = lambda lo, size, m, first, last: lo <= m < lo + size and (
                abs(lo + size / 2 - m) <= 1 or lo == first or lo + size == last + 1)
            assert kept(tx, tw, middle[0], LEFT, 639) and kept(ty, th, middle[1], TOP, 479), \
                "%dx%d shows %r, away from the middle %r" % (width, height, turned[0], middle)
        wb.wait_for("the part as before the turn", lambda: page.shown_part() == part)
        print("web_touch: a turned phone kept (%d, %d) in the middle of the part on show" % middle)
        key = driver.execute_script(
            "var r = document.getElementById('shift').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];")

        # With the key held, a finger in the 12 CSS px band along the picture's bottom edge
        # is on the screen's last row: the game moves the window up 10 a turn until its
        # bottom is on the screen (top -300), where cell (1, 40), at the picture's bottom
        # left, is clear of the page's Right Shift key: a long press there flags it.
        view = lambda: driver.execute_script(
            "var r = document.getElementById('view').getBoundingClientRect();"
            "return [r.left, r.top, r.right, r.bottom];")
        v = view()
        edge_move(driver, key, ((v[0] + v[2]) / 2, v[3] - 6),
                  "the window's bottom on the screen", lambda: page.pixel(300, 476) == CYAN)
        fx, fy = cell_corner(LEFT, -300, 1, 40)
        assert page.pixel(fx, fy) == WHITE, "cell (1, 40) is not on show hidden"
        watch_long_press(driver)
        touch(driver, "touchStart", (0, page.page_point(fx + 8, fy + 8)))
        wb.wait_for("the outline lit by the long press",
                    lambda: driver.execute_script("return window.longPressed;"))
        touch(driver, "touchEnd")
        wb.wait_for("the long press to flag (1, 40)",
                    lambda: page.pixel(fx + 3, fy + 3) == LIGHT_BLUE and page.pixel(fx + 7, fy + 7) == RED)
        print("web_touch: Right Shift and a finger in the bottom band moved the window up;"
              " a long press flagged (1, 40)")
        # And down again by the top band, to a top of 0: the title bar from row 1.
        v = view()
        edge_move(driver, key, ((v[0] + v[2]) / 2, v[1] + 6), "the window's top at 0",
                  lambda: page.pixel(300, 1) == title and page.pixel(300, 0) != title)
        top = 0
        part = wb.wait_for("the part on show at the window's top", lambda: (
            lambda p: p if p[0][:2] == (LEFT, 0) else None)(page.shown_part()))

        # A hidden cell under a point 10 screen pixels in from the right edge of the part:
        # within the 24 CSS pixels where Right Shift pans, beyond the 12 that count as on
        # the edge.
        (px, py, pw, ph), scale = part
        near = px + pw - 10
        assert 12 < 9.5 * scale < 24, "10 screen px is %.1f CSS px at this scale" % (9.5 * scale)
        cell = ((near - LEFT + 1) // 17, 5)
        cx, cy = cell_corner(LEFT, top, *cell)
        assert cx <= near < cx + 17 and page.pixel(cx, cy) == WHITE, "no hidden cell at x %d" % near
        tap(driver, page, near, cy + 8)
        wb.wait_for("the tap near the edge to open %r" % (cell,),
                    lambda: page.pixel(cx, cy) == LIGHT_GREY)
        expect_part_stays(page, part, "a finger lifted near the edge with no Right Shift")
        print("web_touch: a tap near the edge opened %r and panned nothing" % (cell,))

        v = view()
        touch(driver, "touchStart", (0, key))
        wait_shift_touched(driver)
        touch(driver, "touchStart", (0, key), (1, (v[2] - 5, (v[1] + v[3]) / 2)))
        wb.wait_for("the part on show to pan right", lambda: page.shown_part()[0][0] > part[0][0])
        # The key let go, the other finger still at the edge: the pan stops.
        touch(driver, "touchEnd", (0, key))
        wb.wait_for("the Right Shift key let go", lambda: not driver.execute_script(
            "return document.getElementById('shift').classList.contains('held');"))
        expect_part_stays(page, page.shown_part(), "a finger at the edge after Right Shift's key")
        touch(driver, "touchEnd")
        expect_canvas_current(page, "after the pan")
        print("web_touch: a 40x40 window pans from x %d to %d on the phone"
              % (part[0][0], page.shown_part()[0][0]))

        # Back left, the key held and a finger at the picture's left edge.
        v = view()
        touch(driver, "touchStart", (0, key))
        wait_shift_touched(driver)
        touch(driver, "touchStart", (0, key), (1, (v[0] + 5, (v[1] + v[3]) / 2)))
        wb.wait_for("the part on show to pan back left", lambda: page.shown_part()[0][0] == LEFT)
        touch(driver, "touchEnd")
        print("web_touch: and back left to x %d" % LEFT)

        # The key and a finger in the right band: the part pans to the screen's right edge,
        # then the game moves the window left until its right edge is on the screen, the "x"
        # with it. A tap on the x's upper part, within the band of the picture's top edge,
        # is the x's without the key: the game quits.
        v = view()
        edge_move(driver, key, (v[2] - 6, (v[1] + v[3]) / 2), "the window's right edge on the screen",
                  lambda: page.pixel(636, 30) == CYAN)
        (px, py, pw, ph), _ = page.shown_part()
        assert px <= 613 and 627 < px + pw and py == 0, "the x (613..627) is not on show in %r" % (
            (px, py, pw, ph),)
        tap(driver, page, 620, 4)
        wb.wait_for("the x to quit", lambda: "Press Enter..." in page.console_text())
        print("web_touch: the band moved the window left; a tap on the x at the top quit")


def view_rect(driver):
    return driver.execute_script(
        "var r = document.getElementById('view').getBoundingClientRect();"
        "return [r.left, r.top, r.right, r.bottom];")


def shift_key(driver):
    """The middle of the page's Right Shift key, where it is now."""
    return driver.execute_script(
        "var r = document.getElementById('shift').getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2];")


def on_its_side(base):
    """A phone on its side (844x390): a finger resting in the edge band, trembling as a
    hand's does, with the page's Right Shift key held goes on moving the view however the
    picture changes under it, until the window's edge is on the screen: right, then down,
    bring cell (40, 40) into reach, then left and up the window's top-left corner again
    (the game's play area from x 0, its top row on the screen's)."""
    # A browser window larger than the phone: touches outside the window never arrive.
    with wb.browser(900, 900) as driver:
        page = wb.Page(driver)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
        start(driver, base, page)
        forty_by_taps(driver, page)
        v = view_rect(driver)
        # The window's right edge on the screen: the last columns cyan beside its outline.
        edge_move(driver, shift_key(driver), (v[2] - 6, (v[1] + v[3]) / 2),
                  "the window's right edge on the screen (the finger at rest)",
                  lambda: page.pixel(638, 30) == CYAN and page.pixel(630, 30) != CYAN, True)
        v = view_rect(driver)
        edge_move(driver, shift_key(driver), ((v[0] + v[2]) / 2, v[3] - 6),
                  "the window's bottom on the screen (the finger at rest)",
                  lambda: page.pixel(300, 477) == CYAN and page.pixel(300, 470) != CYAN, True)
        # The view move stops with the window's bottom on the screen: its top at -300.
        left = window_right_edge(page, 200) - 1 - (17 * 40 + 31)
        fx, fy = cell_corner(left, -300, 40, 40)
        (px, py, pw, ph), _ = page.shown_part()
        assert page.pixel(fx, fy) == WHITE and px <= fx and fx + 17 <= px + pw and py <= fy \
            and fy + 17 <= py + ph, "cell (40, 40) at (%d, %d) is not on show in %r" % (
                fx, fy, (px, py, pw, ph))
        print("web_touch: on its side, a finger resting at the edge with Right Shift brought"
              " the window's right and bottom edges, cell (40, 40), on show")
        v = view_rect(driver)
        edge_move(driver, shift_key(driver), (v[0] + 6, (v[1] + v[3]) / 2),
                  "the window's left edge on the screen (the finger at rest)",
                  lambda: driver.execute_script("return SapperPage.area.x1;") == 0, True)
        v = view_rect(driver)
        edge_move(driver, shift_key(driver), ((v[0] + v[2]) / 2, v[1] + 6),
                  "the window's top on the screen (the finger at rest)",
                  lambda: driver.execute_script("return SapperPage.area.y1;") == 0, True)
        print("web_touch: and back left and up to the window's top-left corner")


def window_right_edge(page, y):
    """The rightmost pixel of row y that is not background: the window's outline."""
    row = page.row(y)
    return max((x for x, colour in enumerate(row) if colour != CYAN), default=None)


def turn_mid_drag(base):
    """A finger dragging the title bar as the phone turns on its side: the window goes on
    following the finger from where it was, by the finger's moves at each scale, and lands
    where they take it, not where the finger's page position falls in the turned page."""
    with wb.browser(900, 900) as driver:
        page = wb.Page(driver)
        on_phone(driver)
        start(driver, base, page)
        _, upright = page.shown_part()
        at = page.page_point(LEFT + 60, TOP + 10)
        touch(driver, "touchStart", (0, at))
        for step in range(1, 4):
            time.sleep(0.05)
            touch(driver, "touchMove", (0, (at[0] + 5 * step, at[1])))
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True})
        wb.wait_for("the picture fitted to the phone on its side", lambda: driver.execute_script(
            "return document.getElementById('view').dataset.fitFor;") == "844x390@3 coarse")
        _, turned = page.shown_part()
        for step in range(1, 4):
            time.sleep(0.05)
            touch(driver, "touchMove", (0, (at[0] + 15 + 5 * step, at[1])))
        time.sleep(0.05)
        touch(driver, "touchEnd")
        want = LEFT + 15 / upright + 15 / turned
        area = lambda: driver.execute_script("var a = SapperPage.area; return [a.x1, a.y1];")
        got = wb.wait_for("the window dropped", lambda: (lambda a: a if a[0] != LEFT else None)(
            area()))
        assert abs(got[0] - want) <= 2 and got[1] == TOP, \
            "the drag through a turn dropped the window at %r, not about (%d, %d)" % (
                got, want, TOP)
        expect_canvas_current(page, "after the drag through a turn")
        print("web_touch: a drag through a turn dropped the window at (%d, %d)" % tuple(got))


def main(build):
    with wb.serve(build) as base:
        phone(base)
        pan(base)
        on_its_side(base)
        turn_mid_drag(base)
        full_screen(base)

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/page")
