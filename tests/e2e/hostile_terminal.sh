#!/usr/bin/env bash
# The terminal the game is started from, as the foreground job of a shell: keys typed into
# it during the game do not show, the waits for Enter echo as usual, and whichever way the
# game ends (Escape, the window's close, no display, SIGTERM, SIGHUP, Ctrl-\) or stops
# (Ctrl-Z, then bg, and fg with or without SIGCONT) the terminal's modes are left as they
# were found; a stop it cannot catch (SIGSTOP), or one that reaches a wrapper (dash -c,
# bash -c) and its shell before the game, leaves the terminal as found at the shell's prompt
# and echo off again after fg; as the terminal's own command, Ctrl-Z stops nothing and
# changes nothing (tests/e2e/terminal_job.py plays the shell).
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=hostile_terminal
source tests/e2e/lib.bash
command -v /usr/bin/python3 >/dev/null || fail "/usr/bin/python3 is missing (tools/install-deps --test)"
for wrapper in /bin/dash /bin/bash; do
  [ -x "$wrapper" ] || fail "$wrapper is missing: the wrapper cases run the game under it"
done

start_xvfb
build_close_window || fail "the close-window tool did not build: $(cat "$work/cc.log")"
CLOSE_WINDOW="$work/close-window" TMPDIR="$work" \
  guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/terminal_job.py "$bin" "$@" ||
  fail "the game left the terminal wrong (above)"
