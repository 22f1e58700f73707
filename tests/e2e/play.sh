#!/usr/bin/env bash
# A player's game in the real window: the greeting is answered, the game's one window shows
# (none opened and replaced by another), cells are opened and flagged with the mouse, the
# timer counts with the pointer at rest, both buttons let go together do nothing, Escape
# ends the game and the farewell follows with status 0; closing the window does the same.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=play
source tests/e2e/lib.bash

WHITE="#FFFFFF"
GREY="#AAAAAA"
YELLOW="#FFFF55"
LIGHTBLUE="#5555FF"
BLACK="#000000"

# The default window stands at (250, 10): cell (i, j) spans 250+17i-1.. by 10+17j+62..
cell_x() { echo $((249 + 17 * $1)); }
cell_y() { echo $((72 + 17 * $1)); }

# Every window mapped on the screen, as the root sees it: one id a line in root-maps, after
# a first line that says the watch has begun.
watch_maps() {
  local x11
  read -ra x11 <<<"$(pkg-config --cflags --libs x11 2>/dev/null || echo -lX11)"
  guard c++ -x c++ - -o "$work/watch-maps" "${x11[@]}" 2>"$work/cc-watch.log" <<'CODE' ||
#include <X11/Xlib.h>
#include <cstdio>
int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  std::printf("watching\n");
  std::fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != MapNotify) continue;
    std::printf("0x%lx\n", e.xmap.window);
    std::fflush(stdout);
  }
}
CODE
    fail "cannot build the watch of the windows mapped: $(cat "$work/cc-watch.log")"
  timeout "$E2E_RUN_SECONDS" "$work/watch-maps" >"$work/root-maps" &
  watcher=$!
  wait_until test -s "$work/root-maps" || fail "the watch of the windows mapped did not start"
}
game_mapped() { grep -qx "$game_window" "$work/root-maps"; }

start_xvfb
watch_maps
start_app 1
wait_pixel 333 64 "$YELLOW"  # the face's head
# The game's one window, the one it draws in: a window opened and replaced by another
# (as a renderer may do) leaves whatever found the first one holding a window that is gone.
game_window=$(printf '0x%x' "$(wait_window '^Sapperfield$')")
wait_until game_mapped || fail "the root saw no map of the game's window $game_window"
windows=$(sed 1d "$work/root-maps" | paste -sd' ')
[[ $windows == "$game_window" ]] ||
  fail "the game mapped the windows $windows before its picture showed in $game_window"
kill "$watcher" 2>/dev/null || true
[[ "$(pixel "$(cell_x 1)" "$(cell_y 1)")" == "$WHITE" ]] || fail "cell (1, 1) is not drawn hidden"
grep -q "^Sapperfield For DOS, written by" "$work/out1" || fail "no greeting"

# Open cell (4, 4): the first opening never holds a mine, so the cell shows opened.
point $(($(cell_x 4) + 8)) $(($(cell_y 4) + 8))
guard xdotool click 1
wait_pixel "$(cell_x 4)" "$(cell_y 4)" "$GREY"
shot
[[ "$(pixel 333 64)" == "$YELLOW" ]] || fail "the face is gone after the first opening"

# The timer counts from the first opening: with the pointer at rest on the cell and no
# input at all, its digits change as each second passes, again and again. (Its box, from
# the window's right edge at 417: 351..401 by 57..70.)
timer_picture() {
  shot
  guard convert "$work/shot.png" -crop "$((51 * SCALE))x$((14 * SCALE))+$((WX + 351 * SCALE))+$((WY + 57 * SCALE))" \
    +repage -format '%#' info:
}
timer_changed() {
  now=$(timer_picture)
  [[ $now != "$seen" ]]
}
if [[ "$(pixel 333 60)" == "$BLACK" ]]; then
  # The won face's dark glasses: the first opening cleared the field, and the timer stands.
  echo "play: the first opening won the game; the timer at rest not watched"
else
  seen=$(timer_picture)
  for change in 1 2 3; do
    wait_until timer_changed ||
      fail "the timer stood still for $E2E_WAIT_SECONDS s with the pointer at rest (change $change)"
    seen=$now
  done
  echo "play: the timer went on counting with the pointer at rest"
fi

# Flag the first cell still hidden: its cloth shows light blue.
flagged=""
for j in 1 8 2 7 3 6; do
  for i in 1 8 2 7; do
    if [[ "$(pixel "$(cell_x "$i")" "$(cell_y "$j")")" == "$WHITE" ]]; then
      point $(($(cell_x "$i") + 8)) $(($(cell_y "$j") + 8))
      guard xdotool click 3
      wait_pixel $(($(cell_x "$i") + 3)) $(($(cell_y "$j") + 3)) "$LIGHTBLUE"
      flagged="$i,$j"
      break 2
    fi
  done
done
[[ -n "$flagged" ]] || echo "play: every corner cell opened at once; no flag tried"

# Both buttons held on a cell and let go in one batch: the press of both ends, and neither
# button acts alone. A hidden cell stays hidden and unflagged; a flag stays. The face's
# mouth shows each press seen and its end taken, so the picture comes after both.
both_let_go_together() {
  point $(($(cell_x "$1") + 8)) $(($(cell_y "$2") + 8))
  guard xdotool mousedown 1 mousedown 3
  wait_pixel 333 68 "$BLACK"
  guard xdotool mouseup 1 mouseup 3
  wait_pixel 333 68 "$YELLOW"
  guard xdotool mousedown 3 mousedown 1
  wait_pixel 333 68 "$BLACK"
  guard xdotool mouseup 3 mouseup 1
  wait_pixel 333 68 "$YELLOW"
  # Time for anything the release did wrong to be drawn too.
  sleep 0.5
  shot
}
for j in 8 1 7 2; do
  for i in 8 1 7 2; do
    [[ "$i,$j" == "$flagged" ]] && continue
    if [[ "$(pixel "$(cell_x "$i")" "$(cell_y "$j")")" == "$WHITE" ]]; then
      both_let_go_together "$i" "$j"
      [[ "$(pixel "$(cell_x "$i")" "$(cell_y "$j")")" == "$WHITE" ]] || fail "cell ($i, $j) opened when both buttons were let go together"
      [[ "$(pixel $(($(cell_x "$i") + 3)) $(($(cell_y "$j") + 3)))" != "$LIGHTBLUE" ]] || fail "cell ($i, $j) got a flag when both buttons were let go together"
      echo "play: both buttons let go together on hidden cell ($i, $j): it stays hidden"
      break 2
    fi
  done
done
if [[ -n "$flagged" ]]; then
  both_let_go_together "${flagged%,*}" "${flagged#*,}"
  [[ "$(pixel $(($(cell_x "${flagged%,*}") + 3)) $(($(cell_y "${flagged#*,}") + 3)))" == "$LIGHTBLUE" ]] ||
    fail "the flag on ($flagged) went when both buttons were let go together"
  echo "play: both buttons let go together on the flag at ($flagged): it stays"
fi

guard xdotool key Escape
expect_exit 1 "Escape" 0
expect_farewell 1
echo "play: opened a cell, flagged ${flagged:-none}, Escape gave the farewell and status 0"

start_app 2
wait_pixel 333 64 "$YELLOW"
close_window "$wid" || fail "run 2: could not ask the window to close"
expect_exit 2 "closing the window" 0
expect_farewell 2
echo "play: closing the window gave the farewell and status 0"
