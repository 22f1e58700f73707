#!/usr/bin/env bash
# Focus moved to another window while the left button is held on a cell. Losing focus lets
# go of every button at once, so the game sees the press end where the pointer is, as if
# the player had let go there: the face stops looking surprised and the cell opens. The
# real release that comes later, from a button the program no longer counts as down, is
# not a second release: the cell the pointer has moved to by then stays hidden. With focus
# back, a fresh click opens another cell as usual.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=hostile_focus
source tests/e2e/lib.bash
command -v xclock >/dev/null || fail "xclock is missing (tools/install-deps --test)"

YELLOW="#FFFF55"
BLACK="#000000"
WHITE="#FFFFFF"
GREY="#AAAAAA"

cell_x() { echo $((249 + 17 * $1)); }
cell_y() { echo $((72 + 17 * $1)); }
point_cell() { point $(($(cell_x "$1") + 8)) $(($(cell_y "$2") + 8)); }
cell_colour() { pixel "$(cell_x "$1")" "$(cell_y "$2")"; }

start_xvfb
# Another client to take the focus; without a window manager it is given by hand.
timeout 120 xclock -geometry 100x100+900+650 >/dev/null 2>"$work/xclock.log" &
clock=$!
clock_wid=$(timeout 15 xdotool search --sync --name '^xclock$' | head -1) || true
[[ -n "$clock_wid" ]] || fail "xclock's window did not appear"

start_app 1
wait_pixel 333 64 "$YELLOW"
timeout 10 xdotool windowfocus --sync "$wid"

# Press on cell (2, 2) and hold: the surprised face's open mouth shows the press is seen.
point_cell 2 2
sleep 0.1
timeout 10 xdotool mousedown 1
wait_pixel 333 68 "$BLACK"

timeout 10 xdotool windowfocus --sync "$clock_wid"
wait_pixel 333 68 "$YELLOW"  # the smile: no button counts as down any more
shot
[[ "$(cell_colour 2 2)" == "$GREY" ]] || fail "cell (2, 2) is not opened after the focus loss ended its press"
echo "hostile_focus: focus lost with the left button held on a cell: the press ended there and opened it"

# Still held for real, the pointer moves to a cell that is still hidden and the button
# comes up there: nothing happens to that cell.
target=""
for j in 8 7 6 1; do
  for i in 8 7 1; do
    [[ "$(cell_colour "$i" "$j")" == "$WHITE" ]] && { target="$i $j"; break 2; }
  done
done
[[ -n "$target" ]] || fail "no hidden corner cell left after the first opening"
# shellcheck disable=SC2086
point_cell $target
sleep 0.2
timeout 10 xdotool mouseup 1
sleep 0.5
shot
# shellcheck disable=SC2086
[[ "$(cell_colour $target)" == "$WHITE" ]] || fail "the release after the focus loss acted on cell ($target)"
[[ "$(pixel 333 68)" == "$YELLOW" ]] || fail "the face is not smiling after the late release"
echo "hostile_focus: the late release over cell ($target) did nothing"

# Focus back: a fresh click there opens it.
timeout 10 xdotool windowfocus --sync "$wid"
timeout 10 xdotool click 1
# shellcheck disable=SC2086
wait_pixel "$(cell_x ${target% *})" "$(cell_y ${target#* })" "$GREY"
# The fresh press redrew the cell pressed before in its true look: opened, not a pressed
# look left over.
shot
[[ "$(cell_colour 2 2)" == "$GREY" ]] || fail "cell (2, 2) was only pressed, never opened"
echo "hostile_focus: with focus back a click opened cell ($target); cell (2, 2) stays opened"

timeout 10 xdotool key Escape
expect_exit 1 "Escape" 0 5
expect_farewell 1
kill "$clock" 2>/dev/null || true
