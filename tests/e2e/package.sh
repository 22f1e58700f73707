#!/usr/bin/env bash
# The Debian package made by CPack from build/: lintian's verdict, its control data, its files
# (the AppStream metadata validated, the manual page shown by man), unpacked into a scratch
# root, and, as root on Debian, installed for real, started once under a virtual X server
# (as /usr/games/sapperfield from a shell with Enter on stdin, and by its desktop entry's
# Exec line as a launcher would, with /dev/null) and removed again. Runs on one machine take
# turns at installing, running and removing it.
set -euo pipefail
cd "$(dirname "$0")/../.."
E2E_NAME=package
source tests/e2e/waits.bash
build=${SAPPER_BUILD_DIR:-build}
[[ -f "$build/CPackConfig.cmake" && -x "$build/sapperfield" ]] ||
  { echo "package: $build is not configured and built" >&2; exit 1; }
# file: CPack's dependency scan; rsvg-convert: convert's reader for the SVG icon.
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog readelf file convert rsvg-convert \
    lintian appstreamcli man Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "package: $tool is missing (tools/install-deps --test)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
app=""
installed=0
turn=""  # the open lock file while this run has its turn at the package system
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n "$xvfb" ]] && wait "$xvfb" 2>/dev/null || true
  if [[ $installed -eq 1 ]]; then
    quiet_apt_get remove sapperfield >"$work/remove.log" 2>&1 ||
      { echo "package: apt-get remove failed" >&2; cat "$work/remove.log" >&2; }
  fi
  end_turn
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "package: $1" >&2
  for f in "$work"/*.log "$work"/out* "$work"/err*; do
    [[ -s "$f" ]] && { echo "--- $(basename "$f")" >&2; tail -40 "$f" >&2; }
  done
  exit 1
}

# apt-get with the arguments that follow, without questions. dpkg's own lock is waited for
# as long as a turn at it may take (someone's apt-get beside this run), and the whole
# command as long again.
quiet_apt_get() {
  DEBIAN_FRONTEND=noninteractive guard_for $((2 * E2E_RUN_SECONDS)) \
    apt-get -y -o DPkg::Lock::Timeout="$E2E_RUN_SECONDS" "$@"
}

# The package installed system-wide is one for every run on this machine (two clones, or
# CI beside a developer), so a run takes its turn under this lock from its look at what
# is installed until it has removed the package again: none removes it under another, or
# takes another's install for one found on the machine. The lock goes with this process,
# however it ends; the empty file stays, as lock files do.
LOCK=/run/lock/sapperfield-package-test.lock
[[ -d /run/lock ]] || LOCK=/var/lock/sapperfield-package-test.lock
begin_turn() {
  exec {turn}>>"$LOCK" || fail "cannot open the lock $LOCK"
  if ! flock -n "$turn"; then
    echo "package: another run is installing the package here; waiting for its turn to end"
    flock -w "$E2E_RUN_SECONDS" "$turn" ||
      fail "another run held $LOCK for $E2E_RUN_SECONDS s"
  fi
}
end_turn() {
  [[ -n "$turn" ]] || return 0
  exec {turn}>&-
  turn=""
}

# --- Build the package.
guard_for "$E2E_RUN_SECONDS" cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed"
debs=("$work"/pkg/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

# --- Debian's own checks: no error and no warning (the notes of lower levels are shown).
guard_for "$E2E_RUN_SECONDS" lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian finds errors or warnings"
grep -v '^running with root privileges' "$work/lintian.log" | sed 's/^/package: lintian: /' || true

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
arch=$(dpkg --print-architecture)
[[ "$(basename "$deb")" == "sapperfield_${version}_${arch}.deb" ]] ||
  fail "file name $(basename "$deb"), expected sapperfield_${version}_${arch}.deb"
project_version=$(sed -n 's/^project(sapperfield VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ "$version" == "$project_version" ]] || fail "version $version, project has $project_version"
[[ "$(field Package)" == sapperfield ]] || fail "package name $(field Package)"
[[ "$(field Architecture)" == "$arch" ]] || fail "architecture $(field Architecture)"
[[ "$(field Section)" == games ]] || fail "section $(field Section)"
[[ "$(field Maintainer)" == "Sapperfield team <team@sapperfield.example.org>" ]] ||
  fail "maintainer $(field Maintainer)"
[[ -n "$(field Description | head -1)" ]] || fail "no description"
[[ "$(field Description)" == *";"* ]] && fail "description holds a CMake list separator"

# --- Depends: the packages that hold the libraries the binary needs, plus the script font.
depends=$(field Depends)
expected=(hershey-fonts-data)
while read -r soname; do
  path=$(ldd "$build/sapperfield" | awk -v s="$soname" '$1 == s { print $3 }')
  [[ -n "$path" ]] || fail "ldd does not resolve $soname"
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null ||
    dpkg -S "${path#/usr}" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || true)
  [[ -n "$owner" ]] || fail "no package holds $path ($soname)"
  expected+=("${owner%%:*}")
done < <(readelf -d "$build/sapperfield" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
expected_names=$(printf '%s\n' "${expected[@]}" | sort -u | paste -sd' ')
actual_names=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ *$//' |
  sed -E 's/^([a-z0-9][a-z0-9+.-]*)( \((>=|=|<=|>>|<<) [^)]+\))?$/\1/' | sort | paste -sd' ')
[[ "$actual_names" == "$expected_names" ]] ||
  fail "Depends: $depends
  names:    $actual_names
  expected: $expected_names"
[[ "$depends" == *"|"* ]] && fail "Depends has alternatives: $depends"
echo "package: Depends: $depends"

# --- Files: exactly these, and copies of the sources.
# The generated ones are compared with what the build made; the desktop entry is checked
# line by line below.
metainfo=usr/share/metainfo/org.example.sapperfield.metainfo.xml
declare -A source=(
  [./usr/games/sapperfield]=""
  [./usr/share/applications/sapperfield.desktop]=""
  [./usr/share/doc/sapperfield/copyright]=packaging/copyright
  [./usr/share/doc/sapperfield/changelog.gz]=$build/packaging/changelog.gz
  [./usr/share/man/man6/sapperfield.6.gz]=$build/packaging/sapperfield.6.gz
  [./$metainfo]=$build/packaging/org.example.sapperfield.metainfo.xml
  [./usr/share/icons/hicolor/scalable/apps/sapperfield.svg]=packaging/sapperfield.svg
)
for size in 48 64 128 256; do
  source[./usr/share/icons/hicolor/${size}x$size/apps/sapperfield.png]=$build/packaging/icons/${size}x$size/sapperfield.png
done
dpkg-deb -c "$deb" >"$work/contents"
files=$(awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sort | paste -sd' ')
wanted=$(printf '%s\n' "${!source[@]}" | sort | paste -sd' ')
[[ "$files" == "$wanted" ]] || fail "files in the package: $files
  expected: $wanted"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/games/sapperfield$' "$work/contents" ||
  fail "the binary is not an executable owned by root"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
for f in "${!source[@]}"; do
  [[ -z "${source[$f]}" ]] && continue
  cmp -s "$work/root/$f" "${source[$f]}" || fail "$f differs from ${source[$f]}"
done
desktop="$work/root/usr/share/applications/sapperfield.desktop"
for line in '[Desktop Entry]' Type=Application Name=Sapperfield Exec=/usr/games/sapperfield \
    Icon=sapperfield Terminal=false 'Categories=Game;LogicGame;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks '$line'"
done
diff <(grep -v '^Exec=' "$desktop") <(grep -v '^Exec=' packaging/sapperfield.desktop.in) >"$work/desktop-diff.log" ||
  fail "the desktop entry differs from packaging/sapperfield.desktop.in beyond Exec"
grep -q '^Comment=.' "$desktop" || fail "desktop entry has no Comment"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate rejects the entry"
fi
icon="$work/root/usr/share/icons/hicolor/scalable/apps/sapperfield.svg"
size=$(guard convert -background none "$icon" -format '%wx%h' info: 2>"$work/icon.log") ||
  fail "the icon does not render"
[[ "$size" == 64x64 ]] || fail "the icon renders at $size, expected 64x64"
for size in 48 64 128 256; do
  png="$work/root/usr/share/icons/hicolor/${size}x$size/apps/sapperfield.png"
  [[ "$(identify -format '%m %wx%h' "$png" 2>/dev/null)" == "PNG ${size}x$size" ]] ||
    fail "the ${size}x$size icon is $(identify -format '%m %wx%h' "$png" 2>&1)"
done

# The changelog as dpkg reads it: this version, a native package's.
zcat "$work/root/usr/share/doc/sapperfield/changelog.gz" >"$work/changelog"
[[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" == "$version" ]] ||
  fail "the changelog's newest version is $(dpkg-parsechangelog -l "$work/changelog" -S Version)"

# AppStream as software centres read it (the example.org addresses are not served).
guard appstreamcli validate --no-net "$work/root/$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli rejects the metainfo"
grep -qxF '<launchable type="desktop-id">sapperfield.desktop</launchable>' <(sed 's/^ *//' "$work/root/$metainfo") ||
  fail "the metainfo does not launch sapperfield.desktop"
echo "package: appstreamcli: $(tail -1 "$work/appstream.log")"

# The manual page as man shows it, without a warning, and with every item of the README's
# "How to play" (the page is made from the README; a lost item means the two went apart).
MANWIDTH=80 man -l --warnings -E UTF-8 "$work/root/usr/share/man/man6/sapperfield.6.gz" \
  >"$work/man.txt" 2>"$work/man-warnings.log" || fail "man cannot show the manual page"
[[ -s "$work/man-warnings.log" ]] && fail "man warns about the manual page"
for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES 'EXIT STATUS' 'SEE ALSO'; do
  grep -qx "$section" "$work/man.txt" || fail "the manual page has no $section"
done
grep -q 'sapperfield - mine-field puzzle game' "$work/man.txt" || fail "the manual page's NAME line"
grep -q SDL_RENDER_DRIVER "$work/man.txt" || fail "the manual page does not name SDL_RENDER_DRIVER"
grep -q /usr/share/hershey-fonts/scriptc.jhf "$work/man.txt" || fail "the manual page does not name the font"
items=0
while IFS= read -r lead; do
  tr -s ' \n' ' ' <"$work/man.txt" | grep -qF "$lead" || fail "the manual page lacks the README's '$lead'"
  items=$((items + 1))
done < <(sed -n '/^## How to play/,/^## /p' README.md | sed -n 's/^- \*\*\([^*]*\)\*\*.*/\1/p')
[[ $items -ge 5 ]] || fail "only $items items found in the README's How to play"
echo "package: man -l shows the manual page, with the README's $items items of How to play"
[[ "$(readelf -d "$work/root/usr/games/sapperfield")" =~ R(UN)?PATH ]] && fail "the installed binary carries a run path"
game=0
grep -q RunProgram app/main.cpp && game=1
if [[ $game -eq 1 ]]; then
  grep -aqF /usr/share/hershey-fonts/scriptc.jhf "$work/root/usr/games/sapperfield" ||
    fail "the installed binary does not look for the font in /usr/share/hershey-fonts"
fi
echo "package: $(basename "$deb"): control data and files ok"

# The X server for the runs below, started before this run may take its turn at the package
# system, so that it holds no copy of the lock.
# It never resets, which would drop the program connecting just as xdotool, the last
# client, leaves.
timeout "$E2E_RUN_SECONDS" Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset \
  9>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_until test -s "$work/display" || fail "Xvfb did not start within $E2E_WAIT_SECONDS s"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY

# --- Install for real where that is ours to do.
# Where the program and its desktop entry are once installed: the unpacked root, unless it is
# installed for real.
root="$work/root"
# SAPPER_PACKAGE_INSTALL=0 keeps the machine untouched even as root.
if [[ ${SAPPER_PACKAGE_INSTALL:-1} != 0 && $(id -u) -eq 0 && -f /etc/debian_version ]] &&
    command -v apt-get >/dev/null; then
  begin_turn
  # Found installed with the turn ours: installed by hand, not by another run; left alone.
  if [[ "$(dpkg-query -W -f='${Status}' sapperfield 2>/dev/null)" == "install ok installed" ]]; then
    end_turn
    echo "package: SKIP installing: sapperfield is already installed on this machine"
  else
    cp "$deb" "$work/install.deb" && chmod 644 "$work/install.deb" && chmod 755 "$work"
    installed=1
    quiet_apt_get install --no-install-recommends "$work/install.deb" >"$work/install.log" 2>&1 ||
      fail "apt-get install failed"
    [[ "$(dpkg-query -W -f='${Status} ${Version}' sapperfield)" == "install ok installed $version" ]] ||
      fail "sapperfield $version is not installed after apt-get install"
    [[ -x /usr/games/sapperfield && ! -e /usr/bin/sapperfield ]] ||
      fail "not installed as /usr/games/sapperfield alone"
    root=""
    echo "package: installed with apt-get"
  fi
else
  echo "package: SKIP installing for real (needs root on Debian); running the unpacked binary"
fi

# --- Start it once under a virtual X server, from a directory without a font file.
mkdir "$work/run"

# Whether the program's window is on show; its id in wid.
window_shown() {
  wid=$(guard xdotool search --onlyvisible --name '^Sapperfield$' 2>/dev/null | head -1) || true
  [[ -n "$wid" ]]
}

app_gone() { ! kill -0 "$app" 2>/dev/null; }

# Starts the program (a command line, split at spaces as a launcher would) with the given
# stdin, presses Escape in its window and expects it to end with status 0.
run() {
  local name=$1 input=$2 command=() wid="" status=0
  read -ra command <<<"$3"
  # The pointer where the window will open: the game wants to see it from the start.
  guard xdotool mousemove 512 384
  # Without a copy of the lock: the program cannot hold the turn beyond this run's.
  (
    cd "$work/run"
    [[ -z "$turn" ]] || exec {turn}>&-
    exec timeout "$E2E_RUN_SECONDS" "${command[@]}" <"$input" >"$work/out-$name" 2>"$work/err-$name"
  ) &
  app=$!
  wait_until window_shown || fail "$name: no window titled Sapperfield within $E2E_WAIT_SECONDS s"
  # Only the numbers wanted from what xdotool prints as shell assignments.
  local X Y WIDTH HEIGHT
  eval "$(guard xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=-?[0-9]+$')"
  guard xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.5
  guard xdotool key Escape
  wait_until app_gone || fail "$name: still running $E2E_WAIT_SECONDS s after Escape"
  wait "$app" || status=$?
  app=""
  [[ $status -eq 0 ]] || fail "$name: exit status $status after Escape, expected 0"
  if [[ $game -eq 1 ]]; then
    grep -qF "Thanks for using Sapperfield For DOS..." "$work/out-$name" || fail "$name: no farewell on stdout"
  fi
}

printf '\n\n\n' >"$work/enter"
run shell "$work/enter" "$root/usr/games/sapperfield"
echo "package: started as /usr/games/sapperfield from a shell: window, Escape, status 0$([[ $game -eq 1 ]] && echo ', farewell')"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/sapperfield.desktop")
[[ $exec_line == /* ]] || fail "the installed desktop entry's Exec is not a full path: $exec_line"
run launcher /dev/null "$root$exec_line"
grep -q $'\x1b' "$work/out-launcher" && fail "launcher: escape codes in the output"
echo "package: started by the desktop entry's Exec ($exec_line) as a launcher would: no wait, no escape codes, status 0"

if [[ $installed -eq 1 ]]; then
  quiet_apt_get remove sapperfield >"$work/remove.log" 2>&1 || fail "apt-get remove failed"
  installed=0
  [[ "$(dpkg-query -W -f='${Status}' sapperfield 2>/dev/null)" == "install ok installed" ]] &&
    fail "sapperfield is still installed after apt-get remove"
  [[ ! -e /usr/games/sapperfield ]] || fail "/usr/games/sapperfield is left after apt-get remove"
  end_turn
  echo "package: removed again"
fi
echo "package: ok"
