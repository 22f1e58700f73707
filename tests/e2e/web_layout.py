"""How the web page lays itself out on the devices it meets, in a headless Chromium with
device emulation: on each, a 40x40 window's picture clear of the page's controls, the whole
screen wherever it fits at a CSS pixel a screen pixel (crisp at a whole device scale where
one fits, filling a maximised window's height where none does), cells a finger can hit on
a touch screen; it prints what each device shows. Then a tablet played by touch (every
control at its middle, the "x" of a window at the top), and a small phone: the touch hints,
the Custom dialog from its own top-left corner, and "Play again" in sight with the focus,
the picture's text alternative and the controls' contrast.
usage: /usr/bin/python3 tests/e2e/web_layout.py build-web/page"""

import sys
import time

from selenium.webdriver.common.keys import Keys

import web_browser as wb
from web_browser import LIGHT_GREY, WHITE
from web_play import LEFT, TOP, cell_corner
from web_touch import expect_clear_of_controls, finger_drag, start, tap

SMALLEST_CELL = 28  # CSS pixels

# name, CSS width and height of the page (a desktop's less its task bar and the browser's
# own bars, 125 CSS px), device pixels a CSS pixel, touch; then what it must show: "screen"
# (the whole screen), "window" (the play area, whole or in part) or None (either), and
# whether it must be crisp; last, whether it must fill most of the page (where a whole
# scale would not).
DEVICES = [
    ("phone 390x844", 390, 844, 3, True, "window", False),
    ("phone 320x568", 320, 568, 2, True, "window", False),
    ("phone 844x390", 844, 390, 3, True, "window", False),
    ("tablet 820x1180", 820, 1180, 2, True, None, False),
    ("tablet 1180x820", 1180, 820, 2, True, None, False),
    ("1366x768 100%", 1366, 643, 1, False, "screen", True),
    ("1366x768 110%", 1242, 573, 1.1, False, "screen", False),
    ("1366x768 125%", 1093, 489, 1.25, False, "screen", False),
    ("1366x768 150%", 911, 387, 1.5, False, "window", False),
    ("1920x1080 100%", 1920, 955, 1, False, "screen", False, True),
    ("1920x1080 110%", 1745, 857, 1.1, False, "screen", False),
    ("1920x1080 125%", 1536, 739, 1.25, False, "screen", False),
    ("1920x1080 150%", 1280, 595, 1.5, False, "screen", False),
    ("1600x900 125%", 1280, 620, 1.25, False, "screen", False),
    ("1920x1080 175%", 1097, 545, 1.75, False, "screen", False),
    ("2560x1440 150%", 1707, 877, 1.5, False, "screen", False),
    ("3840x2160 200%", 1920, 955, 2, False, "screen", True),
    # Pages near 4:3, where the picture fills the width with little height to spare.
    ("page 1280x1024", 1280, 1024, 1, False, "screen", True),
    ("page 1200x960", 1200, 960, 1, False, "screen", False),
]
TOUCH_TARGET = 44  # CSS pixels a finger's control needs either way

# The contrast of an element's text on its background as they reach the eye: each colour
# over what lies below (the page's black), through the opacity of the element and its
# ancestors.
CONTRAST = """
var el = arguments[0], cs = getComputedStyle(el), o = 1;
for (var e = el; e; e = e.parentElement) o *= Number(getComputedStyle(e).opacity);
function rgba(s) { var n = s.match(/[\\d.]+/g).map(Number); if (n.length < 4) n.push(1); return n; }
function over(c, below) { return [0, 1, 2].map(function(i) { return c[i] * c[3] + below[i] * (1 - c[3]); }); }
function lum(c) {
  var l = c.map(function(v) { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); });
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
var bg = over(rgba(cs.backgroundColor), [0, 0, 0]);
var fg = over(rgba(cs.color), bg);
bg = bg.map(function(v) { return v * o; });
fg = fg.map(function(v) { return v * o; });
var a = lum(fg), b = lum(bg);
return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
"""


def emulate(driver, width, height, ratio, touch, settle=True):
    """The page as the device shows it; with settle, waits until the picture on show has
    been fitted to it."""
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio,
        "mobile": touch})
    if not settle:
        return
    want = ("%dx%d" % (width, height), ratio, touch)

    def fitted():
        got = driver.execute_script("return document.getElementById('view').dataset.fitFor;")
        size, _, rest = (got or "").partition("@")
        r, _, coarse = rest.partition(" ")
        # The ratio as the browser keeps it, a float of 32 bits.
        return size == want[0] and abs(float(r or 0) - ratio) < 1e-3 and bool(coarse) == touch

    wb.wait_for("the picture fitted to %r" % (want,), fitted)


def measure(driver, page):
    """What is on show: the part, CSS pixels a screen pixel, device pixels a screen pixel,
    the picture's CSS height."""
    (part, scale) = page.shown_part()
    width, height = driver.execute_script(
        "var v = document.getElementById('view');"
        "return [v.width, v.getBoundingClientRect().height];")
    return part, scale, width / part[2], height


def forty(driver, page):
    """The 40x40 window, by clicks in the Custom dialog."""
    page.click(LEFT + 30, TOP + 25)
    wb.wait_for("the Custom dialog", lambda: page.shown_part()[0][:2] in ((0, 0), (209, 139)))
    for _ in range(32):
        for y in (140 + 81, 140 + 41):  # width +, height +
            page.click(210 + 128, y)
            time.sleep(0.08)  # a hand's pace
    page.click(210 + 47, 140 + 172)  # OK
    right = cell_corner(LEFT, TOP, 22, 1)  # the last cell on the screen: x 623 to 639
    wb.wait_for("the 40x40 window", lambda: page.pixel(*right) == WHITE)


def expect_fits_device_pixels(driver, name, width, height, ratio):
    """The picture lies inside the page in device pixels, so that its last row and column
    lie where a pointer can rest; a pointer on the page's last whole device row reads the
    screen's last row."""
    left, top, right, bottom, vw, vh = driver.execute_script(
        "var v = document.getElementById('view'), r = v.getBoundingClientRect();"
        "return [r.left, r.top, r.right, r.bottom, v.width, v.height];")
    assert left >= 0 and top >= 0 and right * ratio <= width * ratio + 1e-3 and \
        bottom * ratio <= height * ratio + 1e-3 and vw <= int(width * ratio) and \
        vh <= int(height * ratio), "%s: a picture of %dx%d device px at %r CSS px does not " \
        "fit %dx%d device px" % (name, vw, vh, (left, top, right, bottom), width * ratio,
                                 height * ratio)
    row = lambda: driver.execute_script("return SapperPage.sent && SapperPage.sent[1];")
    for y, taken in (((top + bottom) / 2, lambda r: r is not None and 200 < r < 280),
                     ((int(height * ratio) - 1) / ratio, lambda r: r is not None and r > 400)):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseMoved", "x": (left + right) / 2, "y": y, "button": "none"})
        got = wb.wait_for("%s: the pointer at y %.2f taken" % (name, y),
                          lambda: (lambda r: [r] if taken(r) else None)(row()))[0]
    assert got == 479, "%s: the pointer on the page's last device row reads row %d" % (name, got)


def expect_finger_sized_controls(driver, name):
    """Every control on show takes a finger: 44 CSS px or more either way."""
    small = driver.execute_script(
        "return Array.from(document.querySelectorAll('.control')).map(function(c) {"
        "  var r = c.getBoundingClientRect(); return [c.id, r.width, r.height];"
        "}).filter(function(c) { return c[1] > 0 && (c[1] < arguments[0] || c[2] < arguments[0]); });"
        .replace("arguments[0]", str(TOUCH_TARGET)))
    assert not small, "%s: controls under %d CSS px: %r" % (name, TOUCH_TARGET, small)


def devices(base):
    with wb.browser(1920, 1080) as driver:
        page = wb.Page(driver)
        emulate(driver, 1920, 955, 1, False, settle=False)
        driver.get(base + "/")
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        page.keys(Keys.ENTER)
        wb.wait_for("the screen", page.screen_shown)
        x, y = cell_corner(LEFT, TOP, 1, 1)
        wb.wait_for("the hidden field", lambda: page.pixel(x, y) == WHITE)
        emulate(driver, 1920, 955, 1, False)
        forty(driver, page)
        rows = []
        for name, width, height, ratio, touch, shows, crisp, *fills in DEVICES:
            emulate(driver, width, height, ratio, touch)
            part, scale, device_scale, picture_height = measure(driver, page)
            expect_clear_of_controls(driver, name)
            whole = part == (0, 0, 640, 480)
            sharp = abs(device_scale - round(device_scale)) < 1e-6
            cell = 17 * scale
            if touch:
                expect_finger_sized_controls(driver, name)
                assert cell >= SMALLEST_CELL, "%s: cells of %.1f CSS px" % (name, cell)
                assert driver.execute_script(
                    "return document.getElementById('shift').getBoundingClientRect().width;"), \
                    "%s: no Right Shift key for fingers" % name
            if shows is not None:
                assert whole == (shows == "screen"), "%s shows %r at %.2f" % (name, part, scale)
            if crisp:
                assert sharp, "%s: %.3f device px a screen px is not crisp" % (name, device_scale)
            if whole and not touch:
                expect_fits_device_pixels(driver, name, width, height, ratio)
            if fills or (whole and not sharp):
                # A scale that is not whole is there to fill the page: most of its height
                # or its width.
                fill = max(picture_height / height, 640 * scale / width)
                assert fill >= 0.9, "%s: the picture fills %.0f %% of the page" % (name, 100 * fill)
            shown = "whole screen" if whole else (
                "window" if part[2] == 390 and part[3] == 470 else "window in part %dx%d" % part[2:])
            rows.append((name, shown, scale, cell, sharp, touch, whole or part[2:] == (390, 470)))
        # Every cell and control reached: the picture clear of the page's controls, a
        # finger's cells large enough, and the rest of a window larger than the screen (its
        # "x" among it) by Right Shift, the keyboard's or the page's key: the pan of a part
        # on show, and the game's view move.
        print("web_layout: a 40x40 window on each device")
        print("  %-16s %-24s %7s %6s %-6s %s" % ("device", "on show", "CSS/px", "cell", "crisp",
                                                 "every cell and control reached"))
        for name, shown, scale, cell, sharp, touch, all_shown in rows:
            reach = "%s: yes, by %s" % ("finger" if touch else "mouse", (
                "the view move" if all_shown else "the pan and the view move"))
            print("  %-16s %-24s %7.2f %6.1f %-6s %s" % (name, shown, scale, cell,
                                                        "yes" if sharp else "no", reach))


def tablet(base):
    """Upright, touch alone: the window alone with cells a finger can hit; a tap at the
    middle of Custom, the dialog's plus and OK, a cell and the face each does its part; the
    window dragged to the screen's top, a tap at the middle of its "x" quits."""
    with wb.browser(820, 1180) as driver:
        page = wb.Page(driver)
        emulate(driver, 820, 1180, 2, True, settle=False)
        start(driver, base, page)
        part, scale = page.shown_part()
        assert 17 * scale >= SMALLEST_CELL, "cells of %.1f CSS px on the tablet" % (17 * scale)
        tap(driver, page, LEFT + 30, TOP + 25)  # Custom
        wb.wait_for("the dialog from its top-left corner",
                    lambda: page.shown_part()[0][:2] == (209, 139))
        tap(driver, page, 210 + 128, 140 + 81)  # width +
        tap(driver, page, 210 + 47, 140 + 172)  # OK
        edge = 250 + 17 * 9 + 31
        wb.wait_for("the 9-wide window", lambda: page.shown_part()[0] == (LEFT, TOP, edge + 2 - LEFT, 229))
        part, scale = page.shown_part()
        assert 17 * scale >= SMALLEST_CELL, "cells of %.1f CSS px on the tablet" % (17 * scale)
        x, y = cell_corner(LEFT, TOP, 1, 1)
        tap(driver, page, x + 8, y + 8)
        wb.wait_for("the tap to open (1, 1)", lambda: page.pixel(x, y) == LIGHT_GREY)
        tap(driver, page, LEFT + (17 * 9 + 31) // 2, TOP + 54)  # the face
        wb.wait_for("the face's new game", lambda: page.pixel(x, y) == WHITE)
        # The title bar, held 10 rows below the window's top, dragged past the picture's
        # top: the window's top goes to the screen's.
        finger_drag(driver, page.page_point(LEFT + 60, TOP + 10), page.page_point(LEFT + 60, 0))
        wb.wait_for("the window at the top", lambda: page.shown_part()[0][1] == 0)
        tap(driver, page, edge - 11, 9)  # the x: R - 18..R - 4 by 3..15
        wb.wait_for("the x to quit", lambda: "Press Enter..." in page.console_text())
        print("web_layout: on the tablet, cells of %.0f CSS px; Custom, its buttons, a cell, "
              "the face and the x at the top each took a tap at its middle" % (17 * scale))


def small_phone(base):
    """320x568: the hints for fingers before the game, the Custom dialog shown from its own
    top-left corner with its labels and OK, and after the game "Play again" in sight with
    the focus; the picture's text alternative; the controls' contrast."""
    with wb.browser(320, 568) as driver:
        page = wb.Page(driver)
        emulate(driver, 320, 568, 2, True, settle=False)
        driver.get(base + "/")
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        hint = page.element("#help")
        assert hint.is_displayed() and "tap" in hint.text, "no word on playing by touch"
        # A tap on the page answers the greeting.
        touch_tap(driver, 160, 100)
        wb.wait_for("the screen", page.screen_shown)
        assert not hint.is_displayed(), "the hints stay over the game"
        x, y = cell_corner(LEFT, TOP, 1, 1)
        wb.wait_for("the hidden field", lambda: page.pixel(x, y) == WHITE)

        names = [n.get("name", {}).get("value", "") for n in driver.execute_cdp_cmd(
            "Accessibility.getFullAXTree", {})["nodes"]
            if n.get("role", {}).get("value") in ("image", "img")]
        assert any("Sapperfield" in n for n in names), "no text for the picture: %r" % names
        for control in ("#full", "#shift"):
            ratio = driver.execute_script(CONTRAST, page.element(control))
            assert ratio >= 4.5, "%s has a contrast of %.2f:1" % (control, ratio)

        tap(driver, page, LEFT + 30, TOP + 25)  # Custom
        part = wb.wait_for("the dialog from its top-left corner", lambda: (
            lambda p: p if p[0][:2] == (209, 139) else None)(page.shown_part()))
        (px, py, pw, ph), _ = part
        assert px + pw > 210 + 85 and py + ph > 140 + 185, "OK (to 295, 325) is not on show in %r" % (
            part[0],)
        tap(driver, page, 210 + 47, 140 + 172)  # OK
        wb.wait_for("the window again", lambda: page.shown_part()[0][:2] == (LEFT, TOP))
        page.keys(Keys.ESCAPE)
        wb.wait_for("the farewell", lambda: "Press Enter..." in page.console_text())
        touch_tap(driver, 160, 100)
        wb.wait_for("the page's end", page.ended_shown)
        again = driver.execute_script(
            "var r = document.getElementById('again').getBoundingClientRect();"
            "return [r.top, r.bottom, innerHeight, document.activeElement.id];")
        assert again[0] >= 0 and again[1] <= again[2], "Play again at %r of %r" % (again[:2], again[2])
        assert again[3] == "again", "the focus is on %r, not Play again" % again[3]
        print("web_layout: 320x568: hints for fingers, the dialog from its corner, Play again"
              " in sight with the focus; the picture named, the controls at 4.5:1 or more")


def touch_tap(driver, x, y):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                           {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 0}]})
    time.sleep(0.05)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def main(build):
    with wb.serve(build) as base:
        devices(base)
        tablet(base)
        small_phone(base)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/page")
