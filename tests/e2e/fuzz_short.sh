#!/usr/bin/env bash
# A short libFuzzer run of both fuzz targets: the stroke-font parser from the installed
# Hershey fonts, and the whole game played from the committed play seeds. Any crash, leak,
# sanitizer report or broken game rule fails. FUZZ_SECONDS sets each run's length.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
build="build-fuzz"

command -v clang++ >/dev/null || { echo "fuzz_short: clang++ is missing (tools/install-deps --test)" >&2; exit 1; }
fonts=(/usr/share/hershey-fonts/*.jhf)
[[ -e "${fonts[0]}" ]] || { echo "fuzz_short: no fonts in /usr/share/hershey-fonts" >&2; exit 1; }

# The fuzz preset of CMakePresets.json: clang, both targets, build-fuzz/.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/stroke_font" "$work/play"
cp "${fonts[@]}" "$work/stroke_font/"
cp fuzz/corpus/play/* "$work/play/"

# Runs one target on its corpus; the fuzzer's last lines and any crashing input on failure.
# Its length is the fuzzing's strength and stays fixed. The two limits only guard against a
# hang: one input that runs 300 s (some 25 ms on a busy 2-core machine), and a run that
# goes 10 minutes past its end, which loading and merging the corpus never take.
run() {
  local name=$1
  shift
  echo "fuzz_short: $name for ${seconds}s"
  if ! timeout $((seconds + 600)) "$build/fuzz/$name" -max_total_time="$seconds" -timeout=300 \
      -artifact_prefix="$work/$name-" -print_final_stats=1 "$@" >"$work/$name.log" 2>&1; then
    tail -40 "$work/$name.log" >&2
    for f in "$work/$name"-*; do
      [[ -e "$f" ]] && { echo "--- $f (base64)" >&2; base64 "$f" >&2; }
    done
    echo "fuzz_short: $name failed" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$work/$name.log" || true
}

# Each fuzzer runs for its fixed time on one core; both at once, so the wait is paid once.
run stroke_font_fuzz "$work/stroke_font" &
font=$!
run play_fuzz -max_len=4096 "$work/play" &
play=$!
status=0
wait "$font" || status=1
wait "$play" || status=1
[[ $status -eq 0 ]] || exit 1
echo "fuzz_short: ok"
