#!/usr/bin/env bash
# The desktop program's command line, answered before anything else: --help and --version
# on stdout with status 0; a wrong command line one line of error and a pointer to --help
# on stderr, status 2, and nothing else (no greeting, no wait for Enter, no window). Run
# with no display, where a game that started would end with status 1 instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=command_line
source tests/e2e/waits.bash
bin=${SAPPERFIELD:-build/sapperfield}
[[ -x "$bin" ]] || { echo "command_line: $bin is not built" >&2; exit 1; }

work=$(mktemp -d)
feed=""
cleanup() {
  [[ -n "$feed" ]] && exec {feed}>&-
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "command_line: $1" >&2
  echo "--- stdout" >&2; cat "$work/out" >&2
  echo "--- stderr" >&2; cat "$work/err" >&2
  exit 1
}

# Stdin is a pipe held open that never gives a line, so a program that greeted and waited
# for Enter would not end by itself: the guard, at the limit of a wait, tells it.
mkfifo "$work/in"
exec {feed}<>"$work/in"

# Runs the program with the arguments given; its status in status, its outputs in out, err.
run() {
  status=0
  guard_for "$E2E_WAIT_SECONDS" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    "$bin" "$@" <"$work/in" >"$work/out" 2>"$work/err" || status=$?
  ((status != 124 && status != 137)) || fail "$*: still running after $E2E_WAIT_SECONDS s"
}

version=$(sed -n 's/^project(sapperfield VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n "$version" ]] || fail "no project version in CMakeLists.txt"

run --version
[[ $status -eq 0 ]] || fail "--version: status $status, expected 0"
[[ "$(cat "$work/out")" == "sapperfield $version" ]] || fail "--version: stdout is not 'sapperfield $version'"
[[ ! -s "$work/err" ]] || fail "--version: stderr is not empty"
echo "command_line: --version: $(cat "$work/out"), status 0"

run --help
[[ $status -eq 0 ]] || fail "--help: status $status, expected 0"
[[ ! -s "$work/err" ]] || fail "--help: stderr is not empty"
head -1 "$work/out" | grep -q '^Usage: sapperfield ' || fail "--help: no usage line first"
for option in '-h, --help' --version '--record FILE' '--replay FILE'; do
  grep -qE -- "^ +$option " "$work/out" || fail "--help: no line for $option"
done
cp "$work/out" "$work/help"
run -h
if [[ $status -ne 0 ]] || ! cmp -s "$work/out" "$work/help"; then fail "-h: not the same as --help"; fi
echo "command_line: --help and -h: the usage, $(wc -l <"$work/help") lines, status 0"

# Each case: the arguments, then the error line wanted after "sapperfield: ".
cases=(
  "--bogus|unrecognized option '--bogus'"
  "--record|option '--record' requires an argument"
  "--replay|option '--replay' requires an argument"
  "a b|extra operand 'a'"
  "--record a --replay b|options '--record' and '--replay' cannot be used together"
)
for case in "${cases[@]}"; do
  read -ra args <<<"${case%%|*}"
  run "${args[@]}"
  [[ $status -eq 2 ]] || fail "${args[*]}: status $status, expected 2"
  [[ ! -s "$work/out" ]] || fail "${args[*]}: something on stdout (a greeting?)"
  expected="sapperfield: ${case#*|}
Try 'sapperfield --help' for more information."
  [[ "$(cat "$work/err")" == "$expected" ]] || fail "${args[*]}: stderr is not the error and the pointer to --help"
  echo "command_line: ${args[*]}: $(head -1 "$work/err"), status 2"
done

# A replay of a file that is not there plays nothing: one line of reason, status 2.
run --replay "$work/no-such-replay"
[[ $status -eq 2 ]] || fail "--replay of a missing file: status $status, expected 2"
[[ ! -s "$work/out" ]] || fail "--replay of a missing file: something on stdout (a greeting?)"
if [[ $(wc -l <"$work/err") -ne 1 ]] || ! grep -q '^sapperfield: .' "$work/err"; then
  fail "--replay of a missing file: stderr is not one line of reason"
fi
echo "command_line: --replay of a missing file: $(cat "$work/err"), status 2"
