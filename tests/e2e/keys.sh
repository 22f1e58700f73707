#!/usr/bin/env bash
# The game played from the keyboard in the real window: the arrows show and move the cursor,
# Space opens on its release, F flags and unflags, the mouse takes the cursor away, N starts
# a new game, a whole game is won by the keys alone (keys_win.py), C opens the Custom dialog
# with its focus, which the arrows and Enter work, a 9x9 field set there by keys alone is
# won by keys alone, so is a 40x40 one larger than the screen, and Escape still quits.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=keys
source tests/e2e/lib.bash

WHITE="#FFFFFF"
GREY="#AAAAAA"
YELLOW="#FFFF55"
LIGHTBLUE="#5555FF"
BLACK="#000000"

# The default window stands at (250, 10): cell (i, j) spans 250+17i-1.. by 10+17j+62..
cell_x() { echo $((249 + 17 * $1)); }
cell_y() { echo $((72 + 17 * $1)); }
# The cursor's outline: every other pixel of a square inside the cell turns from light grey
# to yellow, which no cell shows otherwise.
yellow_in() {
  shot
  local n
  n=$(count_colour "$(cell_x "$1")" "$(cell_y "$2")" $(($(cell_x "$1") + 16)) $(($(cell_y "$2") + 16)) "$YELLOW")
  (($3))
}
outline_at() { wait_until yellow_in "$1" "$2" "n >= 20" || fail "no cursor on cell ($1, $2)"; }
no_outline_at() { wait_until yellow_in "$1" "$2" "n == 0" || fail "a cursor left on cell ($1, $2)"; }
key() { guard xdotool key "$@"; }

start_xvfb
start_app 1
wait_pixel 333 64 "$YELLOW"  # the face's head
# The pointer on the background, not on a cell: keys go to the window under it.
point 100 300

key Right
outline_at 1 1
key Right
outline_at 2 1
no_outline_at 1 1
echo "keys: the first arrow shows the cursor at the top-left cell, the next moves it"

# Space held: the pressed look and the surprised face, nothing opened; its release opens.
guard xdotool keydown space
wait_pixel 333 68 "$BLACK"
wait_pixel "$(cell_x 2)" "$(cell_y 2)" "$WHITE"
[[ "$(pixel "$(cell_x 2)" "$(cell_y 1)")" == "$GREY" ]] || fail "no pressed look under Space"
guard xdotool keyup space
wait_pixel 333 68 "$YELLOW"
outline_at 2 1
echo "keys: Space opened cell (2, 1) at its release"

# F on the first corner still hidden, F again takes the flag away.
at_i=2 at_j=1
walk() {
  while ((at_i < $1)); do key Right; at_i=$((at_i + 1)); done
  while ((at_i > $1)); do key Left; at_i=$((at_i - 1)); done
  while ((at_j < $2)); do key Down; at_j=$((at_j + 1)); done
  while ((at_j > $2)); do key Up; at_j=$((at_j - 1)); done
  outline_at "$1" "$2"
}
flagged=""
shot
for ij in "8 8" "1 8" "8 1"; do
  read -r i j <<<"$ij"
  if [[ "$(pixel "$(cell_x "$i")" "$(cell_y "$j")")" == "$WHITE" ]]; then
    walk "$i" "$j"
    key f
    wait_pixel $(($(cell_x "$i") + 3)) $(($(cell_y "$j") + 3)) "$LIGHTBLUE"
    key f
    wait_pixel $(($(cell_x "$i") + 3)) $(($(cell_y "$j") + 3)) "$GREY"
    key f
    wait_pixel $(($(cell_x "$i") + 3)) $(($(cell_y "$j") + 3)) "$LIGHTBLUE"
    flagged="$i,$j"
    break
  fi
done
[[ -n "$flagged" ]] || echo "keys: the first opening opened every corner; no flag tried"

# The mouse moving takes the cursor away.
point 100 310
no_outline_at "$at_i" "$at_j"
echo "keys: F flagged ${flagged:-nothing}; the mouse moving took the cursor away"

# N: a new game, cell (2, 1) hidden again; the cursor back where it was.
key n
wait_pixel "$(cell_x 2)" "$(cell_y 1)" "$WHITE"
key Left
outline_at "$at_i" "$at_j"
echo "keys: N started a new game"

# A whole game won by the keys alone, the field read from the screen.
font=${bin%/*}/generated/font8x8_data.cpp
[[ -f "$font" ]] || font=build/generated/font8x8_data.cpp
WX=$WX WY=$WY SCALE=$SCALE guard_for "$E2E_RUN_SECONDS" python3 tests/e2e/keys_win.py "$font" ||
  fail "no game won by the keys alone"

# C: the Custom dialog with its focus on OK; Right twice to the height's "+", Enter, then
# Left twice back to OK and Enter: a field 9 high.
key c
wait_pixel 300 146 "#0000AA"
wait_pixel 223 302 "$YELLOW"
key Right Right
wait_pixel 333 177 "$YELLOW"
key Return
key Left Left
wait_pixel 223 302 "$YELLOW"
key Return
wait_pixel "$(cell_x 1)" "$(cell_y 9)" "$WHITE"
echo "keys: C opened the dialog; the arrows and Enter made the field 9 high"

# C again: Right four times from OK to the width's "+", Enter, four more to OK, Enter: a
# field 9 by 9 with its 13 mines, then won by the keys alone.
key c
wait_pixel 223 302 "$YELLOW"
key Right Right Right Right Return Right Right Right Right Return
WX=$WX WY=$WY SCALE=$SCALE guard_for "$E2E_RUN_SECONDS" python3 tests/e2e/keys_win.py "$font" 9 13 ||
  fail "no 9x9 game won by the keys alone"

# 40 by 40 with 60 mines, set by keys alone; the window is larger than the screen, and the
# view follows the cursor over the whole field.
key c
wait_pixel 223 302 "$YELLOW"
WX=$WX WY=$WY SCALE=$SCALE guard_for "$E2E_RUN_SECONDS" python3 tests/e2e/keys_win.py "$font" dialog 40 40 60 ||
  fail "the dialog not set to 40x40 by keys"
WX=$WX WY=$WY SCALE=$SCALE guard_for "$E2E_RUN_SECONDS" python3 tests/e2e/keys_win.py "$font" 40 60 ||
  fail "no 40x40 game won by the keys alone"

key Escape
expect_exit 1 "Escape" 0
expect_farewell 1
echo "keys: Escape quit with the farewell and status 0"
