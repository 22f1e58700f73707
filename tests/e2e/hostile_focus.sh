#!/usr/bin/env bash
# Focus moved to another window while a press is held. Losing focus ends the press as one
# let go nowhere: a cell held with the left button stays hidden, one held with the right
# button gets no flag, and the window's "x" held down does not close it. The real release
# that comes later, from a button the program no longer counts as down, is no release
# either. With focus back, a fresh click opens a cell as usual, and the right button pressed
# beside a left one held through the loss makes a press of both, not a right click.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=hostile_focus
source tests/e2e/lib.bash
command -v xclock >/dev/null || fail "xclock is missing (tools/install-deps --test)"

YELLOW="#FFFF55"
BLACK="#000000"
WHITE="#FFFFFF"
GREY="#AAAAAA"
LIGHTBLUE="#5555FF"

cell_x() { echo $((249 + 17 * $1)); }
cell_y() { echo $((72 + 17 * $1)); }
point_cell() { point $(($(cell_x "$1") + 8)) $(($(cell_y "$2") + 8)); }
cell_colour() { pixel "$(cell_x "$1")" "$(cell_y "$2")"; }

start_xvfb
# Another client to take the focus; without a window manager it is given by hand.
timeout "$E2E_RUN_SECONDS" xclock -geometry 100x100+900+650 >/dev/null 2>"$work/xclock.log" &
clock=$!
clock_wid=$(wait_window '^xclock$')
[[ -n "$clock_wid" ]] || fail "xclock's window did not appear within $E2E_WAIT_SECONDS s"

start_app 1
wait_pixel 333 64 "$YELLOW"
guard xdotool windowfocus --sync "$wid"

# Press on cell (2, 2) and hold: the surprised face's open mouth shows the press is seen.
point_cell 2 2
sleep 0.1
guard xdotool mousedown 1
wait_pixel 333 68 "$BLACK"

guard xdotool windowfocus --sync "$clock_wid"
wait_pixel 333 68 "$YELLOW"  # the smile: no button counts as down any more
shot
[[ "$(cell_colour 2 2)" == "$WHITE" ]] || fail "cell (2, 2) did not stay hidden when the focus loss ended its press"
echo "hostile_focus: focus lost with the left button held on a cell: it stays hidden"

# Still held for real, the pointer moves to another hidden cell and the button comes up
# there: nothing happens to that cell.
point_cell 7 7
sleep 0.2
guard xdotool mouseup 1
sleep 0.5
shot
[[ "$(cell_colour 7 7)" == "$WHITE" ]] || fail "the release after the focus loss acted on cell (7, 7)"
[[ "$(pixel 333 68)" == "$YELLOW" ]] || fail "the face is not smiling after the late release"
echo "hostile_focus: the late release over cell (7, 7) did nothing"

# The right button held on a cell: no flag.
guard xdotool windowfocus --sync "$wid"
point_cell 3 6
sleep 0.1
guard xdotool mousedown 3
wait_pixel 333 68 "$BLACK"
guard xdotool windowfocus --sync "$clock_wid"
wait_pixel 333 68 "$YELLOW"
guard xdotool mouseup 3
sleep 0.5
shot
[[ "$(pixel $(($(cell_x 3) + 3)) $(($(cell_y 6) + 3)))" != "$LIGHTBLUE" ]] || fail "cell (3, 6) got a flag"
[[ "$(cell_colour 3 6)" == "$WHITE" ]] || fail "cell (3, 6) is not hidden"
echo "hostile_focus: focus lost with the right button held on a cell: no flag"

# The window's "x" held down: the window stays. The face shows the press seen and then
# ended by the focus loss, so the release below comes after both.
guard xdotool windowfocus --sync "$wid"
point 406 19
sleep 0.1
guard xdotool mousedown 1
wait_pixel 333 68 "$BLACK"
guard xdotool windowfocus --sync "$clock_wid"
wait_pixel 333 68 "$YELLOW"
guard xdotool mouseup 1
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "the window closed when the focus loss ended a press on its x"
echo "hostile_focus: focus lost with the x held: the window stays open"

# The left button held on a hidden cell through a focus loss and back, then the right one
# pressed and both let go, in either order: the left is still down, so that is a press of
# both, which on a hidden cell does nothing, and no right click: no flag.
for first in 1 3; do
  guard xdotool windowfocus --sync "$wid"
  point_cell 5 4
  sleep 0.1
  guard xdotool mousedown 1
  wait_pixel 333 68 "$BLACK"
  guard xdotool windowfocus --sync "$clock_wid"
  wait_pixel 333 68 "$YELLOW"
  guard xdotool windowfocus --sync "$wid"
  guard xdotool mousedown 3
  wait_pixel 333 68 "$BLACK"
  guard xdotool mouseup "$first"
  guard xdotool mouseup $((4 - first))
  wait_pixel 333 68 "$YELLOW"  # every button up: whatever the release does is done
  shot
  [[ "$(pixel $(($(cell_x 5) + 3)) $(($(cell_y 4) + 3)))" != "$LIGHTBLUE" ]] ||
    fail "cell (5, 4) got a flag from the left held through the focus loss and the right (button $first let go first)"
  [[ "$(cell_colour 5 4)" == "$WHITE" ]] || fail "cell (5, 4) is not hidden (button $first let go first)"
  echo "hostile_focus: left held through the focus loss, right added, button $first let go first: no flag"
done

# Focus back: a fresh click opens a cell.
guard xdotool windowfocus --sync "$wid"
point_cell 2 2
sleep 0.1
guard xdotool click 1
wait_pixel "$(cell_x 2)" "$(cell_y 2)" "$GREY"
echo "hostile_focus: with focus back a click opened cell (2, 2)"

guard xdotool key Escape
expect_exit 1 "Escape" 0
expect_farewell 1
kill "$clock" 2>/dev/null || true
