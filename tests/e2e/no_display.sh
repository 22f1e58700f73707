#!/usr/bin/env bash
# With no display at all the program cannot start graphics: the first drawing reports it on
# the console, one line of reason goes to stderr and nothing else does (no library's own
# complaint about a display it could not find), and the program ends with status 1.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=no_display
source tests/e2e/waits.bash
bin=${SAPPERFIELD:-build/sapperfield}
[[ -x "$bin" ]] || { echo "no_display: $bin is not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/runtime"

fail() {
  echo "no_display: $1" >&2
  echo "--- stdout" >&2; cat "$work/out" >&2
  echo "--- stderr" >&2; cat "$work/err" >&2
  exit 1
}

# Each case: what the environment holds besides no DISPLAY, no WAYLAND_DISPLAY and no
# SDL_VIDEODRIVER. Without a runtime folder libwayland has nowhere to look for a socket.
cases=(
  "-u XDG_RUNTIME_DIR"
  "XDG_RUNTIME_DIR=$work/runtime"
  "-u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0"
  "XDG_RUNTIME_DIR=relative WAYLAND_DISPLAY=wayland-0"
)
for extra in "${cases[@]}"; do
  set +e
  # shellcheck disable=SC2086 # the case is a list of env arguments
  guard env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $extra \
    "$bin" <<< $'\n\n\n' >"$work/out" 2>"$work/err"
  status=$?
  set -e
  [[ $status -eq 1 ]] || fail "$extra: exit status $status, expected 1"
  grep -qF "BGI Error: Graphics not initialized (use InitGraph)" "$work/out" ||
    fail "$extra: the graphics error is missing from stdout"
  lines=$(wc -l <"$work/err")
  if [[ $lines -ne 1 ]] || ! grep -q "^sapperfield: ." "$work/err"; then
    fail "$extra: stderr holds $lines lines, expected only the program's own reason"
  fi
  echo "no_display: $extra: status 1, error on stdout, reason: $(cat "$work/err")"
done
