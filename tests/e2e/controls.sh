#!/usr/bin/env bash
# The window's controls in the real program: the Custom dialog makes the field wider, the
# title bar drags the window, the face starts a new game and the close button quits with
# the farewell and status 0; the new game's timer shows its 0 with the pointer at rest.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=controls
source tests/e2e/lib.bash

CYAN="#00AAAA"
DARKGREY="#555555"
WHITE="#FFFFFF"
GREY="#AAAAAA"
YELLOW="#FFFF55"

click_at() {
  point "$1" "$2"
  sleep 0.1
  guard xdotool click 1
  sleep 0.2
}

start_xvfb
start_app 1
wait_pixel 333 64 "$YELLOW"

# Custom, width plus, OK: the window's right edge moves from x 417 to 434.
shot
[[ "$(pixel 434 120)" == "$CYAN" ]] || fail "something stands right of the 8-wide window"
click_at 280 35            # "Custom"
wait_pixel 300 146 "#0000AA"  # the dialog's blue title bar
click_at 338 221           # width plus
click_at 257 312           # OK
wait_pixel 434 120 "$DARKGREY"
echo "controls: the Custom dialog widened the field to 9 columns"

# Drag the title bar by (-100, +42): the window's left and top become 150 and 52, and the
# face of the 9-wide window is centred on x (150 + 334) / 2 = 242.
# The drag takes its grab offset from its own first reading, a moment after the press, so
# the pointer rests a little before it moves, as a hand does.
point 300 18
guard xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
  point $((300 - 20 * step)) $((18 + 42 * step / 5))
  sleep 0.05
done
guard xdotool mouseup 1
wait_pixel 242 106 "$YELLOW"
shot
[[ "$(pixel 434 120)" == "$CYAN" ]] || fail "the window's old place was not cleared after the drag"
echo "controls: the title bar dragged the window to (150, 52)"

# Open a cell, then the face starts a new game: the cell is hidden again.
cell_x=$((150 + 17 * 5 - 1))
cell_y=$((52 + 17 * 5 + 62))
click_at $((cell_x + 8)) $((cell_y + 8))
wait_pixel "$cell_x" "$cell_y" "$GREY"
click_at 242 106
wait_pixel "$cell_x" "$cell_y" "$WHITE"
echo "controls: the face started a new game"

# With the pointer resting on the face, the new game's timer shows its red 0 by itself: its
# bar, R - 66..R - 16 by Y + 47..Y + 60, is blank only until the clock's next second.
timer_shows() {
  shot
  (($(count_colour 268 99 318 112 "#AA0000") > 0))
}
wait_until timer_shows || fail "the new game's timer stayed blank with the pointer at rest"
echo "controls: the new game's timer showed its 0 with no more input"

# The close button of the moved, 9-wide window: R - 18..R - 4 by Y + 3..Y + 15, R = 334.
click_at 323 61
expect_exit 1 "the close button" 0
expect_farewell 1
echo "controls: the close button gave the farewell and status 0"
