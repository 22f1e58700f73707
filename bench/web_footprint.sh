#!/usr/bin/env bash
# Measures the web page in a headless Chromium: what it downloads (gzip-compressed), the
# time from loading the page to its first paint, the greeting and the first game picture
# (the greeting's Enter included) on a first visit over a 4G-like link and unthrottled and
# on a later one, and the CPU all of Chromium's processes use over 10 s while the game
# waits for input.
# Prints figures; asserts nothing. usage: bench/web_footprint.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web >/dev/null
exec /usr/bin/python3 bench/web_footprint.py "${SAPPER_WEB_DIR:-build-web}/page" "${1:-5}"
