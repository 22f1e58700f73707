#!/usr/bin/env bash
# Three figures of the game beside the floor each is held to, in one run: the desktop
# game's first picture (bench/start.sh) beside a bare Xlib window's, what a first visit to
# the web page downloads (gzip -9, as the browser fetched it) beside 64 KB, and the desktop
# game's wake-ups a second at rest (bench/rest.sh) beside one a second while the timer
# counts and none otherwise. The tables of the three come first, then the summary. Asserts
# nothing. SAPPERFIELD names the game, SAPPER_WEB_DIR the web build, as for their scripts;
# START_RUNS, START_ROUNDS and REST_SECONDS go on to them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

bash bench/start.sh | tee "$out/start"
echo
tools/web >/dev/null
/usr/bin/python3 bench/web_download.py "${SAPPER_WEB_DIR:-build-web}/page" | tee "$out/web"
echo
bash bench/rest.sh | tee "$out/rest"
echo

# The medians of the last round of start.sh: the game's and the bare window's.
read -r game bare < <(awk -F'|' '/^\| [0-9]/ { g = $3; b = $4 } END {
  split(g, x, " "); split(b, y, " "); print x[1], y[1] }' "$out/start")
total=$(awk '/^  total/ { print $2 }' "$out/web")
wakes() { awk -F'|' -v s="$1" '$2 ~ s { gsub(/ /, "", $4); print $4 }' "$out/rest"; }

echo "floor: each figure beside its floor"
printf '| %-40s | %-14s | %-14s | %-8s |\n' "Figure" "Measured" "Floor" "Ratio"
printf '|%s|%s|%s|%s|\n' "------------------------------------------" "----------------" "----------------" "----------"
printf '| %-40s | %-14s | %-14s | %-8s |\n' "first picture, exec to X server (ms)" "$game" "$bare (bare X)" \
  "$(awk -v g="$game" -v b="$bare" 'BEGIN { printf "%.2fx", g / b }')"
printf '| %-40s | %-14s | %-14s | %-8s |\n' "first visit's download (bytes gzip)" "$total" "65536 (64 KB)" \
  "$(awk -v t="$total" 'BEGIN { printf "%.2fx", t / 65536 }')"
printf '| %-40s | %-14s | %-14s | %-8s |\n' "wake-ups/s, greeting" "$(wakes greeting)" "0" "-"
printf '| %-40s | %-14s | %-14s | %-8s |\n' "wake-ups/s, timer standing" "$(wakes standing)" "0" "-"
printf '| %-40s | %-14s | %-14s | %-8s |\n' "wake-ups/s, timer counting" "$(wakes counting)" "1" \
  "$(awk -v w="$(wakes counting)" 'BEGIN { printf "%.2fx", w }')"
