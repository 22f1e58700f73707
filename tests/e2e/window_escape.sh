#!/usr/bin/env bash
# The real window on a virtual X server: it opens on the cyan screen, Escape ends the
# program with status 0, and so does closing the window.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=window_escape
source tests/e2e/lib.bash

start_xvfb

# The screen's centre lies below the default game window, on the cyan background.
start_app 1
wait_pixel 320 240 "#00AAAA"
point 320 240
guard xdotool key Escape
expect_exit 1 "Escape" 0
echo "window_escape: Escape ok (centre cyan, status 0)"

# Closing asks the client through WM_DELETE_WINDOW, as a window manager would; xdotool's
# windowclose destroys the window instead, which no program survives.
start_app 2
close_window "$wid" || fail "run 2: could not ask the window to close"
expect_exit 2 "closing the window" 0
echo "window_escape: closing the window ok (status 0)"
