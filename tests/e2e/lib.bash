# Shared pieces of the end-to-end scripts: a private X server, the program in it, pictures
# of the screen and the pixel colours in them. Source it; set E2E_NAME first. How long a
# wait may take is in waits.bash.

bin=${SAPPERFIELD:-build/sapperfield}
[[ -x "$bin" ]] || { echo "$E2E_NAME: $bin is not built" >&2; exit 1; }
source tests/e2e/waits.bash
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$E2E_NAME: $tool is missing (tools/install-deps --test)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
wm=""
app=""
# Cleans up after the script; $1 is the script's exit status (a trap that runs something
# first passes it on). A script that ends badly without saying why, stopped by set -e or
# an unset variable, is reported as fail reports.
e2e_cleanup() {
  local status=${1:-$?}
  ((status == 0 || e2e_reported)) || e2e_report "ended with status $status${e2e_failed_at:+ after '$e2e_failed_at' failed}"
  [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n "$xvfb" ]] && wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap 'e2e_cleanup $?' EXIT
# Where the last failing command was, for a script that set -e ends.
e2e_reported=0
e2e_failed_at=""
set -E
trap 'e2e_failed_at="${BASH_SOURCE[0]}:$LINENO: $BASH_COMMAND"' ERR

# The colour numbers of the game's 16 colours.
declare -A e2e_colour_number=(
  ["#000000"]=0 ["#0000AA"]=1 ["#00AA00"]=2 ["#00AAAA"]=3 ["#AA0000"]=4 ["#AA00AA"]=5
  ["#AA5500"]=6 ["#AAAAAA"]=7 ["#555555"]=8 ["#5555FF"]=9 ["#55FF55"]=A ["#55FFFF"]=B
  ["#FF5555"]=C ["#FF55FF"]=D ["#FFFF55"]=E ["#FFFFFF"]=F)

# The last picture of the screen, as text, for a log read where this machine's files are
# gone: the game's screen (the whole picture when the window's place is not known) cut
# down to 80x30, each character the colour number 0-F of one pixel ("." for none of the
# 16), and how many pixels of each colour it holds.
e2e_picture() {
  local last="" f
  for f in "$work"/shot.png "$work"/full.png "$work"/cut.png; do
    [[ -s $f && ( -z $last || $f -nt $last ) ]] && last=$f
  done
  [[ -n $last ]] || { echo "(no picture of the screen was taken)"; return; }
  local size crop=() what
  what="$(basename "$last"), all of it"
  size=$(guard identify -format '%w %h' "$last" 2>/dev/null) || size=""
  local w=${size% *} h=${size#* } pw=$((640 * ${SCALE:-0})) ph=$((480 * ${SCALE:-0}))
  if [[ $last != */cut.png && -n $size && -n ${WX:-} && -n ${WY:-} ]] && ((pw > 0 &&
    WX >= 0 && WY >= 0 && WX + pw <= w && WY + ph <= h)); then
    crop=(-crop "${pw}x${ph}+$WX+$WY" +repage)
    what="$(basename "$last"), the game's screen at ($WX, $WY), scale $SCALE"
  fi
  echo "--- the last picture ($what), 80x30, colour numbers:"
  guard convert "$last" "${crop[@]}" -sample '80x30!' -depth 8 txt:- 2>/dev/null |
    grep -o '^[0-9]*,[0-9]*:.*#[0-9A-Fa-f]\{6\}' | while read -r at rgb; do
      rgb=${rgb##* }
      printf '%s' "${e2e_colour_number[${rgb^^}]:-.}"
      [[ ${at%%,*} == 79 ]] && echo
    done
  echo "--- its pixels by colour number:"
  guard convert "$last" "${crop[@]}" -depth 8 -format %c histogram:info:- 2>/dev/null |
    sort -rn | head -16 | while read -r count rest; do
      rgb=$(grep -o '#[0-9A-Fa-f]\{6\}' <<<"$rest" | head -1)
      printf '  %s %s %s\n' "${e2e_colour_number[${rgb^^}]:-.}" "$rgb" "${count%:}"
    done
}

# What a failure tells: the reason $1, the program's console and error output, and the
# last picture of the screen.
e2e_report() {
  e2e_reported=1
  {
    echo "$E2E_NAME: $1"
    for f in "$work"/out* "$work"/err*; do
      [[ -s "$f" ]] && { echo "--- $(basename "$f")"; cat "$f"; }
    done
    e2e_picture
  } >&2
}

fail() {
  e2e_report "$1"
  exit 1
}

# An X server on a display number nobody uses, chosen by the server itself; its screen is
# 1024x768 unless $1 gives another size. It does not reset when its last client leaves: a
# reset drops a client still connecting, such as Openbox starting while a probe for it ends.
start_xvfb() {
  # Emptied before the server starts: the job's own redirection may come only after the
  # wait below has read the last server's number.
  : >"$work/display"
  timeout "$E2E_RUN_SECONDS" Xvfb -displayfd 9 -screen 0 "${1:-1024x768}x24" -nolisten tcp \
    -noreset 9>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  wait_until test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
}

# Starts the program (run name $1) with stdin from file $2, or with stdin closed when $2 is
# "closed"; sets app (the timeout in front of it, there only for a script that dies without
# ending it). Its window is not waited for.
launch_app() {
  if [[ "$2" == closed ]]; then
    timeout "$E2E_RUN_SECONDS" "$bin" <&- >"$work/out$1" 2>"$work/err$1" &
  else
    timeout "$E2E_RUN_SECONDS" "$bin" <"$2" >"$work/out$1" 2>"$work/err$1" &
  fi
  app=$!
}

# Whether a window whose name matches $1 is there; its id in found_wid.
window_named() {
  found_wid=$(guard xdotool search --name "$1" 2>/dev/null | head -1) || true
  [[ -n "$found_wid" ]]
}

# Waits for a window whose name matches $1 and prints its id; nothing when none came.
wait_window() {
  local found_wid=""
  wait_until window_named "$1" || true
  echo "$found_wid"
}

# Waits for the window of run $1; sets wid and the window's place and scale (WX, WY, SCALE).
find_window() {
  wid=$(wait_window '^Sapperfield$')
  [[ -n "$wid" ]] || fail "run $1: no window titled Sapperfield within $E2E_WAIT_SECONDS s"
  # Only the numbers wanted from what xdotool prints as shell assignments.
  local X Y WIDTH
  eval "$(guard xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH)=-?[0-9]+$')"
  WX=$X
  WY=$Y
  SCALE=$((WIDTH / 640))
  ((SCALE >= 1)) || fail "run $1: window narrower than the screen it shows (${WIDTH}px)"
}

# Starts the program (run name $1), answering its waits for Enter, and waits for its window;
# sets app, wid and the window's place and scale (WX, WY, SCALE).
start_app() {
  printf '\n\n\n' >"$work/enter$1"
  launch_app "$1" "$work/enter$1"
  find_window "$1"
}

# Starts run $1 with a FIFO as stdin that this script holds open, so Enter reaches the
# program only when send_enter says so; sets feed to the writing end.
launch_app_fifo() {
  rm -f "$work/in$1"
  mkfifo "$work/in$1"
  exec {feed}<>"$work/in$1"
  launch_app "$1" "$work/in$1"
}

send_enter() { printf '\n' >&"$feed"; }

# Whether the timeout in front of the program has started it; its children in children.
app_started() {
  children=$(cat "/proc/$app/task/$app/children" 2>/dev/null) || true
  [[ -n "$children" ]]
}

# The program's own process id: the child of the timeout in front of it.
program_pid() {
  local children=""
  wait_until app_started || fail "the program's process is not found under $app"
  echo "${children%% *}"
}

# Processor time used so far by process $1, in clock ticks (user plus system).
cpu_ticks() {
  local f
  read -r -a f <"/proc/$1/stat" || fail "process $1 is gone"
  echo $((f[13] + f[14]))
}

# Waits until file $1 holds text $2.
wait_text() {
  wait_until grep -qF -- "$2" "$1" 2>/dev/null ||
    fail "\"$2\" did not appear in $(basename "$1") within $E2E_WAIT_SECONDS s"
}

# Takes a picture of the X screen.
shot() { guard import -window root "$work/shot.png"; }

# The colour of surface pixel (x, y) in the last picture, as #RRGGBB.
pixel() {
  local px=$((WX + $1 * SCALE)) py=$((WY + $2 * SCALE))
  guard convert "$work/shot.png" -crop "1x1+$px+$py" -depth 8 txt:- |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr a-f A-F
}

# How many surface pixels of colour $5 the last picture holds in (x1, y1)-(x2, y2).
count_colour() {
  local w=$((($3 - $1 + 1) * SCALE)) h=$((($4 - $2 + 1) * SCALE))
  local n
  n=$(guard convert "$work/shot.png" -crop "${w}x${h}+$((WX + $1 * SCALE))+$((WY + $2 * SCALE))" \
    -depth 8 txt:- | grep -ci -- "$5") || true
  echo $((${n:-0} / (SCALE * SCALE)))
}

# Whether surface pixel (x, y) of a new picture shows colour $3; the colour in colour.
pixel_is() {
  shot
  colour=$(pixel "$1" "$2")
  [[ "$colour" == "$3" ]]
}

# Waits until surface pixel (x, y) shows colour $3.
wait_pixel() {
  local colour=""
  wait_until pixel_is "$@" || fail "pixel ($1, $2) is $colour after $E2E_WAIT_SECONDS s, expected $3"
}

# Moves the pointer to surface pixel (x, y).
point() { guard xdotool mousemove $((WX + $1 * SCALE + SCALE / 2)) $((WY + $2 * SCALE + SCALE / 2)); }

# A quick click at surface pixel (x, y). The game queues every press and release, so clicks
# need no pause to be told apart; the short one paces them like a hand.
click_at() {
  point "$1" "$2"
  guard xdotool click 1
  sleep 0.03
}

# The Custom dialog of the window at its first place, 32 clicks on each size's plus, OK:
# a 40x40 field, waited for inside one of its cells.
make_40x40_field() {
  click_at 280 35  # Custom
  wait_pixel 300 146 "#0000AA"
  for _ in $(seq 32); do click_at 338 181; done  # height plus
  for _ in $(seq 32); do click_at 338 221; done  # width plus
  click_at 257 312                               # OK
  wait_pixel 634 300 "#AAAAAA"
}

app_gone() { ! kill -0 "$app" 2>/dev/null; }

# Waits for the program to end and checks its status ($1 run, $2 what ended it, $3 the
# status wanted).
expect_exit() {
  local want=$3
  wait_until app_gone || fail "run $1: still running $E2E_WAIT_SECONDS s after $2"
  local status=0
  wait "$app" || status=$?
  app=""
  [[ $status -eq $want ]] || fail "run $1: exit status $status after $2, expected $want"
}

expect_farewell() {
  grep -q "Thanks for using Sapperfield For DOS..." "$work/out$1" ||
    fail "run $1: no farewell on the console"
  grep -q "Press Enter...$" "$work/out$1" || fail "run $1: the farewell does not end in its prompt"
}

# Builds, once, the tool that asks the window whose id it is given to close through
# WM_DELETE_WINDOW, as a window manager would.
build_close_window() {
  if [[ ! -x "$work/close-window" ]]; then
    local x11
    read -ra x11 <<<"$(pkg-config --cflags --libs x11 2>/dev/null || echo -lX11)"
    guard c++ -x c++ - -o "$work/close-window" "${x11[@]}" \
      2>"$work/cc.log" <<'CODE' || return 1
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
  fi
}

# Asks window $1 to close, as a window manager would.
close_window() {
  build_close_window || return 1
  guard "$work/close-window" "$1"
}

# A window manager, for the scripts that run the game under one; desk names the desktop in
# their messages.

# The client window's place on the screen and its size: WX, WY, WW, WH. (Under a window
# manager's frame xdotool counts the frame's offset twice; xwininfo does not.)
geometry() {
  local info
  info=$(guard xwininfo -id "$wid")
  WX=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  WY=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  WW=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
  WH=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}

# Whether the window is framed and reads at the place and size it read last time (in before).
placed_still() {
  guard xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
  geometry
  local now="$WX,$WY,$WW,$WH"
  [[ "$now" == "$before" ]] && return 0
  before=$now
  return 1
}

# Waits until the window manager has framed and placed the window: its frame is announced
# and its place and size read the same twice in a row. A busy machine may take longer than
# any fixed pause.
wait_placed() {
  local before=""
  wait_until placed_still ||
    fail "${desk:+$desk: }the window manager did not frame and place the window within $E2E_WAIT_SECONDS s (last seen at $before)"
}

# Starts Openbox (sets wm) and waits until it frames a window. Announcing itself is not
# enough: on a system whose font cache is still empty, a window mapped in its first second
# or so is never managed, so a small probe window is mapped again until one gets its frame.
# Openbox gives its reasons on stdout, so both its outputs go to the err-openbox log that
# fail shows.
start_openbox() {
  local tool probe pw try
  for tool in openbox wmctrl xprop xwininfo xev; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps --test)"
  done
  local status=0 try=0 end=$((SECONDS + E2E_WAIT_SECONDS + 1)) framed
  timeout "$E2E_RUN_SECONDS" openbox --sm-disable >"$work/err-openbox${desk:+-$desk}" 2>&1 &
  wm=$!
  while ((SECONDS < end)); do
    try=$((try + 1))
    if ! kill -0 "$wm" 2>/dev/null; then
      wait "$wm" 2>/dev/null || status=$?
      wm=""
      local said
      said=$(cat "$work/xvfb.log" 2>/dev/null) || true
      fail "${desk:+$desk: }Openbox ended as it started (status $status)${said:+; the X server said:
$said}"
    fi
    guard wmctrl -m >/dev/null 2>&1 || { sleep 0.5; continue; }
    timeout "$E2E_RUN_SECONDS" xev -geometry 40x40+0+0 -name "probe$try" >/dev/null 2>&1 &
    probe=$!
    # A probe that is not framed within a few seconds was mapped too early: map another.
    framed=$((SECONDS + 3))
    while ((SECONDS < framed)); do
      pw=$(guard xdotool search --name "^probe$try\$" 2>/dev/null | head -1) || true
      if [[ -n "$pw" ]] && guard xprop -id "$pw" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        return 0
      fi
      sleep 0.1
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  done
  fail "${desk:+$desk: }Openbox did not start managing windows"
}

# Whether the window's _NET_WM_STATE does ($1 = yes) or does not hold full screen; it in state.
fullscreen_is() {
  state=$(guard xprop -id "$wid" _NET_WM_STATE) || return 1
  if [[ $1 == yes ]]; then [[ "$state" == *_NET_WM_STATE_FULLSCREEN* ]]
  else [[ "$state" != *_NET_WM_STATE_FULLSCREEN* ]]; fi
}

# Waits until the window's _NET_WM_STATE does ($1 = yes) or does not hold full screen.
wait_fullscreen() {
  local state=""
  wait_until fullscreen_is "$1" ||
    fail "${desk:+$desk: }_NET_WM_STATE is '$state' after $E2E_WAIT_SECONDS s, full screen expected: $1"
}

# Ends the window manager and the X server, for the next desktop of a script.
stop_x() {
  [[ -n "$wm" ]] && { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
  [[ -n "$xvfb" ]] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  wm="" xvfb=""
}
