#!/usr/bin/env bash
# The time from exec to the first picture on the X server, the greeting's Enter already
# waiting, for the game on its default path (the window's own surface) beside a bare Xlib
# program that opens a 640x480 window and puts one image in it (build/sapper_bare_window,
# the floor). Each takes START_RUNS (7) runs a round, the two programs taking turns, over
# START_ROUNDS (2) rounds; a round gives each one's median (lowest-highest) and the ratio of
# the medians. Both write the time their picture reached the server to SAPPERFIELD_FRAME_LOG;
# the launch time is taken on the same clock just before the exec. Asserts nothing.
# SAPPERFIELD names the game, as for the end-to-end scripts; BARE_WINDOW the floor's program.
set -euo pipefail
cd "$(dirname "$0")/.."
E2E_NAME=start
source tests/e2e/lib.bash
command -v perl >/dev/null || fail "perl is missing"

runs=${START_RUNS:-7}
rounds=${START_ROUNDS:-2}
bare=${BARE_WINDOW:-$(dirname "$bin")/sapper_bare_window}
[[ -x "$bare" ]] || fail "$bare is not built (a build with SAPPER_BENCH and libx11-dev)"

start_xvfb 800x600

# Milliseconds from exec to the first picture of program $1, run number $2.
first_picture() {
  local program=$1 n=$2 pid
  local frames="$work/frames-$n" started="$work/start-$n"
  rm -f "$frames"
  printf '\n\n\n' >"$work/enter"
  (
    unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
    export SAPPERFIELD_FRAME_LOG=$frames
    exec perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e \
      'open(my $f, ">", shift) or die; printf $f "%.3f\n", clock_gettime(CLOCK_MONOTONIC) * 1000; close $f; exec @ARGV or die' \
      "$started" "$program" <"$work/enter" >"$work/out-$n" 2>"$work/err-$n"
  ) &
  pid=$!
  app=$pid
  for _ in $(seq 500); do
    [[ -s "$frames" ]] && break
    sleep 0.01
  done
  [[ -s "$frames" ]] || fail "$program: no picture within 5 s"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  app=""
  awk -v s="$(cat "$started")" -v f="$(head -1 "$frames")" 'BEGIN { printf "%.1f\n", f - s }'
}

# Median (lowest-highest) of the numbers in file $1; with $2, the median alone.
stat() {
  sort -n "$1" | awk -v alone="${2:-}" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    if (alone) printf "%s", m; else printf "%s (%s-%s)", m, v[1], v[NR] }'
}

echo "start: exec to the first picture on an 800x600 Xvfb, $runs runs a round; median (lowest-highest)"
printf '| %-5s | %-24s | %-24s | %-12s |\n' "Round" "Game, window surface (ms)" "Bare Xlib window (ms)" "Game / bare"
printf '|%s|%s|%s|%s|\n' "-------" "---------------------------" "--------------------------" "--------------"
for round in $(seq "$rounds"); do
  : >"$work/game" && : >"$work/bare"
  for n in $(seq "$runs"); do
    first_picture "$bin" "$n" >>"$work/game"
    first_picture "$bare" "$n" >>"$work/bare"
  done
  printf '| %-5s | %-25s | %-24s | %-12s |\n' "$round" "$(stat "$work/game")" "$(stat "$work/bare")" \
    "$(awk -v g="$(stat "$work/game" 1)" -v b="$(stat "$work/bare" 1)" 'BEGIN { printf "%.2fx", g / b }')"
done
