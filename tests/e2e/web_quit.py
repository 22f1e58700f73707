"""Quits the web page's game by the window's "x", clicked with the mouse and tapped with a
finger on an emulated phone: the farewell then waits for its Enter, as after Escape, and
the press that quit answers nothing; Enter, or a tap on the farewell, then ends the page.
usage: /usr/bin/python3 tests/e2e/web_quit.py build-web/page"""

import sys
import time

from selenium.webdriver.common.keys import Keys

import web_browser as wb
from web_play import LEFT, TOP
from web_touch import on_phone, start, touch

# The 8x8 window's close button at its first place: its middle, and its top-left corner,
# white while it is up and dark grey while it is held.
CLOSE_X, CLOSE_Y = LEFT + 17 * 8 + 31 - 11, TOP + 9
CLOSE_CORNER = (LEFT + 17 * 8 + 31 - 18, TOP + 3)
DARK_GREY = (85, 85, 85)


def waiting(driver):
    return driver.execute_script(
        "return document.getElementById('console').classList.contains('waiting');")


def close_by(press, release):
    """The x pressed, held until the game shows it held, for as long as a hand holds a
    click, and let go on it."""
    def close(driver, page):
        press(driver, page)
        wb.wait_for("the x held", lambda: page.pixel(*CLOSE_CORNER) == DARK_GREY)
        time.sleep(0.15)
        release(driver, page)
    return close


click_close = close_by(lambda driver, page: page.press(CLOSE_X, CLOSE_Y),
                       lambda driver, page: page.release())
tap_close = close_by(
    lambda driver, page: touch(driver, "touchStart", (0, page.page_point(CLOSE_X, CLOSE_Y))),
    lambda driver, page: touch(driver, "touchEnd"))


def press_enter(driver, page):
    page.keys(Keys.ENTER)


def tap_farewell(driver, page):
    r = driver.execute_script(
        "var r = document.getElementById('console').getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2];")
    touch(driver, "touchStart", (0, (int(r[0]), int(r[1]))))
    time.sleep(0.04)
    touch(driver, "touchEnd")


CASES = (
    # what, a phone, how the "x" is pressed, how the farewell is answered
    ("clicked", False, click_close, press_enter),
    ("tapped", True, tap_close, tap_farewell),
)


def main(build):
    with wb.serve(build) as base:
        for what, phone, quit_by, answer in CASES:
            with wb.browser() as driver:
                page = wb.Page(driver)
                if phone:
                    on_phone(driver)
                start(driver, base, page)
                quit_by(driver, page)
                wb.wait_for("the farewell after the x " + what,
                            lambda: "Press Enter..." in page.console_text())
                # Nothing more comes from the press that quit once the farewell shows; a
                # moment for it to show if it would.
                time.sleep(0.5)
                assert not page.ended_shown() and waiting(driver), \
                    "the x %s answered the farewell's Enter itself" % what
                answer(driver, page)
                wb.wait_for("the page's end after the farewell's answer", page.ended_shown)
                errors = page.errors()
                assert not errors, "the page reported errors: %r" % errors
                print("web_quit: the x %s led to the farewell, which waited for its answer"
                      % what)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/page")
