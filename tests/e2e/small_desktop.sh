#!/usr/bin/env bash
# The game on a desktop too small for its window and the window manager's frame: under
# Openbox on a 640x480 virtual screen it starts in full screen, the whole picture on the
# screen at (0, 0), the credits' bottom rows included; Right Shift with the pointer on the
# screen's bottom edge brings a 40x40 field's window up, and Alt+Enter gives the window.
# On a 1024x768 screen it starts in a window as before.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=small_desktop
source tests/e2e/lib.bash

YELLOW="#FFFF55"
BLACK="#000000"
CYAN="#00AAAA"

# Whether the window covers the whole screen at (0, 0); its geometry in WX, WY, WW, WH.
on_whole_screen() {
  geometry
  [[ "$WX,$WY,$WW,$WH" == 0,0,640,480 ]]
}

# Whether the window is 640x480, at scale 1.
at_scale_1() {
  geometry
  ((WW == 640 && WH == 480))
}

desk=640x480
start_xvfb "$desk"
start_openbox
start_app "$desk"
wait_fullscreen yes
wait_until on_whole_screen ||
  fail "$desk: full screen window at ($WX, $WY) ${WW}x${WH} after $E2E_WAIT_SECONDS s"
SCALE=1
wait_pixel 333 64 "$YELLOW"
# The screen's first and last rows are the background's, and each credit shows in its own
# colour in the rows 470 to 477: nothing of the picture is cut off or shifted.
top=$(count_colour 0 0 639 0 "$CYAN")
bottom=$(count_colour 0 479 639 479 "$CYAN")
((top == 640 && bottom == 640)) || fail "$desk: rows 0 and 479 hold $top and $bottom cyan pixels, not 640"
for credit in "1 64 #FF5555" "300 387 #5555FF" "420 639 #55FF55"; do
  read -r x1 x2 colour <<<"$credit"
  n=$(count_colour "$x1" 470 "$x2" 477 "$colour")
  ((n > 0)) || fail "$desk: no $colour credit in ($x1, 470)-($x2, 477)"
done
echo "small_desktop: $desk: full screen from the start, the whole picture at (0, 0)"

# A 40x40 field: the window's bottom at 781, off the screen. Right Shift with the pointer
# on the bottom row moves it up 10 pixels a pass until its bottom is on the screen: 31
# steps, to 471, with its black outline below at 472.
make_40x40_field
point 410 479
sleep 0.3
guard xdotool keydown Shift_R
wait_pixel 410 476 "$CYAN"
sleep 0.5
guard xdotool keyup Shift_R
shot
[[ "$(pixel 410 473)" == "$CYAN" && "$(pixel 410 472)" == "$BLACK" && "$(pixel 410 471)" != "$CYAN" ]] ||
  fail "$desk: after Right Shift the window's bottom is not at 471"
echo "small_desktop: $desk: Right Shift at the bottom edge brought the window up"

guard xdotool key alt+Return
wait_fullscreen no
wait_until at_scale_1 || fail "$desk: out of full screen at ${WW}x${WH} after $E2E_WAIT_SECONDS s"
guard xdotool key Escape
expect_exit "$desk" "Escape" 0
echo "small_desktop: $desk: Alt+Enter gave the window at scale 1"
stop_x

desk=1024x768
start_xvfb "$desk"
start_openbox
start_app "$desk"
wait_placed
state=$(guard xprop -id "$wid" _NET_WM_STATE)
[[ "$state" != *_NET_WM_STATE_FULLSCREEN* ]] || fail "$desk: started in full screen"
((WW == 640 && WH == 480 && WX > 0 && WY > 0 && WX + WW < 1024 && WY + WH < 768)) ||
  fail "$desk: window at ($WX, $WY) ${WW}x${WH}, expected 640x480 inside the screen"
SCALE=1
wait_pixel 333 64 "$YELLOW"
guard xdotool key Escape
expect_exit "$desk" "Escape" 0
echo "small_desktop: $desk: a window at scale 1, as before"
