#!/usr/bin/env bash
# What the game costs on an 800x600 virtual screen (scale 1), on its default path (the
# window's own surface) and on the renderer path (SDL_RENDER_DRIVER, opengl unless
# FOOTPRINT_RENDER_DRIVER names another), in the same run: peak memory, the processor at
# rest and the time from launch to the first picture, with the greeting's Enter already
# waiting. Each path runs FOOTPRINT_RUNS times (3); the table gives the median and, in
# brackets, the lowest and highest. FOOTPRINT_REST sets the seconds at rest (10).
set -euo pipefail
cd "$(dirname "$0")/.."
E2E_NAME=footprint
source tests/e2e/lib.bash
command -v perl >/dev/null || fail "perl is missing"

runs=${FOOTPRINT_RUNS:-3}
rest=${FOOTPRINT_REST:-10}
driver=${FOOTPRINT_RENDER_DRIVER:-opengl}
hz=$(getconf CLK_TCK)

start_xvfb 800x600

# One run of path $1 ("default" or "renderer"), number $2: prints first-picture ms, CPU
# percent at rest and peak RSS in MB.
measure() {
  local path=$1 n=$2 pid
  local frames="$work/frames-$path-$n" started="$work/start-$path-$n"
  printf '\n\n\n' >"$work/enter"
  # The launch time is taken on the same clock as the frame log, just before the exec.
  (
    unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
    [[ $path == renderer ]] && export SDL_RENDER_DRIVER=$driver
    export SAPPERFIELD_FRAME_LOG=$frames
    exec perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e \
      'open(my $f, ">", shift) or die; printf $f "%.3f\n", clock_gettime(CLOCK_MONOTONIC) * 1000; close $f; exec @ARGV or die' \
      "$started" "$bin" <"$work/enter" >"$work/out-$path-$n" 2>"$work/err-$path-$n"
  ) &
  pid=$!
  app=$pid
  for _ in $(seq 100); do
    [[ -s "$frames" ]] && break
    sleep 0.05
  done
  [[ -s "$frames" ]] || fail "$path run $n: no picture within 5 s"
  sleep 1
  local before after
  before=$(cpu_ticks "$pid")
  sleep "$rest"
  after=$(cpu_ticks "$pid")
  local peak
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  app=""
  awk -v s="$(cat "$started")" -v f="$(head -1 "$frames")" -v t=$((after - before)) \
    -v hz="$hz" -v rest="$rest" -v kb="$peak" \
    'BEGIN { printf "%.1f %.2f %.1f\n", f - s, 100 * t / hz / rest, kb / 1024 }'
}

for path in default renderer; do
  for n in $(seq "$runs"); do
    measure "$path" "$n" >>"$work/figures-$path"
  done
done

# Median (lowest-highest) of column $2 in file $1.
stat() {
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s (%s-%s)", m, v[1], v[NR] }'
}
median() { sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "footprint: 800x600 Xvfb, $runs runs a path, ${rest} s at rest; median (lowest-highest)"
printf '| %-28s | %-22s | %-22s | %-22s |\n' "Path" "Peak RSS (MB)" "CPU at rest (%)" "First picture (ms)"
printf '|%s|%s|%s|%s|\n' "------------------------------" "------------------------" "------------------------" "------------------------"
printf '| %-28s | %-22s | %-22s | %-22s |\n' "default (window surface)" \
  "$(stat "$work/figures-default" 3)" "$(stat "$work/figures-default" 2)" "$(stat "$work/figures-default" 1)"
printf '| %-28s | %-22s | %-22s | %-22s |\n' "renderer ($driver)" \
  "$(stat "$work/figures-renderer" 3)" "$(stat "$work/figures-renderer" 2)" "$(stat "$work/figures-renderer" 1)"
ratio() {
  awk -v d="$(median "$work/figures-default" "$1")" -v r="$(median "$work/figures-renderer" "$1")" \
    'BEGIN { if (d > 0) printf "%.1fx", r / d; else printf "-" }'
}
printf '| %-28s | %-22s | %-22s | %-22s |\n' "renderer / default" "$(ratio 3)" "$(ratio 2)" "$(ratio 1)"
