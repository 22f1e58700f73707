#!/usr/bin/env bash
# The real window on a virtual X server: it opens with the cyan screen, Escape ends the
# program with status 0, and so does closing the window.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${SAPPERFIELD:-build/sapperfield}
[[ -x "$bin" ]] || { echo "window_escape: $bin is not built" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "window_escape: $tool is missing (tools/install-deps --test)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n "$xvfb" ]] && wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_escape: $1" >&2
  for f in "$work"/out* "$work"/err*; do
    [[ -s "$f" ]] && { echo "--- $(basename "$f")" >&2; cat "$f" >&2; }
  done
  exit 1
}

# A display number nobody uses, chosen by the server itself.
timeout 300 Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

# Starts the program and waits for its window; sets app and wid.
start() {
  timeout 60 "$bin" <<< $'\n\n\n' >"$work/out$1" 2>"$work/err$1" &
  app=$!
  wid=$(timeout 15 xdotool search --sync --name '^Sapperfield$' | head -1) || true
  [[ -n "$wid" ]] || fail "run $1: no window titled Sapperfield"
}

# Waits up to 10 s for the program to end and checks that its status was 0.
expect_exit_0() {
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null && fail "run $1: still running 10 s after $2"
  local status=0
  wait "$app" || status=$?
  app=""
  [[ $status -eq 0 ]] || fail "run $1: exit status $status after $2, expected 0"
}

# The colour at the window's centre, as #RRGGBB; waits for the first picture.
centre_colour() {
  local X Y WIDTH HEIGHT SCREEN WINDOW colour=""
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$wid")"
  cx=$((X + WIDTH / 2))
  cy=$((Y + HEIGHT / 2))
  for _ in $(seq 50); do
    timeout 10 import -window root "$work/shot.png"
    colour=$(timeout 10 convert "$work/shot.png" -crop "1x1+$cx+$cy" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1)
    [[ "${colour^^}" == "#00AAAA" ]] && break
    sleep 0.1
  done
  echo "${colour^^}"
}

start 1
colour=$(centre_colour)
[[ "$colour" == "#00AAAA" ]] || fail "run 1: centre pixel is $colour, expected cyan #00AAAA"
eval "$(timeout 10 xdotool getwindowgeometry --shell "$wid")"
timeout 10 xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
timeout 10 xdotool key Escape
expect_exit_0 1 "Escape"
echo "window_escape: Escape ok (centre $colour, status 0)"

# Closing asks the client through WM_DELETE_WINDOW, as a window manager would; xdotool's
# windowclose destroys the window instead, which no program survives.
if ! timeout 120 c++ -x c++ - -o "$work/close-window" $(pkg-config --cflags --libs x11 2>/dev/null || echo -lX11) \
    2>"$work/cc.log" <<'CODE'
#include <X11/Xlib.h>
#include <cstdlib>
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  const Window w = std::strtoul(argv[1], nullptr, 0);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}
CODE
then
  echo "window_escape: SKIP closing the window (cannot build an X11 client: $(head -1 "$work/cc.log"))"
  exit 0
fi

start 2
timeout 10 "$work/close-window" "$wid" || fail "run 2: could not ask the window to close"
expect_exit_0 2 "closing the window"
echo "window_escape: closing the window ok (status 0)"
