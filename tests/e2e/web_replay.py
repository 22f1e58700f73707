"""The page plays a replay file recorded on the desktop (tests/replays/desktop.replay),
named by its address (?replay=FILE): the game starts without a press of Enter, every screen
comes out as the desktop recorded it and the program ends with the recorded status 0. A
changed press makes it end with status 2; a file that is no replay is refused with its
message before anything is shown.
usage: /usr/bin/python3 tests/e2e/web_replay.py build-web/page"""

import os
import shutil
import sys
import tempfile

import web_browser as wb

REPLAY = os.path.join(os.path.dirname(__file__), "..", "replays", "desktop.replay")


def exit_status(driver):
    return driver.execute_script(
        "return document.documentElement.getAttribute('data-exit-status');")


def play(driver, base, name):
    driver.get(base + "/?replay=" + name)
    return wb.wait_for("the replay " + name + " to end", lambda: exit_status(driver))


def main(page):
    folder = tempfile.mkdtemp(prefix="sapper-replay-")
    try:
        site = os.path.join(folder, "site")
        shutil.copytree(page, site)
        with open(REPLAY) as f:
            text = f.read()
        with open(os.path.join(site, "desktop.replay"), "w") as f:
            f.write(text)
        # The first left press made a right one: the field the replay then meets differs.
        lines = text.split("\n")
        first = next(i for i, line in enumerate(lines) if line.endswith(" buttons 1"))
        lines[first] = lines[first][:-len("buttons 1")] + "buttons 2"
        with open(os.path.join(site, "changed.replay"), "w") as f:
            f.write("\n".join(lines))
        with open(os.path.join(site, "text.replay"), "w") as f:
            f.write("hello\n")
        with wb.serve(site) as base, wb.browser() as driver:
            page_ = wb.Page(driver)
            status = play(driver, base, "desktop.replay")
            if status != "0":
                sys.exit("web_replay: the desktop's replay ended with status %s: %s" %
                         (status, "\n".join(page_.errors())))
            print("web_replay: the desktop's replay played to every recorded screen, status 0")
            status = play(driver, base, "changed.replay")
            if status != "2":
                sys.exit("web_replay: a changed replay ended with status %s, not 2" % status)
            print("web_replay: a changed press ends the replay with status 2")
            status = play(driver, base, "text.replay")
            said = page_.console_text()
            if status != "2" or "not a replay" not in said or page_.screen_shown():
                sys.exit("web_replay: a file that is no replay: status %s, the page said %r" %
                         (status, said))
            print("web_replay: a file that is no replay is refused with its message")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
