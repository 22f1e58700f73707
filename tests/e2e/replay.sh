#!/usr/bin/env bash
# A game recorded in the real window with --record replays to the same screens: headless
# (build/sapper_replay) and in the window with --replay, which ends with the recorded
# ending. Damaged copies of the file are refused before anything is shown, with status 2.
# KEEP=DIR keeps the recording there as desktop.replay (tests/replays/ holds one).
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=replay
source tests/e2e/lib.bash
replayer=${SAPPER_REPLAY:-build/sapper_replay}
[[ -x "$replayer" ]] || fail "$replayer is not built"

GREY="#AAAAAA"
YELLOW="#FFFF55"
LIGHTBLUE="#5555FF"
cell_x() { echo $((249 + 17 * $1)); }
cell_y() { echo $((72 + 17 * $1)); }

start_xvfb
printf '\n\n\n' >"$work/enter1"
timeout "$E2E_RUN_SECONDS" "$bin" --record "$work/game.replay" <"$work/enter1" \
  >"$work/out1" 2>"$work/err1" &
app=$!
find_window 1
wait_pixel 333 64 "$YELLOW"

# A game with motion between the clicks, as a hand gives it: a cell opened, a corner
# flagged, the window dragged by its title bar, a press held off the field.
point $(($(cell_x 4) + 8)) $(($(cell_y 4) + 8))
guard xdotool click 1
wait_pixel "$(cell_x 4)" "$(cell_y 4)" "$GREY"
for i in 1 8; do
  if [[ "$(pixel "$(cell_x "$i")" "$(cell_y 1)")" == "#FFFFFF" ]]; then
    point $(($(cell_x "$i") + 8)) $(($(cell_y 1) + 8))
    guard xdotool click 3
    wait_pixel $(($(cell_x "$i") + 3)) $(($(cell_y 1) + 3)) "$LIGHTBLUE"
    break
  fi
done
point 300 18
guard xdotool mousedown 1
for x in 290 270 250 230; do point "$x" 30; sleep 0.05; done
guard xdotool mouseup 1
wait_pixel 263 76 "$YELLOW"  # the face, moved 70 left and 12 down
sleep 1.2  # a second on the timer
guard xdotool key Escape
expect_exit 1 "Escape" 0
grep -q '^sapperfield-replay 1 ' "$work/game.replay" || fail "the recording names no format"
tail -1 "$work/game.replay" | grep -q ' end 0 ' || fail "the recording has no end"
events=$(grep -c -E ' (pointer|buttons|key|text) ' "$work/game.replay")
echo "replay: recorded $events inputs"
[[ -n "${KEEP:-}" ]] && cp "$work/game.replay" "$KEEP/desktop.replay"

"$replayer" "$work/game.replay" "$work/headless.png" >"$work/headless.log" 2>&1 ||
  fail "headless replay: $(cat "$work/headless.log")"
echo "replay: headless, every screen as recorded"

# In the window, at the recorded pace; every screen is checked on the way and a screen
# that differs ends it with status 2.
timeout "$E2E_RUN_SECONDS" "$bin" --replay "$work/game.replay" </dev/null \
  >"$work/out2" 2>"$work/err2" &
app=$!
find_window 2
expect_exit 2 "the replay's end" 0
[[ ! -s "$work/err2" ]] || fail "the replay in the window said: $(cat "$work/err2")"
expect_farewell 2
echo "replay: in the window, every screen as recorded, the recorded ending"

# Damaged copies: each refused with its message and status 2, nothing shown.
bad() {
  local name=$1 says=$2
  local status=0
  timeout "$E2E_RUN_SECONDS" "$bin" --replay "$work/$name" </dev/null >"$work/out-$name" \
    2>"$work/err-$name" || status=$?
  [[ $status -eq 2 ]] || fail "$name: status $status, expected 2"
  [[ ! -s "$work/out-$name" ]] || fail "$name: the game greeted: $(head -2 "$work/out-$name")"
  grep -q "$says" "$work/err-$name" || fail "$name: said '$(cat "$work/err-$name")', not '$says'"
}
printf 'hello\n' >"$work/text"
bad text "not a replay"
head -c 200 "$work/game.replay" >"$work/cut"
bad cut "cut short"
sed '1s/ 1 / 9 /' "$work/game.replay" >"$work/format"
bad format "format 9"
sed '1s/ [^ ]*$/ 0.0.0/' "$work/game.replay" >"$work/version"
bad version "0.0.0"
sed '3s/ screen / pointer /' "$work/game.replay" >"$work/garbled"
bad garbled "does not match the game"
# A press of the other button: the game goes another way, which the replay notices.
awk '!done && / buttons 1$/ { sub(/ buttons 1$/, " buttons 2"); done = 1 } { print }' \
  "$work/game.replay" >"$work/other"
status=0
"$replayer" "$work/other" >"$work/other.log" 2>&1 || status=$?
[[ $status -eq 2 ]] || fail "a changed press replayed with status $status: $(cat "$work/other.log")"
grep -q "does not match" "$work/other.log" || fail "a changed press: $(cat "$work/other.log")"
echo "replay: damaged and changed files refused with status 2"
