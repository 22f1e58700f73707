#!/usr/bin/env bash
# The web page played alike in three engines, headless Chromium, Firefox ESR and WebKitGTK
# (tests/e2e/web_engines_play.py), each step's picture compared with Chromium's. Builds the
# page with tools/web when needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=web_engines
source tests/e2e/waits.bash

for tool in /usr/bin/chromium /usr/bin/chromedriver /usr/bin/firefox-esr /usr/bin/WebKitWebDriver Xvfb emcc; do
  command -v "$tool" >/dev/null || { echo "web_engines: $tool is missing (tools/install-deps --test)" >&2; exit 1; }
done
tools/web >/dev/null
build=${SAPPER_WEB_DIR:-build-web}/page
# The page is only read here, while web.sh's check of the build takes files away from it
# for a moment: the two take turns on this lock (web.sh holds it alone for that check).
exec {page_lock}>"${SAPPER_WEB_DIR:-build-web}/.page-use.lock"
flock -s "$page_lock"
# One time zone for every engine, so the clock the page holds is one time of day in each.
# Debian's Selenium and websocket client are for Debian's own Python.
TZ=UTC guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_engines_play.py "$build"
