#!/usr/bin/env bash
# Nobody at the console: stdin closed, at its end from the start, or an empty pipe. The
# greeting's wait gives way at once, the game in the window sleeps while nothing happens
# (low processor use), and after Escape the farewell's wait gives way too: status 0.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=hostile_stdin
source tests/e2e/lib.bash

YELLOW="#FFFF55"
# Idle in the game, the program may use at most this share of one core, in percent.
MAX_IDLE_CPU=5
IDLE_SECONDS=3
ticks_per_second=$(getconf CLK_TCK)

# Whether process $1 used less than MAX_IDLE_CPU percent of a core over the second to come;
# the ticks it used in settle_ticks.
idle_for_a_second() {
  local before
  before=$(cpu_ticks "$1")
  sleep 1
  settle_ticks=$(($(cpu_ticks "$1") - before))
  ((settle_ticks * 100 < MAX_IDLE_CPU * ticks_per_second))
}

start_xvfb
run=0
for input in closed /dev/null pipe; do
  run=$((run + 1))
  case "$input" in
    pipe)
      # An empty pipe: its writer is gone before the program reads.
      timeout "$E2E_RUN_SECONDS" "$bin" < <(true) >"$work/out$run" 2>"$work/err$run" &
      app=$!
      ;;
    *) launch_app "$run" "$input" ;;
  esac
  find_window "$run"
  wait_pixel 333 64 "$YELLOW"
  grep -q "Press Enter to continue...$" "$work/out$run" || fail "run $run ($input): no greeting before the game"
  pid=$(program_pid)

  # Let the first pictures settle (a slow machine takes longer over them), then measure a
  # few seconds of doing nothing.
  settle_ticks=""
  wait_until idle_for_a_second "$pid" ||
    fail "run $run ($input): still busy $E2E_WAIT_SECONDS s into the game ($settle_ticks ticks in its last second)"
  before=$(cpu_ticks "$pid")
  sleep "$IDLE_SECONDS"
  after=$(cpu_ticks "$pid")
  percent=$(((after - before) * 100 / (ticks_per_second * IDLE_SECONDS)))
  ((percent < MAX_IDLE_CPU)) ||
    fail "run $run ($input): ${percent}% of a core while idle in the game (at most ${MAX_IDLE_CPU}%)"

  started=$(date +%s%N)
  guard xdotool key Escape
  expect_exit "$run" "Escape with stdin $input" 0
  ms=$((($(date +%s%N) - started) / 1000000))
  expect_farewell "$run"
  echo "hostile_stdin: stdin $input: greeting passed, idle ${percent}% of a core ($((after - before)) ticks in ${IDLE_SECONDS} s), farewell and status 0 ${ms} ms after Escape"
done
