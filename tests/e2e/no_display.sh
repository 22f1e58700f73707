#!/usr/bin/env bash
# With no display at all the program cannot start graphics: the first drawing reports it on
# the console, a reason goes to stderr, and the program ends with status 1.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${SAPPERFIELD:-build/sapperfield}
[[ -x "$bin" ]] || { echo "no_display: $bin is not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  timeout 20 "$bin" <<< $'\n\n\n' >"$work/out" 2>"$work/err"
status=$?
set -e

fail() {
  echo "no_display: $1" >&2
  echo "--- stdout" >&2; cat "$work/out" >&2
  echo "--- stderr" >&2; cat "$work/err" >&2
  exit 1
}

[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
grep -qF "BGI Error: Graphics not initialized (use InitGraph)" "$work/out" ||
  fail "the graphics error is missing from stdout"
grep -q "^sapperfield: ." "$work/err" || fail "no reason on stderr"
echo "no_display: ok (status 1, error on stdout, reason: $(grep -m1 '^sapperfield: ' "$work/err"))"
