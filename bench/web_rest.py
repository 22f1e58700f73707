"""What the web page costs while the game waits for the player, in a headless Chromium: the
processor (percent of a core) and the wake-ups a second (voluntary context switches of
every thread) of all of Chromium's processes over SECONDS, on a blank page and then at the
greeting, in a game whose timer stands (no cell opened yet) and in one whose timer counts,
in the same browser. Prints figures; asserts nothing.
usage: /usr/bin/python3 bench/web_rest.py BUILD_DIR [SECONDS]"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import web_browser as wb  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from web_footprint import TICKS, cpu_ticks, descendants  # noqa: E402

CYAN, WHITE, LIGHT_GREY = wb.CYAN, wb.WHITE, wb.LIGHT_GREY
LEFT, TOP = 250, 10  # the game window's first place


def switches(pids):
    total = 0
    for pid in pids:
        try:
            tasks = os.listdir("/proc/%d/task" % pid)
        except OSError:
            continue
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                    for line in f:
                        if line.startswith("voluntary_ctxt_switches:"):
                            total += int(line.split()[1])
            except OSError:
                continue
    return total


def measure(driver, what, seconds):
    time.sleep(1)  # what the last step started settles first
    pids = descendants(driver.service.process.pid)
    ticks, woken, start = cpu_ticks(pids), switches(pids), time.monotonic()
    time.sleep(seconds)
    spent = time.monotonic() - start
    share = 100.0 * (cpu_ticks(pids) - ticks) / TICKS / spent
    rate = (switches(pids) - woken) / spent
    print("| %-30s | %14.2f | %14.1f | %9d |" % (what, share, rate, len(pids)))


def main(build, seconds):
    with wb.serve(build) as base, wb.browser() as driver:
        page = wb.Page(driver)
        print("web_rest: %s in headless Chromium, %g s a state, all its processes" % (build, seconds))
        print("| %-30s | %14s | %14s | %9s |" % ("State", "CPU (% core)", "Wake-ups/s", "Processes"))
        print("|%s|%s|%s|%s|" % ("-" * 32, "-" * 16, "-" * 16, "-" * 11))
        driver.get("about:blank")
        measure(driver, "blank page", seconds)
        driver.get(base + "/")
        wb.wait_for("the greeting", lambda: "Press Enter to continue..." in page.console_text())
        measure(driver, "greeting", seconds)
        page.keys(Keys.ENTER)
        wb.wait_for("the screen", page.screen_shown)
        wb.wait_for("the cyan background", lambda: page.pixel(5, 300) == CYAN)
        # The pointer rests on the window's frame, away from the cells and the controls.
        page.move(LEFT + 10, TOP + 40)
        measure(driver, "game, timer standing", seconds)
        # The first opening starts the timer; it never holds a mine.
        x, y = LEFT + 17 * 4 - 1, TOP + 17 * 4 + 62
        page.click(x + 8, y + 8)
        wb.wait_for("cell (4, 4) to open", lambda: page.pixel(x, y) == LIGHT_GREY)
        page.move(LEFT + 10, TOP + 40)
        measure(driver, "game, timer counting", seconds)
        driver.get("about:blank")
        measure(driver, "blank page again", seconds)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web", float(sys.argv[2]) if len(sys.argv) > 2 else 30)
