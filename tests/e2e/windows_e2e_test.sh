#!/usr/bin/env bash
# Aerolume.scr end to end under Wine on a private Xvfb (run through tests/support/with-xvfb): the
# full-screen saver draws the sky and ends on a key, a click or a 60-pixel move with status 0 and
# one more run counted; the registry key's boxes; a missing sky's box answered with the keyboard;
# the /p preview inside another Wine process's window (read back: Wine shows no GL drawn into a
# child window); every shipped sky, the start log naming it as the sky drawn; and, as an
# unprivileged user with a Wine prefix of its own, a data folder it may not write, which gives the
# user's copy in %APPDATA%\Aerolume.
#
# Usage: windows_e2e_test.sh AEROLUME.SCR DATA-FOLDER PREVIEW-PARENT.EXE
# With AEROLUME_SCREENSHOTS naming a folder, the screenshot of each sky is kept there.
set -uo pipefail
scr=$1 data=$2 parent_exe=$3
work=$(mktemp -d)
chmod 755 "$work"  # the unprivileged case reads the program and data through it
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pids=()
end_wine_server=$(dirname "$0")/../win32/end-wine-server
cleanup() {
  local start=$SECONDS
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  "$end_wine_server" "$WINEPREFIX"
  [ -d "$work/nobody-prefix" ] && setpriv --reuid=nobody --regid=nogroup --clear-groups \
    "$end_wine_server" "$work/nobody-prefix"
  rm -rf "$work"
  echo "windows e2e: ending Wine took $((SECONDS - start)) s"
}
trap cleanup EXIT
# shellcheck source=../support/e2e_checks.sh
. "$(dirname "$0")/../support/e2e_checks.sh"
wait_seconds=60  # Wine's starts are slow on a busy machine
at_least() {  # what minimum actual
  if [ "${3:-0}" -ge "$2" ] 2>/dev/null; then pass; else fail "$1: expected $2 or more, got [$3]"; fi
}
key=$'HKLM\\Software\\Brightfold\\Aerolume'
user_key=$'HKCU\\Software\\Brightfold\\Aerolume'
machine_box=$'Error\tHKEY_LOCAL_MACHINE Registry not found! Please reinstall Aerolume Screen Saver'
both_box=$'Error\tRegistry not found! Please reinstall Aerolume Screen Saver'

set_key() {  # hive-key dir, or nothing to remove both keys
  wine reg delete "$key" /f >/dev/null 2>&1
  wine reg delete "$user_key" /f >/dev/null 2>&1
  [ $# -eq 0 ] || wine reg add "$1" /v Dir /d "$2" /f >/dev/null 2>&1
}

# A fresh installation at $install (default $work/install) with the machine key naming it. Sky
# changes are off, so the first sky shows at once instead of fading in from black.
install=$work/install
install_fresh() {  # runCount
  rm -rf "$install" "$work/log" "$work/frames" "$work/start"
  mkdir -p "$install"
  cp -r "$data" "$install/data"
  printf '<?xml version="1.0" ?>\n<OPTIONS>\n    <RunCount v="%s" />\n    <changeSkyDuring v="0" />\n</OPTIONS>\n' \
    "$1" >"$install/data/options.xml"
  : >"$work/frames"
  # Wine takes the value's bytes as UTF-8 only in a UTF-8 locale.
  LC_ALL=C.UTF-8 set_key "$key" "$(winpath "$install")"
}

start() {  # args... ; with dialogs=1 boxes are real message boxes instead of log lines
  local log=(AEROLUME_MESSAGE_LOG="$(winpath "$work/log")")
  [ "${dialogs:-0}" == 1 ] && log=(-u AEROLUME_MESSAGE_LOG)
  env "${log[@]}" AEROLUME_FRAME_LOG="$(winpath "$work/frames")" \
    AEROLUME_START_LOG="$(winpath "$work/start")" wine "$scr" "$@" >"$work/stdout" 2>&1 &
  saver=$!
  pids+=("$saver")
}
check_ends() {  # what ended it
  local status=running
  if wait_for gone; then wait "$saver"; status=$?; fi
  check "$1 ends the saver with status 0" 0 "$status"
}
# The sky the renderer built first, from the start log's line "... first scene built: <sky>".
first_sky() { sed -n 's/.* first scene built: //p' "$work/start" 2>/dev/null; }
# The mean brightness of a picture, 0 to 100.
brightness() { convert "$1" -colorspace Gray -format '%[fx:int(100*mean)]' info: 2>/dev/null; }
screen_brightness() { import -window root "$work/screen.png" && brightness "$work/screen.png"; }

# Each case's time, said when the next one begins: Wine's starts follow the machine's load.
case="Wine's start-up" case_start=$SECONDS
next_case() {
  echo "windows e2e: $case took $((SECONDS - case_start)) s"
  case=$1 case_start=$SECONDS
}

# A new prefix: Wine's own start-up, once (about 7 s), under this display.
wineboot --init >/dev/null 2>&1

next_case "full screen"
xdotool mousemove 200 200
install_fresh 5
start /s
if wait_for has_frames 10; then
  at_least "the sky's brightness on the screen" 5 "$(screen_brightness)"
  check "the run is counted" 6 "$(run_count)"
  check "no box" "" "$(cat "$work/log" 2>/dev/null)"
  check "the OpenGL line" "Ready for OpenGL 2.0" "$(tr -d '\r' <"$work/stdout" | grep -m1 OpenGL)"
  xdotool mousemove 230 200  # 30 pixels: not enough
  sleep 1
  gone && fail "a 30-pixel move ended the saver"
  xdotool key Escape
else
  fail "no frames"
fi
check_ends "a key"

next_case "an installation under a name outside the code page"
install="$work/Zoë Ångström/Aerolume"
install_fresh 1
start /s
if wait_for has_frames 5; then
  at_least "the sky's brightness on the screen" 5 "$(screen_brightness)"
  check "the run is counted" 2 "$(run_count)"
  check "no box" "" "$(cat "$work/log" 2>/dev/null)"
else
  fail "no frames"
fi
xdotool key Escape
check_ends "a key"
install=$work/install

next_case "click"
install_fresh 0
start /s
wait_for has_frames 5 || fail "no frames"
xdotool click 1
check_ends "a click"

next_case "mouse move"
xdotool mousemove 200 200
install_fresh 0
start /s
wait_for has_frames 5 || fail "no frames"
xdotool mousemove 260 200  # 60 pixels from where the pointer stood when the saver started
check_ends "a 60-pixel move"

next_case "every sky"
mapfile -t skies < <(sed -n 's/.*<Scene path="\([^"]*\)".*/\1/p' "$data/defaultScenario.xml")
for sky in "${skies[@]}"; do
  install_fresh 0
  sed -i 's/enabled="1"/enabled="0"/g; s/\(path="'"$sky"'"\) enabled="0"/\1 enabled="1"/' \
    "$work/install/data/defaultScenario.xml"
  start /s
  if wait_for has_frames 5; then
    at_least "$sky: the sky's brightness on the screen" 5 "$(screen_brightness)"
    check "$sky: no box" "" "$(cat "$work/log" 2>/dev/null)"
    check "$sky: the sky drawn is the one enabled" "$sky" "$(first_sky)"
    [ -z "${AEROLUME_SCREENSHOTS:-}" ] || cp "$work/screen.png" "$AEROLUME_SCREENSHOTS/$sky.png"
  else
    fail "$sky: no frames"
  fi
  xdotool key Escape
  check_ends "$sky: a key"
done

next_case "registry"
install_fresh 3
set_key "$user_key" "$(winpath "$work/install")"
start /a
wait_for gone
check "only the user's key: exactly one box" "$machine_box" "$(cat "$work/log" 2>/dev/null)"
rm -f "$work/log"
set_key
start /a
wait_for gone
check "no key: the two boxes, then the options file's (no data folder)" "$machine_box
$both_box
\\options.xml	Error opening file for reading" "$(cat "$work/log" 2>/dev/null)"

next_case "user key only, full screen"
install_fresh 0
set_key "$user_key" "$(winpath "$work/install")"
start /s
if wait_for has_frames 5; then pass; else fail "no frames"; fi
xdotool key Escape
check_ends "a key"

next_case "missing sky"
install_fresh 0
sed -i 's/enabled="1"/enabled="0"/g; s/\(path="dawn"\) enabled="0"/\1 enabled="1"/' \
  "$work/install/data/defaultScenario.xml"
rm "$work/install/data/dawn/scene.xml"
dialogs=1 start /s
find_box() { box=$(xdotool search --name 'scene\.xml$' 2>/dev/null | head -1); [ -n "$box" ]; }
# Pressed again while the box is there: on a busy machine a key can come before the box has the
# focus.
answer_box() {
  xdotool windowfocus "$box" 2>/dev/null
  xdotool key Return
  sleep 1
  ! find_box
}
if wait_for find_box; then
  wait_for answer_box || fail "the box could not be answered"
  check_ends "answering the box"
else
  fail "no box for the missing scene.xml"
fi

next_case "preview in another process's window"
install_fresh 0
wine "$parent_exe" 20 >"$work/parent" 2>/dev/null &
pids+=($!)
parent_ready() { [ -s "$work/parent" ]; }
if wait_for parent_ready; then
  read -r hwnd width height < <(tr -d '\r' <"$work/parent")
  AEROLUME_FRAME_DUMP=$(winpath "$work/preview.ppm") start /p "$hwnd"
  dumped() { [ -s "$work/preview.ppm" ]; }
  if wait_for dumped; then
    check "the preview fills the parent" "P6 $width $height" \
      "$(head -c 20 "$work/preview.ppm" | tr '\n' ' ' | cut -d' ' -f1-3)"
    at_least "the sky's brightness in the preview" 5 "$(brightness "$work/preview.ppm")"
  else
    fail "no frame dumped"
  fi
  check "the preview does not count a run" 0 "$(run_count)"
  wait_seconds=40 check_ends "the parent's end"
else
  fail "the parent window did not start"
fi

next_case "read-only data folder, unprivileged user"
install_fresh 4
chmod -R a-w "$work/install/data"
chmod -R a+rX "$work/install"
nobody_prefix=$work/nobody-prefix
mkdir -p "$nobody_prefix" && chown nobody:nogroup "$nobody_prefix"
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$nobody_prefix" \
    WINEPREFIX="$nobody_prefix" "$@"
}
as_nobody wineboot --init >/dev/null 2>&1
as_nobody wine reg add "$key" /v Dir /d "$(winpath "$work/install")" /f >/dev/null 2>&1
chmod 777 "$work"  # the logs
: >"$work/frames" && chmod 666 "$work/frames"
as_nobody env AEROLUME_MESSAGE_LOG="$(winpath "$work/log")" \
  AEROLUME_FRAME_LOG="$(winpath "$work/frames")" wine "$scr" /s >"$work/stdout" 2>&1 &
saver=$!
pids+=("$saver")
if wait_for has_frames 5; then
  xdotool key Escape
  check_ends "a key"
  copy=$(find "$nobody_prefix/drive_c/users" -path '*AppData/Roaming/Aerolume/options.xml' | head -1)
  check "the user's copy holds the run" 5 "$(run_count "${copy:-/nonexistent}")"
  check "the installation's file is kept" 4 "$(run_count)"
  check "no box" "" "$(cat "$work/log" 2>/dev/null)"
else
  fail "no frames"
fi

next_case ""
echo "windows e2e: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
