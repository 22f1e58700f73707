#!/usr/bin/env bash
# The web page in a headless Chromium: builds it with tools/web when needed, then plays it
# through Selenium (tests/e2e/web_play.py, web_touch.py, web_quit.py, web_keys.py, web_replay.py) and loads it the ways
# it can go (tests/e2e/web_load.py), all from the folder tools/web writes the page into.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=web
source tests/e2e/waits.bash

for tool in /usr/bin/chromium /usr/bin/chromedriver emcc; do
  command -v "$tool" >/dev/null || { echo "web: $tool is missing (tools/install-deps --test)" >&2; exit 1; }
done
tools/web >/dev/null
# The folder tools/web writes the page into, and nothing else.
build=${SAPPER_WEB_DIR:-build-web}/page

fail() { echo "web: $1" >&2; exit 1; }

# After any build the folder holds the page's files alone: a file and a folder left there
# go at a build that makes nothing again ($1 nothing) and at one that writes the page's
# own files again ($1 index.html, taken away first).
page_alone_after_build() {
  : >"$build/stray.txt"
  mkdir -p "$build/stray folder"
  : >"$build/stray folder/inside"
  [[ $1 == nothing ]] || rm "$build/$1"
  tools/web >/dev/null
  [[ ! -e "$build/stray.txt" && ! -e "$build/stray folder" ]] ||
    fail "a build that remade $1 left stray files in $build: $(ls "$build" | paste -sd' ')"
  [[ $1 == nothing || -s "$build/$1" ]] || fail "a build did not write $1 again"
}
# The check takes files away from the page for a moment: another lane reading it
# (web_engines.sh) waits on this lock meanwhile, and this waits for it.
exec {page_lock}>"${SAPPER_WEB_DIR:-build-web}/.page-use.lock"
flock -x "$page_lock"
page_alone_after_build nothing
page_alone_after_build index.html
flock -u "$page_lock"
echo "web: a build that remakes nothing and one that writes the page again leave the page's files alone in $build"

# tools/web --serve serves that folder: the page and its .wasm as they are there. A port
# that another program takes first ends the server at once: another is tried.
fetch() {
  /usr/bin/python3 -c 'import sys, urllib.request
sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1], timeout=10).read())' "$1" 2>/dev/null
}
served() { fetch "http://127.0.0.1:$port/" >"$served_dir/index.html"; }
served_dir=$(mktemp -d)
server=""
stop_server() {
  [[ -z $server ]] || { kill -- "-$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  server=""
}
trap 'stop_server; rm -rf "$served_dir"' EXIT
for _ in 1 2 3; do
  port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  set -m
  tools/web --serve "$port" >"$served_dir/server.log" 2>&1 &
  server=$!
  set +m
  server_up() { served || { kill -0 "$server" 2>/dev/null || return 0; false; }; }
  wait_until server_up || fail "tools/web --serve did not answer on port $port in $E2E_WAIT_SECONDS s"
  kill -0 "$server" 2>/dev/null && break
  wait "$server" 2>/dev/null || true
  server=""
done
[[ -n $server ]] || fail "tools/web --serve could not serve: $(cat "$served_dir/server.log")"
cmp -s "$served_dir/index.html" "$build/index.html" ||
  fail "tools/web --serve answers / with something else than $build/index.html: $(head -c 300 "$served_dir/index.html")"
fetch "http://127.0.0.1:$port/sapperfield.wasm" >"$served_dir/sapperfield.wasm" &&
  cmp -s "$served_dir/sapperfield.wasm" "$build/sapperfield.wasm" ||
  fail "tools/web --serve does not serve $build/sapperfield.wasm"
stop_server
echo "web: tools/web --serve serves $build"
# Debian's Selenium is for Debian's own Python, which may not be the first on the PATH.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_play.py "$build"
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_touch.py "$build"
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_quit.py "$build"
# The page from the keyboard and through a screen reader, to a win by keys alone.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_keys.py "$build"
# A replay recorded on the desktop, played by the page to the same screens.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_replay.py "$build"
# The layout on phones, tablets and zoomed desktops.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_layout.py "$build"
# Loading: the first visit's size, installing, offline, a new build's version and the
# failures the page explains.
guard_for "$E2E_RUN_SECONDS" /usr/bin/python3 tests/e2e/web_load.py "$build"
