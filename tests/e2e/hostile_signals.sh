#!/usr/bin/env bash
# Ctrl-C (SIGINT) ends the program only at the greeting; once the game has started it ends
# neither the game (the window stays and still answers the mouse) nor the farewell's wait
# for Enter. Stdin is a FIFO held here, so the Enters come when this script sends them.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=hostile_signals
source tests/e2e/lib.bash

YELLOW="#FFFF55"
GREY="#AAAAAA"
WHITE="#FFFFFF"

# Whether SIGINT is no longer pending in process $1 (a process gone has none pending).
sigint_taken() {
  local pending=0 mask
  while read -r _ mask; do
    pending=$((pending | 16#$mask))
  done < <(grep -E '^(SigPnd|ShdPnd):' "/proc/$1/status" 2>/dev/null)
  ((!(pending & 2)))
}

# Sends SIGINT to process $1 and waits until it is no longer pending there: then it has been
# ignored, handled or has begun to end the process, and the next one sent is a signal of its
# own rather than merged into this one. A process already gone is left to the check that
# follows.
interrupt() {
  kill -INT "$1" 2>/dev/null || return 0
  wait_until sigint_taken "$1" || fail "SIGINT is still pending in process $1 after $E2E_WAIT_SECONDS s"
}

start_xvfb

# Run 1, at the greeting: the signal arrives with its default action (so the later runs
# test the program, not a signal that never came) and ends the program there.
launch_app_fifo 1
wait_text "$work/out1" "Press Enter to continue..."
pid=$(program_pid)
kill -INT "$pid"
expect_exit 1 "SIGINT at the greeting" 130
echo "hostile_signals: SIGINT at the greeting ended the program (status 130)"

# Run 2: SIGINT in the game, then in the farewell.
launch_app_fifo 2
wait_text "$work/out2" "Press Enter to continue..."
send_enter
find_window 2
wait_pixel 333 64 "$YELLOW"
pid=$(program_pid)
for _ in 1 2 3; do interrupt "$pid"; done
kill -0 "$pid" 2>/dev/null || fail "run 2: SIGINT in the game ended the program"
[[ -n "$(guard xdotool search --name '^Sapperfield$')" ]] || fail "run 2: the window is gone after SIGINT"
# The window still answers: a click opens cell (4, 4).
point $((249 + 17 * 4 + 8)) $((72 + 17 * 4 + 8))
shot
[[ "$(pixel $((249 + 17 * 4)) $((72 + 17 * 4)))" == "$WHITE" ]] || fail "run 2: cell (4, 4) is not hidden before the click"
guard xdotool click 1
wait_pixel $((249 + 17 * 4)) $((72 + 17 * 4)) "$GREY"
echo "hostile_signals: three SIGINTs in the game: still running, a click opened a cell"

guard xdotool key Escape
wait_text "$work/out2" "Press Enter..."
sleep 0.3
grep -q "Press Enter...$" "$work/out2" || fail "run 2: the farewell does not end in its prompt"
for _ in 1 2 3; do interrupt "$pid"; done
# A wait that the signals wrongly ended shows within this time.
sleep 1
kill -0 "$pid" 2>/dev/null || fail "run 2: SIGINT ended the farewell's wait for Enter"
send_enter
expect_exit 2 "Enter at the farewell" 0
echo "hostile_signals: three SIGINTs at the farewell: it kept waiting; Enter then gave status 0"
