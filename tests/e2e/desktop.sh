#!/usr/bin/env bash
# The game on a real desktop: under Openbox on a 1920x1080 and on a 3840x2160 virtual
# screen. On each, the window takes the largest whole scale that fits and shows every
# pixel of the 640x480 screen as an exact block of it, with the pointer showing over it;
# Alt+Enter goes to full screen with the picture centred on black and back; the window
# keeps working when focus goes to another window and back while a button is held; Right
# Shift moves a window larger than the screen with the pointer resting on the desktop past
# the window's edge, also after a jump of the pointer from one side to another, let go
# between the jumps or held all through them (the first place found after the pointer
# left the window followed), and a focus lost while it is held lets it go; Alt+Enter both
# ways and Escape in full screen leave the desktop's pointer where it was; the window
# manager's close gives the farewell and status 0. Set SDL_RENDER_DRIVER to check the
# renderer path instead of the window surface.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=desktop
source tests/e2e/lib.bash
for tool in compare identify /usr/bin/python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps --test)"
done

YELLOW="#FFFF55"
BLACK="#000000"
CYAN="#00AAAA"
BLUE="#0000AA"
GREY="#AAAAAA"
path="window surface"
[[ -n "${SDL_RENDER_DRIVER:-}" ]] && path="renderer $SDL_RENDER_DRIVER"

other=""
stop_desktop() {
  [[ -n "$other" ]] && { kill "$other" 2>/dev/null || true; wait "$other" 2>/dev/null || true; }
  other=""
  stop_x
}
# The script's status goes to the report of a failure, which the stop would overwrite.
end_desktop() {
  local status=$?
  stop_desktop
  e2e_cleanup "$status"
}
trap end_desktop EXIT

# Whether the picture cut out of the screen at ($1, $2) is the 640x480 screen at scale $3,
# every screen pixel an exact block, with the face's head yellow; the reason on stdout if not.
sharp_problem() {
  local x=$1 y=$2 w=$((640 * $3)) h=$((480 * $3))
  guard import -window root -crop "${w}x${h}+$x+$y" +repage "$work/cut.png"
  local size
  size=$(guard identify -format '%wx%h' "$work/cut.png")
  [[ "$size" == "${w}x${h}" ]] || { echo "the picture is cut to $size"; return; }
  guard convert "$work/cut.png" -sample 640x480! "$work/screen.png"
  guard convert "$work/screen.png" -sample "${w}x${h}!" "$work/blocks.png"
  local differ
  differ=$(guard compare -metric AE "$work/cut.png" "$work/blocks.png" null: 2>&1) || true
  [[ "$differ" == 0 ]] || { echo "$differ window pixels differ from their screen pixel's block"; return; }
  local head
  head=$(guard convert "$work/screen.png" -crop 1x1+333+64 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1)
  [[ "$head" == "$YELLOW" ]] || echo "the face's head is $head"
}

sharp() {
  problem=$(sharp_problem "$@")
  [[ -z "$problem" ]]
}

# Waits for a whole and sharp picture at ($1, $2), scale $3.
wait_sharp() {
  local problem=""
  wait_until sharp "$@" || fail "$desk: picture at ($1, $2), scale $3, after $E2E_WAIT_SECONDS s: $problem"
}

# Whether everything of the screen outside the picture at ($1, $2), $3 x $4, is black.
border_black() {
  local sw=$screen_w sh=$screen_h
  guard import -window root "$work/full.png"
  local strip max
  for strip in "${1}x${sh}+0+0" "$((sw - $1 - $3))x${sh}+$(($1 + $3))+0" "${3}x${2}+$1+0" \
    "${3}x$((sh - $2 - $4))+$1+$(($2 + $4))"; do
    [[ "$strip" == 0x* || "$strip" == *x0+* ]] && continue
    max=$(guard convert "$work/full.png" -crop "$strip" +repage -format '%[fx:maxima]' info:)
    [[ "$max" == 0 ]] || return 1
  done
}

cell_x() { echo $((249 + 17 * $1)); }
cell_y() { echo $((72 + 17 * $1)); }

# How many pixels of the pointer's image are not see-through, in opaque.
pointer_shows() {
  opaque=$(guard /usr/bin/python3 tests/e2e/x_cursor.py) || return 1
  ((opaque > 0))
}

# Whether the window is at scale $1 again; its geometry in WX, WY, WW, WH.
at_scale() {
  geometry
  ((WW == 640 * $1 && WH == 480 * $1))
}

active() { [[ "$(guard xdotool getactivewindow)" == "$1" ]]; }

# Waits until a 40x40 window whose right edge stood at 631 has moved right: no cyan past it.
moved_right() {
  shot
  colour=$(pixel 634 300)
  [[ "$colour" != "$CYAN" ]]
}
wait_moved_right() {
  local colour=""
  wait_until moved_right || fail "$desk: the window did not move right from the right edge at 631 in $E2E_WAIT_SECONDS s"
}

# Where the desktop's pointer is, as "X Y".
pointer_place() {
  guard xdotool getmouselocation --shell | awk -F= '$1 == "X" || $1 == "Y" { printf "%s ", $2 }'
}

# One desktop of size $1 x $2 on which the window gets scale $3 and full screen scale $4;
# the game ends by the window manager's close ($5 close) or Escape in full screen (escape).
desktop() {
  screen_w=$1 screen_h=$2
  local scale=$3 full=$4 end=$5
  desk="${1}x${2}"
  start_xvfb "$desk"
  start_openbox

  start_app "$desk"
  wait_placed
  SCALE=$scale
  wait_pixel 333 64 "$YELLOW"
  ((WW == 640 * scale && WH == 480 * scale)) || fail "$desk: window ${WW}x${WH}, expected scale $scale"
  ((WX >= 0 && WY >= 0 && WX + WW <= screen_w && WY + WH <= screen_h)) ||
    fail "$desk: window at ($WX, $WY) ${WW}x${WH} hangs off the screen"
  point 320 470
  wait_sharp "$WX" "$WY" "$scale"
  # The window surface brings no 3D stack in; the OpenGL renderer does.
  local maps
  maps=$(cat "/proc/$(program_pid)/maps")
  if [[ -z "${SDL_RENDER_DRIVER:-}" ]]; then
    grep -qE 'libGL|libLLVM|_dri\.so' <<<"$maps" && fail "$desk: the window surface path loaded a 3D stack"
  elif [[ "$SDL_RENDER_DRIVER" == opengl ]]; then
    grep -q 'libGL' <<<"$maps" || fail "$desk: SDL_RENDER_DRIVER=opengl loaded no OpenGL library"
  fi
  echo "desktop: $desk: window at scale $scale, every pixel an exact block ($path)"

  # The game's pointer is the desktop's own: over the window at rest it must be showing.
  local opaque=0
  wait_until pointer_shows ||
    fail "$desk: no pointer shows over the window while the game shows its pointer ($E2E_WAIT_SECONDS s)"
  echo "desktop: $desk: the pointer shows over the window"

  # Alt+Enter: full screen with the picture centred on black, then the window again; the
  # desktop's pointer stays where it was both ways (SDL would keep its place in the window,
  # which moves).
  local pointer
  pointer=$(pointer_place)
  guard xdotool key alt+Return
  wait_fullscreen yes
  local pw=$((640 * full)) ph=$((480 * full))
  local px=$(((screen_w - pw) / 2)) py=$(((screen_h - ph) / 2))
  wait_sharp "$px" "$py" "$full"
  border_black "$px" "$py" "$pw" "$ph" || fail "$desk: full screen: not black around the picture"
  [[ "$(pointer_place)" == "$pointer" ]] || fail "$desk: Alt+Enter moved the pointer from $pointer to $(pointer_place)"
  guard xdotool key alt+Return
  wait_fullscreen no
  wait_until at_scale "$scale" || fail "$desk: back from full screen at ${WW}x${WH} after $E2E_WAIT_SECONDS s"
  wait_sharp "$WX" "$WY" "$scale"
  [[ "$(pointer_place)" == "$pointer" ]] ||
    fail "$desk: Alt+Enter back to the window moved the pointer from $pointer to $(pointer_place)"
  echo "desktop: $desk: Alt+Enter to full screen (scale $full, centred on black) and back, the pointer left where it was"

  # Focus to another window and back while the left button is held on a cell: the press
  # ends with the focus, opening nothing, and the window takes presses again once it is back.
  # xev's window takes the focus (xclock's does not).
  timeout "$E2E_RUN_SECONDS" xev -geometry 100x100+0+0 >/dev/null 2>"$work/xev.log" &
  other=$!
  local other_wid
  other_wid=$(wait_window '^Event Tester$')
  [[ -n "$other_wid" ]] || fail "$desk: xev's window did not appear within $E2E_WAIT_SECONDS s"
  guard xdotool windowactivate "$wid"
  point $(($(cell_x 2) + 8)) $(($(cell_y 2) + 8))
  sleep 0.1
  guard xdotool mousedown 1
  wait_pixel 333 68 "$BLACK"  # the surprised face's mouth
  guard xdotool windowactivate "$other_wid"
  wait_pixel 333 68 "$YELLOW"
  guard xdotool mouseup 1
  guard xdotool windowactivate "$wid"
  wait_until active "$wid" || fail "$desk: the game's window is not active $E2E_WAIT_SECONDS s after windowactivate"
  # The cell pressed and let go again: the face shows the press and its end.
  point $(($(cell_x 2) + 8)) $(($(cell_y 2) + 8))
  sleep 0.1
  guard xdotool mousedown 1
  wait_pixel 333 68 "$BLACK"
  guard xdotool mouseup 1
  wait_pixel 333 68 "$YELLOW"
  echo "desktop: $desk: focus went to xev with a button held and came back"

  # A 40x40 field: the window's right edge at 961, off the screen. Right Shift with the
  # pointer on the desktop right of the window moves it left 10 pixels a pass until its
  # right edge is on the screen: 33 steps, to 631.
  make_40x40_field
  guard xdotool mousemove $((WX + WW + 20)) $((WY + 100 * scale))
  sleep 0.3
  guard xdotool keydown Shift_R
  wait_pixel 634 300 "$CYAN"
  sleep 0.5
  guard xdotool keyup Shift_R
  shot
  [[ "$(pixel 632 300)" == "$BLACK" && "$(pixel 631 300)" != "$CYAN" && "$(pixel 600 15)" == "$BLUE" ]] ||
    fail "$desk: after Right Shift the window's right edge is not at 631"
  echo "desktop: $desk: Right Shift with the pointer past the window's edge brought the window in"

  # The pointer jumps, in one warp that crosses nothing, past the window's left edge: Right
  # Shift follows it there and moves the window right again (Left -80 to 0, a frame's grey
  # at 634). Then below the window and above it: up until its bottom edge shows (cyan under
  # it), down until its title bar is at the top.
  guard xdotool mousemove $((WX - 20)) $((WY + 100 * scale))
  sleep 0.3
  guard xdotool keydown Shift_R
  wait_pixel 634 300 "$GREY"
  guard xdotool keyup Shift_R
  guard xdotool mousemove $((WX + 320 * scale)) $((WY + WH + 20))
  sleep 0.3
  guard xdotool keydown Shift_R
  wait_pixel 320 476 "$CYAN"
  guard xdotool keyup Shift_R
  guard xdotool mousemove $((WX + 320 * scale)) $((WY - 20))
  sleep 0.3
  guard xdotool keydown Shift_R
  wait_pixel 320 5 "$BLUE"
  guard xdotool keyup Shift_R
  echo "desktop: $desk: Right Shift followed the pointer's jumps past the left, bottom and top edges"

  # Right Shift held as the focus goes to xev, and let go there: the loss let it go for the
  # game, so with the focus back the pointer past the right edge moves nothing until the key
  # is held again. (Held, the window would slide until its right edge is at 631.)
  guard xdotool keydown Shift_R
  guard xdotool windowactivate "$other_wid"
  wait_until active "$other_wid" || fail "$desk: xev's window is not active $E2E_WAIT_SECONDS s after windowactivate"
  guard xdotool keyup Shift_R
  guard xdotool windowactivate "$wid"
  wait_until active "$wid" || fail "$desk: the game's window is not active $E2E_WAIT_SECONDS s after windowactivate"
  guard xdotool mousemove $((WX + WW + 20)) $((WY + 100 * scale))
  sleep 1
  shot
  [[ "$(pixel 634 300)" != "$CYAN" ]] || fail "$desk: Right Shift still counted held after the focus went"
  guard xdotool keydown Shift_R
  wait_pixel 634 300 "$CYAN"
  guard xdotool keyup Shift_R
  echo "desktop: $desk: Right Shift held as the focus went was let go with it"

  # The same jumps with Right Shift held all the while: the view follows the pointer to
  # each side it jumps to, from the right (the window's right edge at 631, cyan past it) to
  # the left, where the window moves right over the cyan, below and above.
  guard xdotool keydown Shift_R
  guard xdotool mousemove $((WX - 20)) $((WY + 100 * scale))
  wait_moved_right
  guard xdotool mousemove $((WX + 320 * scale)) $((WY + WH + 20))
  wait_pixel 320 476 "$CYAN"
  guard xdotool mousemove $((WX + 320 * scale)) $((WY - 20))
  wait_pixel 320 5 "$BLUE"
  echo "desktop: $desk: with Right Shift held the view followed the pointer's jumps left, down and up"

  # Still held, the pointer back in the window on its last column, where the view goes
  # left until the window's right edge is at 631 (so the game has seen it inside); then out past the right
  # edge and on past the left while the game gets no turn (stopped, as on a busy machine):
  # the leave tells the right, and the first place the game finds the pointer at after it,
  # the left, is where the view must go.
  guard xdotool mousemove --sync $((WX + WW - 1)) $((WY + 300 * scale))
  wait_pixel 634 300 "$CYAN"
  local game
  game=$(program_pid)
  kill -STOP "$game"
  guard xdotool mousemove --sync $((WX + WW + 20)) $((WY + 100 * scale))
  guard xdotool mousemove --sync $((WX - 20)) $((WY + 100 * scale))
  kill -CONT "$game"
  wait_moved_right
  guard xdotool keyup Shift_R
  echo "desktop: $desk: with Right Shift held the view went to the first place the pointer was found at after leaving"

  if [[ "$end" == close ]]; then
    guard wmctrl -c Sapperfield
    expect_exit "$desk" "wmctrl -c" 0
    expect_farewell "$desk"
    echo "desktop: $desk: the window manager's close gave the farewell and status 0"
  else
    # Escape in full screen: the window goes, and the pointer stays where it was.
    guard xdotool key alt+Return
    wait_fullscreen yes
    guard xdotool mousemove $((screen_w / 2 + 100)) $((screen_h / 2 + 50))
    pointer=$(pointer_place)
    guard xdotool key Escape
    expect_exit "$desk" "Escape in full screen" 0
    expect_farewell "$desk"
    [[ "$(pointer_place)" == "$pointer" ]] ||
      fail "$desk: quitting from full screen moved the pointer from $pointer to $(pointer_place)"
    echo "desktop: $desk: Escape in full screen gave the farewell and status 0, the pointer left where it was"
  fi
  stop_desktop
}

desktop 1920 1080 2 2 escape
desktop 3840 2160 4 4 close
