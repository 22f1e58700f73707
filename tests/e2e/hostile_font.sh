#!/usr/bin/env bash
# A damaged scriptc.jhf in the working directory: the title falls back to the 8x8 font and
# the game goes on. The title's ink starts at row 395 in either font: the 8x8 title is 8 rows
# high, so its yellow stays within rows 395..402; the script title reaches down to row 468,
# above the credits on row 470. A run from the repo root (no scriptc.jhf there, so the
# system's copy is read) shows the script font's height.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=hostile_font
source tests/e2e/lib.bash
bin=$(realpath "$bin")
font=${SAPPER_HERSHEY_FONT:-/usr/share/hershey-fonts/scriptc.jhf}
[[ -r "$font" ]] || fail "$font is missing (tools/install-deps)"

YELLOW="#FFFF55"

# Runs the program in directory $2 (run $1) and counts the title's yellow pixels in rows
# 395..402 (title8) and in rows 403..479 (below8) of columns 1..160, on row 395 (top), above
# it (above) and from row 469 down (past) across the screen.
title_rows() {
  printf '\n\n\n' >"$work/enter$1"
  (cd "$2" && exec timeout "$E2E_RUN_SECONDS" "$bin" <"$work/enter$1" >"$work/out$1" 2>"$work/err$1") &
  app=$!
  find_window "$1"
  wait_pixel 333 64 "$YELLOW"
  shot
  title8=$(count_colour 1 395 160 402 "$YELLOW")
  below8=$(count_colour 1 403 160 479 "$YELLOW")
  top=$(count_colour 0 395 639 395 "$YELLOW")
  above=$(count_colour 0 300 639 394 "$YELLOW")
  past=$(count_colour 0 469 639 479 "$YELLOW")
  guard xdotool key Escape
  expect_exit "$1" "Escape" 0
  expect_farewell "$1"
}

start_xvfb

[[ ! -e scriptc.jhf ]] || fail "the repo root holds a scriptc.jhf; the reference run needs the system's"
title_rows 1 "$PWD"
((below8 > 50)) || fail "run 1 (system font): only $below8 yellow pixels below row 402; no script title?"
((top > 0 && above == 0)) || fail "run 1 (system font): the title's ink does not start on row 395 ($above pixels above, $top on it)"
((past == 0)) || fail "run 1 (system font): $past yellow pixels from row 469 down cross the credits"
echo "hostile_font: system font: $title8 yellow pixels in rows 395..402, $below8 below"

# Damaged copies: the real file cut off in the middle of a glyph, and bytes that are no font.
run=1
for damage in truncated garbage empty; do
  run=$((run + 1))
  dir="$work/dir$run"
  mkdir "$dir"
  case "$damage" in
    truncated) head -c "$(($(stat -c %s "$font") / 2))" "$font" >"$dir/scriptc.jhf" ;;
    garbage) head -c 4096 /dev/urandom >"$dir/scriptc.jhf" ;;
    empty) : >"$dir/scriptc.jhf" ;;
  esac
  title_rows "$run" "$dir"
  ((title8 > 50)) || fail "run $run ($damage font): only $title8 yellow pixels in rows 395..402; no 8x8 title?"
  ((below8 == 0)) || fail "run $run ($damage font): $title8 yellow pixels in rows 395..402 but $below8 below; not the 8x8 title"
  ((top > 0 && above == 0 && past == 0)) || fail "run $run ($damage font): the 8x8 title's ink does not start on row 395"
  echo "hostile_font: $damage scriptc.jhf: $title8 yellow pixels in rows 395..402, none below: the 8x8 title"
done
