#!/usr/bin/env bash
# What the desktop game costs while it waits for the player, on an 800x600 virtual screen:
# the processor (percent of a core) and the wake-ups a second (voluntary context switches)
# of all its threads, from /proc, over REST_SECONDS (30) in each of three states: at the
# greeting, in a game whose timer stands (no cell opened yet) and in one whose timer
# counts; between the last two, the time from a press to the picture that shows it,
# REST_PRESSES (20) times on the window's frame, where a press turns the face surprised:
# median (lowest-highest).
# SAPPERFIELD names the program, as for the end-to-end scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
E2E_NAME=rest
source tests/e2e/lib.bash
command -v perl >/dev/null || fail "perl is missing"

rest=${REST_SECONDS:-30}
presses=${REST_PRESSES:-20}
YELLOW="#FFFF55"
GREY="#AAAAAA"

# Nanoseconds on a processor and voluntary switches so far, summed over the threads of $1.
usage() {
  local ns=0 switches=0 t run n
  for t in /proc/"$1"/task/*; do
    read -r run _ <"$t/schedstat" || continue
    n=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "$t/status") || continue
    ns=$((ns + run))
    switches=$((switches + n))
  done
  echo "$ns $switches"
}

# Prints a table row for state $1: the program at rest for $rest seconds.
measure() {
  local before after
  read -r -a before <<<"$(usage "$pid")"
  sleep "$rest"
  read -r -a after <<<"$(usage "$pid")"
  awk -v what="$1" -v ns=$((after[0] - before[0])) -v sw=$((after[1] - before[1])) -v s="$rest" \
    'BEGIN { printf "| %-30s | %14.3f | %14.1f |\n", what, 100 * ns / (s * 1e9), sw / s }'
}

# Whether the frame log has more than $1 pictures.
pictures_past() { (($(wc -l <"$SAPPERFIELD_FRAME_LOG") > $1)); }

now_ms() { perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e 'printf "%.3f\n", clock_gettime(CLOCK_MONOTONIC) * 1000'; }

start_xvfb 800x600
export SAPPERFIELD_FRAME_LOG="$work/frames"
launch_app_fifo 1
pid=$(program_pid)
wait_text "$work/out1" "Press Enter to continue..."

echo "rest: $bin on an 800x600 Xvfb, ${rest} s a state"
printf '| %-30s | %14s | %14s |\n' "State" "CPU (% core)" "Wake-ups/s"
printf '|%s|%s|%s|\n' "--------------------------------" "----------------" "----------------"
measure "greeting"

send_enter
find_window 1
wait_pixel 333 64 "$YELLOW"
# The pointer rests on the window's frame, away from the cells and the controls.
point 260 50
sleep 1
measure "game, timer standing"

# Press to picture, before the first opening, so no tick of the timer draws meanwhile:
# each press and each release on the frame changes the face, so a picture follows each;
# the time is taken on the frame log's clock just before xdotool.
: >"$work/latency"
for _ in $(seq "$presses"); do
  for action in mousedown mouseup; do
    lines=$(wc -l <"$SAPPERFIELD_FRAME_LOG")
    start=$(now_ms)
    guard xdotool "$action" 1
    wait_until pictures_past "$lines" || fail "no picture after $action"
    [[ $action == mousedown ]] || continue
    awk -v s="$start" -v f="$(sed -n "$((lines + 1))p" "$SAPPERFIELD_FRAME_LOG")" \
      'BEGIN { printf "%.2f\n", f - s }' >>"$work/latency"
  done
  sleep 0.2
done
latency=$(sort -n "$work/latency" | awk '{ v[NR] = $1 } END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%.2f (%.2f-%.2f) over %d presses", m, v[1], v[NR], NR }')

# The first opening starts the timer; it never holds a mine.
point 325 148
guard xdotool click 1
wait_pixel 317 140 "$GREY"
point 260 50
sleep 1
measure "game, timer counting"
echo "press to picture (ms, xdotool included): $latency"
