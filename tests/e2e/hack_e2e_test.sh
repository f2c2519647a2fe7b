#!/usr/bin/env bash
# The installed program started the way the screen-saver daemons start it (run under
# tests/support/with-xvfb): by its link in the hacks folder, with nothing in its environment but
# DISPLAY, HOME, the XDG folders and XSCREENSAVER_WINDOW. Each form of the window's id, two at once,
# the three signals, the window's destruction and hiding, the root window, refused ids, and boxes
# turned into lines on standard error; every run leaves nothing behind.
#
#   hack_e2e_test.sh BUILD_DIR X_WINDOW_HELPER X_SCREENSAVER_STATE
#
# Waits poll for a condition with a generous limit; nothing is timed, but the time from each
# signal to the end is printed.
set -u
# A sanitizer build's settings survive the daemons' empty environments.
sanitizer_env=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [ -n "${!name:-}" ] && sanitizer_env+=("$name=${!name}")
done
build=$1 helper=$2 saver_state=$3
[ -n "${DISPLAY:-}" ] || { echo "hack e2e: needs a display (run under tests/support/with-xvfb)"; exit 1; }

# shellcheck source=../support/saver_e2e_lib.sh
. "$(dirname "$0")/../support/saver_e2e_lib.sh"
# shellcheck source=../support/hack_e2e_lib.sh
. "$(dirname "$0")/../support/hack_e2e_lib.sh"

install_prefix "$build" || { echo "hack e2e: cmake --install failed"; exit 1; }
home=$work/home
mkdir -p "$home"
data_sum=$(data_checksum)
xset s 600 600

# Starts the installed hack as a daemon does; env holds NAME=VALUE words (XSCREENSAVER_WINDOW).
start_hack() {  # name [NAME=VALUE...] -- args...
  local name=$1 vars=()
  shift
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  : >"$work/$name.frames"
  env -i "${sanitizer_env[@]}" DISPLAY="$DISPLAY" HOME="$home" XDG_CONFIG_DIRS="$prefix/etc/xdg" \
    AEROLUME_FRAME_LOG="$work/$name.frames" "${vars[@]}" "$hack" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" &
  hack_pid=$!
  pids+=("$hack_pid")
}
frames_of() { [ -f "$work/$1.frames" ] && wc -l <"$work/$1.frames" || echo 0; }
draws() { [ "$(frames_of "$1")" -ge "${2:-5}" ]; }

# A daemon's window: the helper's window, driven through two named pipes (several can be open at
# once, which coprocesses cannot). Sets window_id.
open_window() {  # name x y w h
  local name=$1 to from
  shift
  mkfifo "$work/$name.to" "$work/$name.from"
  "$helper" "$@" <"$work/$name.to" >"$work/$name.from" &
  pids+=("$!")
  exec {to}>"$work/$name.to" {from}<"$work/$name.from"
  printf -v "${name}_to" %s "$to"
  printf -v "${name}_from" %s "$from"
  read -r window_id <&"$from"
}
tell() {  # name command; prints the helper's answer
  local to="${1}_to" from="${1}_from" answer
  echo "$2" >&"${!to}" && read -r answer <&"${!from}"
  echo "$answer"
}
close_window() {  # name; the helper ends at the end of its input, and its window with it
  local to="${1}_to" from="${1}_from"
  eval "exec ${!to}>&- ${!from}<&-"
  rm -f "$work/$1.to" "$work/$1.from"
}

# Signals the run and checks it ends with status 0 and leaves no process of the program.
end_with() {  # signal pid name
  local signal=$1 pid=$2 name=$3 status=running started ended
  started=$(date +%s%N)
  kill -"$signal" "$pid"
  gone_pid() { ! kill -0 "$pid" 2>/dev/null; }
  if wait_for gone_pid; then
    wait "$pid"
    status=$?
    ended=$(date +%s%N)
    echo "  $name: SIG$signal to exit: $(((ended - started) / 1000000)) ms"
  else
    kill -KILL "$pid"
  fi
  check "$name: status after SIG$signal" 0 "$status"
}

case="--root with XSCREENSAVER_WINDOW in hexadecimal, as XScreenSaver starts it"
open_window DAEMON 100 100 320 200
start_hack hex XSCREENSAVER_WINDOW="$(printf '0x%X' "$window_id")" -- --root
wait_for draws hex || fail "no frames: $(cat "$work/hex.err")"
b=$(brightness 320x200+100+100)
not_black "$b" && pass || fail "the daemon's window is black ($b)"
check "no child process" "" "$(children_of "$hack_pid")"
check "keyboard and pointer free" ok "$(tell DAEMON grab)"
check "server's blanking untouched" "off 600" "$("$saver_state")"
check "the sky's window is a child of the daemon's" 1 "$(child_count "$window_id")"
# A hidden window is only a pause: the daemon restarts a saver that ends.
tell DAEMON unmap >/dev/null
sleep 1
kill -0 "$hack_pid" 2>/dev/null && pass || fail "ended when its window was hidden"
seen=$(frames_of hex)
tell DAEMON map >/dev/null
wait_for draws hex $((seen + 5)) || fail "no frames once shown again"
end_with TERM "$hack_pid" hex
check "no process left" "" "$(program_processes)"
check "standard error" "" "$(cat "$work/hex.err")"
close_window DAEMON

case="-root with XSCREENSAVER_WINDOW in decimal, as xsecurelock starts it; SIGINT"
open_window DAEMON 0 0 400 300
start_hack decimal XSCREENSAVER_WINDOW="$window_id" -- -root
wait_for draws decimal || fail "no frames: $(cat "$work/decimal.err")"
b=$(brightness 400x300+0+0)
not_black "$b" && pass || fail "the daemon's window is black ($b)"
end_with INT "$hack_pid" decimal
check "no process left" "" "$(program_processes)"
close_window DAEMON

case="--root --window-id, as the settings preview starts it, draws in the named window; SIGHUP"
open_window NAMED 20 20 200 150
named=$window_id
open_window DAEMON 600 400 200 150
start_hack preview XSCREENSAVER_WINDOW="$window_id" -- --root --window-id "$(printf '0x%x' "$named")"
wait_for draws preview || fail "no frames: $(cat "$work/preview.err")"
check "the named window holds the sky" 1 "$(child_count "$named")"
check "the variable's window does not" 0 "$(child_count "$window_id")"
b=$(brightness 200x150+20+20)
not_black "$b" && pass || fail "the named window is black ($b)"
end_with HUP "$hack_pid" preview
close_window DAEMON
close_window NAMED

case="two at once, one per monitor's window"
open_window LEFT 0 0 640 800
left=$window_id
open_window RIGHT 640 0 640 800
right=$window_id
start_hack left XSCREENSAVER_WINDOW="$(printf '0x%X' "$left")" -- --root
left_pid=$hack_pid
start_hack right XSCREENSAVER_WINDOW="$(printf '0x%X' "$right")" -- --root
right_pid=$hack_pid
wait_for draws left 20 || fail "left draws nothing: $(cat "$work/left.err")"
wait_for draws right 20 || fail "right draws nothing: $(cat "$work/right.err")"
for half in 640x800+0+0 640x800+640+0; do
  b=$(brightness "$half")
  not_black "$b" && pass || fail "$half is black ($b)"
done
end_with TERM "$left_pid" left
end_with TERM "$right_pid" right
check "no process left" "" "$(program_processes)"
close_window LEFT
close_window RIGHT

case="SIGTERM while it is still starting"
open_window DAEMON 100 100 320 200
start_hack starting XSCREENSAVER_WINDOW="$window_id" -- -root
sleep 0.2
end_with TERM "$hack_pid" starting
check "no process left" "" "$(program_processes)"
close_window DAEMON

case="the window destroyed ends the run with status 0"
open_window DAEMON 100 100 320 200
start_hack destroyed XSCREENSAVER_WINDOW="$window_id" -- -root
wait_for draws destroyed || fail "no frames"
tell DAEMON destroy >/dev/null
saver=$hack_pid
check_ends
check "no process left" "" "$(program_processes)"
close_window DAEMON

case="--root without the variable: a window of its own covering the screen, below every other"
open_window OTHER 200 200 300 200
start_hack root -- --root
wait_for draws root || fail "no frames: $(cat "$work/root.err")"
screen_size=$(xwininfo -root | awk '/Width/ {w=$NF} /Height/ {h=$NF} END {print w "x" h}')
above "$(printf '0x%x' "$window_id")" "$screen_size+0+0" && pass || fail "the sky is above another window"
b=$(brightness 150x150+800+500)
not_black "$b" && pass || fail "the screen beside the other window is black ($b)"
check "keyboard and pointer free" ok "$(tell OTHER grab)"
end_with TERM "$hack_pid" root
check "no window left" "" "$(stacking_place "$screen_size+0+0")"
close_window OTHER

case="no installation found: each box is one line on standard error, no dialog, the run goes on"
open_window DAEMON 100 100 320 200
start_hack nokey XSCREENSAVER_WINDOW="$window_id" XDG_CONFIG_DIRS="$work/nowhere" -- --root
wait_for grep -q 'options.xml: Error opening file for reading' "$work/nokey.err" || fail "no line for options.xml"
sleep 1
check "lines on standard error" "aerolume: Error: HKEY_LOCAL_MACHINE Registry not found! Please reinstall Aerolume Screen Saver
aerolume: Error: Registry not found! Please reinstall Aerolume Screen Saver
aerolume: /options.xml: Error opening file for reading" "$(head -3 "$work/nokey.err")"
check "dialogs" "" "$(xdotool search --name 'Error|options.xml' 2>/dev/null)"
kill -0 "$hack_pid" 2>/dev/null && pass || fail "ended by itself: $(cat "$work/nokey.err")"
end_with TERM "$hack_pid" nokey
close_window DAEMON

case="the user's own copy of the options is the one read, and left as it is"
mkdir -p "$home/.config/aerolume"
printf '<OPTIONS>\n    <RunCount v="4"\n' >"$home/.config/aerolume/options.xml"  # damaged
user_copy=$(stat -c '%i %Y %s' "$home/.config/aerolume/options.xml")
open_window DAEMON 100 100 320 200
start_hack usercopy XSCREENSAVER_WINDOW="$window_id" -- --root
wait_for draws usercopy || fail "no frames: $(cat "$work/usercopy.err")"
grep -qF "aerolume: $home/.config/aerolume/options.xml: " "$work/usercopy.err" && pass ||
  fail "no line names the user's copy: $(cat "$work/usercopy.err")"
end_with TERM "$hack_pid" usercopy
check "the user's copy" "$user_copy" "$(stat -c '%i %Y %s' "$home/.config/aerolume/options.xml")"
rm -r "$home/.config"
close_window DAEMON

# Refused starts: one line on standard error and status 1, at once (the limit only stops a hang).
gone=$("$helper" 0 0 10 10 </dev/null)  # a window that existed once
while IFS='|' read -r name variable arguments expected; do
  case="refused: $name"
  # shellcheck disable=SC2086
  env -i "${sanitizer_env[@]}" DISPLAY="$DISPLAY" HOME="$home" XDG_CONFIG_DIRS="$prefix/etc/xdg" ${variable:+"$variable"} \
    timeout 20 "$hack" $arguments >"$work/refused.out" 2>"$work/refused.err"
  check "status" 1 "$?"
  check "standard error" "$expected" "$(cat "$work/refused.err")"
done <<EOF
garbage in the variable|XSCREENSAVER_WINDOW=window|--root|aerolume: XSCREENSAVER_WINDOW="window" is not a window id
hex id with junk|XSCREENSAVER_WINDOW=0x12|--root --window-id 0x4zz|aerolume: "0x4zz" is not a window id
no id after --window-id||-root -window-id|aerolume: -window-id needs a window id
a window that is gone|XSCREENSAVER_WINDOW=$gone|-root|aerolume: window $(printf '0x%x' "$gone") does not exist
EOF
case="refused: no display"
env -i "${sanitizer_env[@]}" HOME="$home" XDG_CONFIG_DIRS="$prefix/etc/xdg" XSCREENSAVER_WINDOW=0x400001 \
  timeout 20 "$hack" --root >"$work/refused.out" 2>"$work/refused.err"
check "status" 1 "$?"
check "standard error" "aerolume: cannot open the X display" "$(cat "$work/refused.err")"

case="nothing left behind"
check "no process left" "" "$(program_processes)"
check "the user's folders" "" "$(cd "$home" && find . -mindepth 1)"
check "the installed data" "$data_sum" "$(data_checksum)"
xset s default

echo "hack e2e: $passed passed, $failures failed"
[ $failures -eq 0 ]
