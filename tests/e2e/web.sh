#!/usr/bin/env bash
# The web page in a headless Chromium: builds it with tools/web when needed, then plays it
# through Selenium (tests/e2e/web_play.py, web_touch.py, web_quit.py, web_keys.py, web_replay.py) and loads it the ways
# it can go (tests/e2e/web_load.py), all from the folder tools/web writes the page into.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=web
source tests/e2e/waits.bash

for tool in /usr/bin/chromium /usr/bin/chromedriver emcc; do
  command -v "$tool" >/dev/null || { echo "web: $tool is missing (tools/install-deps --test)" >&2; exit 1; }
done
tools/web >/dev/null
# The folder tools/web writes the page into, and nothing else.
build=${SAPPER_WEB_DIR:-build-web}/page
# Debian's Selenium is for Debian's own Python, which may not be the first on the PATH.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_play.py "$build"
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_touch.py "$build"
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_quit.py "$build"
# The page from the keyboard and through a screen reader, to a win by keys alone.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_keys.py "$build"
# A replay recorded on the desktop, played by the page to the same screens.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_replay.py "$build"
# The layout on phones, tablets and zoomed desktops.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_layout.py "$build"
# Loading: the first visit's size, installing, offline, a new build's version and the
# failures the page explains.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_load.py "$build"
