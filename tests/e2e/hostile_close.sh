#!/usr/bin/env bash
# The window closed (as a window manager asks) in the middle of something: the Custom dialog
# open, the dialog or the game window being dragged, a button or a cell held down. Each
# time the program ends the way it ends from the game: farewell and status 0.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=hostile_close
source tests/e2e/lib.bash

YELLOW="#FFFF55"
BLUE="#0000AA"
BLACK="#000000"
DARKGREY="#555555"
FRAME="#55FF55"  # a drag's dotted outline over the cyan background

click_at() {
  point "$1" "$2"
  sleep 0.1
  guard xdotool click 1
}

# Presses the left button at (x, y) and keeps it down until pixel ($3, $4) shows colour
# $5, the press as the game shows it held.
hold_at() {
  point "$1" "$2"
  sleep 0.1
  guard xdotool mousedown 1
  wait_pixel "$3" "$4" "$5"
}

# Drags from (x, y) by (dx, dy) in five steps and keeps the button down.
drag_from() {
  point "$1" "$2"
  guard xdotool mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5; do
    point $(($1 + $3 * step / 5)) $(($2 + $4 * step / 5))
    sleep 0.05
  done
}

# Whether a new picture holds a drag outline's dotted left edge on column x between rows
# y1 and y2; its pixels there in n.
outline_on() {
  shot
  n=$(count_colour "$1" "$2" "$1" "$3" "$FRAME")
  ((n >= 10))
}

# Waits for a drag outline's dotted left edge on column x between rows y1 and y2.
wait_outline() {
  local n=0
  wait_until outline_on "$@" ||
    fail "no drag outline on column $1 (rows $2..$3) after $E2E_WAIT_SECONDS s: $n outline pixels"
}

open_dialog() {
  click_at 280 35
  wait_pixel 300 146 "$BLUE"
}

in_dialog() { open_dialog; }
dragging_dialog() {
  open_dialog
  drag_from 300 150 -40 40
  wait_outline 170 190 370  # the dialog's outline followed, from x 210 to 170
}
dragging_window() {
  drag_from 300 18 -60 30
  wait_outline 190 60 220  # the window's outline followed, from x 250 to 190
}
# A held cell or close button shows as the surprised face's open mouth at (333, 68). A held
# face shows so only for a moment before it is drawn sunk in, its top edge at row 51 dark.
holding_face() { hold_at 333 58 333 51 "$DARKGREY"; }
holding_close_button() { hold_at 406 19 333 68 "$BLACK"; }
holding_cell() { hold_at $((249 + 17 * 3 + 8)) $((72 + 17 * 3 + 8)) 333 68 "$BLACK"; }

start_xvfb
run=0
for situation in in_dialog dragging_dialog dragging_window holding_face holding_close_button holding_cell; do
  run=$((run + 1))
  start_app "$run"
  wait_pixel 333 64 "$YELLOW"
  "$situation"
  close_window "$wid" || fail "run $run: could not ask the window to close"
  expect_exit "$run" "closing the window ${situation//_/ }" 0
  expect_farewell "$run"
  guard xdotool mouseup 1  # the X server still holds the button; nobody listens now
  echo "hostile_close: closed ${situation//_/ }: farewell and status 0"
done
