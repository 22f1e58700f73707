#!/usr/bin/env bash
# Measures, in the real window under Xvfb, how a 40x40 window glides when Right Shift is
# held with the pointer in the screen's bottom-right corner: every 10-pixel step should
# reach the screen as a frame of its own. Prints the steps and the frames per second.
set -euo pipefail
cd "$(dirname "$0")/.."
E2E_NAME=glide
source tests/e2e/lib.bash
export SAPPERFIELD_FRAME_LOG="$work/frames"

click_at() {
  point "$1" "$2"
  timeout 10 xdotool click 1
  sleep 0.03
}

start_xvfb
start_app 1
wait_pixel 333 64 "#FFFF55"
click_at 280 35                        # Custom
wait_pixel 300 146 "#0000AA"
for _ in $(seq 32); do click_at 338 181; done  # height plus
for _ in $(seq 32); do click_at 338 221; done  # width plus
click_at 257 312                       # OK: a 40x40 field at (250, 10), right edge 961
sleep 1

point 639 479
sleep 0.3
before=$(wc -l < "$work/frames")
timeout 10 xdotool keydown Shift_R
sleep 1.5
timeout 10 xdotool keyup Shift_R
sleep 0.3
tail -n +"$((before + 1))" "$work/frames" > "$work/glide"
timeout 10 xdotool key Escape
expect_exit 1 "Escape" 0

# The frames of the glide: from the first after the key went down, while they come less
# than 40 ms apart.
awk '
  NR == 1 { first = $1; last = $1; n = 1; next }
  { if ($1 - last < 40) { n++; last = $1 } else exit }
  END {
    span = (last - first) / 1000
    rate = span > 0 ? (n - 1) / span : 0
    printf("glide: %d frames in %.3f s: %.1f frames per second\n", n, span, rate)
  }' "$work/glide"
echo "glide: a 40x40 window at (250, 10) needs 33 steps to bring its right edge to 639"
