#!/usr/bin/env bash
# A short libFuzzer run of each fuzz target: the stroke-font parser from the installed
# Hershey fonts, the whole game played from the committed play seeds, and the replay file's
# reader from the recorded games (each played through the game when short). Any crash, leak,
# sanitizer report or broken game rule fails.
#
# Each target tries a fixed number of inputs, so a run does the same work on any machine,
# however slow or busy: about a minute's worth on a whole processor. A run for a time
# instead gets what the machine spares it. FUZZ_SECONDS=N runs each for N seconds
# instead, for a long hunt.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-}
[[ -z $seconds || $seconds =~ ^[1-9][0-9]*$ ]] ||
  { echo "fuzz_short: FUZZ_SECONDS must be a whole number of seconds" >&2; exit 2; }
build="build-fuzz"

command -v clang++ >/dev/null || { echo "fuzz_short: clang++ is missing (tools/install-deps --test)" >&2; exit 1; }
fonts=(/usr/share/hershey-fonts/*.jhf)
[[ -e "${fonts[0]}" ]] || { echo "fuzz_short: no fonts in /usr/share/hershey-fonts" >&2; exit 1; }

# The fuzz preset of CMakePresets.json: clang, every target, build-fuzz/.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/stroke_font" "$work/play" "$work/replay"
cp "${fonts[@]}" "$work/stroke_font/"
cp fuzz/corpus/play/* "$work/play/"
cp fuzz/corpus/replay/* "$work/replay/"

# Runs target $1 for $2 inputs (or FUZZ_SECONDS) on its corpus; the fuzzer's last lines and
# any crashing input on failure. The two limits only guard against a hang: one input that
# runs 300 s (some 25 ms on a busy 2-core machine), and a run that goes on for an hour, ten
# times a loaded machine's.
run() {
  local name=$1 budget=(-runs="$2")
  shift 2
  if [[ -n $seconds ]]; then
    budget=(-max_total_time="$seconds")
    echo "fuzz_short: $name for ${seconds}s"
  else
    echo "fuzz_short: $name for ${budget[0]#-runs=} inputs"
  fi
  if ! timeout $((${seconds:-0} + 3600)) "$build/fuzz/$name" "${budget[@]}" -timeout=300 \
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

# All at once, one core each. The numbers of inputs are a little over what each ran in a
# minute alone on a core (714,333 fonts and 5,292 games here): a font is parsed in
# microseconds, a game played in milliseconds.
run stroke_font_fuzz 750000 "$work/stroke_font" &
font=$!
run play_fuzz 6000 -max_len=4096 "$work/play" &
play=$!
run replay_file_fuzz 20000 -max_len=16384 "$work/replay" &
replay=$!
status=0
wait "$font" || status=1
wait "$play" || status=1
wait "$replay" || status=1
[[ $status -eq 0 ]] || exit 1
echo "fuzz_short: ok"
