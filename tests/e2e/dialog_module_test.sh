#!/usr/bin/env bash
# The dialog module as the program meets it (run under tests/support/with-xvfb): the program links
# no library of the dialog toolkit; the saver modes with their boxes logged, a daemon's run, and
# every run without a display, never load the module, while a real box and the configuration window
# do; a program whose module is missing or of another build says why on one line, shows its boxes as
# lines on standard error, and ends configure mode with status 1.
#
#   dialog_module_test.sh AEROLUME UI_MODULE OTHER_BUILD_MODULE X_WINDOW_HELPER DATA_FOLDER
set -u
aerolume=$1 module=$2 other_build_module=$3 helper=$4 data=$5
[ -n "${DISPLAY:-}" ] || { echo "dialog module test: needs a display (run under tests/support/with-xvfb)"; exit 1; }
# shellcheck source=../support/saver_e2e_lib.sh
. "$(dirname "$0")/../support/saver_e2e_lib.sh"

toolkit='lib(wx_|gtk-3|gdk-3)'

case="the program links no library of the dialog toolkit, the module does"
linked=$(readelf -d "$aerolume" | grep NEEDED | grep -E "$toolkit")
check "toolkit libraries the program names" "" "$linked"
check "toolkit libraries it loads with them" "" "$(ldd "$aerolume" | grep -E "$toolkit")"
readelf -d "$module" | grep NEEDED | grep -q libwx_gtk3u_core && pass || fail "the module does not link the toolkit"

# What a run loads, from the dynamic loader's own account: every run below starts with a fresh trace.
trace=(LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld")
loaded_toolkit() { cat "$work"/ld.* 2>/dev/null | grep -oE "file=[^ ]*(aerolume-ui\.so|$toolkit)[^ ]*" | sort -u; }
options_box=$'/options.xml\tError opening file for reading'

case="the full-screen saver with its box logged loads no toolkit"
install_fresh 1
rm "$work/install/data/options.xml"
rm -f "$work"/ld.*
env "${trace[@]}" AEROLUME_MESSAGE_LOG="$work/log" XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" \
  AEROLUME_FRAME_LOG="$work/frames" "$aerolume" /s >"$work/stdout" 2>&1 &
saver=$!
pids+=("$saver")
wait_for has_frames 3 || fail "no frames"
xdotool key x
check_ends
[[ "$(cat "$work/log")" == *"$options_box" ]] && pass || fail "box not logged: $(cat "$work/log")"
check "toolkit loaded" "" "$(loaded_toolkit)"

case="a daemon's run, its box a line on standard error, loads no toolkit"
install_fresh 1
rm "$work/install/data/options.xml"
coproc WINDOW { "$helper" 0 0 320 200; }
read -r window <&"${WINDOW[0]}"
rm -f "$work"/ld.*
env "${trace[@]}" XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" AEROLUME_FRAME_LOG="$work/frames" \
  "$aerolume" --root --window-id "$window" >"$work/stdout" 2>&1 &
saver=$!
pids+=("$saver")
wait_for has_frames 3 || fail "no frames"
kill -TERM $saver
check_ends
grep -q 'options.xml' "$work/stdout" && pass || fail "the box is not on standard error: $(cat "$work/stdout")"
check "toolkit loaded" "" "$(loaded_toolkit)"
echo destroy >&"${WINDOW[1]}" && read -r _ <&"${WINDOW[0]}"
eval "exec ${WINDOW[1]}>&-"
wait "${WINDOW_PID:-}" 2>/dev/null

for args in /a /c; do
  case="without a display, $args loads no toolkit"
  install_fresh 1
  [ $args == /a ] && rm "$work/install/data/options.xml"
  rm -f "$work"/ld.*
  out=$(env "${trace[@]}" DISPLAY= WAYLAND_DISPLAY= XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" "$aerolume" $args 2>&1)
  status=$?
  check "toolkit loaded" "" "$(loaded_toolkit)"
  if [ $args == /a ]; then
    check "exit status" 0 $status
    [[ "$out" == *"$options_box" ]] && pass || fail "the box is not on standard error: $out"
  else
    check "exit status" 1 $status
    check "message" "aerolume: cannot open the configuration window: no display (is DISPLAY set?)" "$out"
  fi
done

case="a display that cannot be opened: boxes on standard error, no configuration window"
install_fresh 1
rm "$work/install/data/options.xml"
out=$(DISPLAY=:65000 XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" timeout 20 "$aerolume" /a 2>&1)
check "box: exit status" 0 $?
[[ "$out" == *"$options_box" ]] && pass || fail "the box is not on standard error: $out"
install_fresh 1
out=$(DISPLAY=:65000 XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" timeout 20 "$aerolume" /c 2>&1)
check "configure: exit status" 1 $?
check "configure: message" "aerolume: cannot open the configuration window: the dialog toolkit cannot open the display :65000" "$out"

case="a real box and the configuration window load the module"
install_fresh 1
rm "$work/install/data/options.xml"
rm -f "$work"/ld.*
env "${trace[@]}" XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" "$aerolume" /a & box_run=$!
find_box() { box=$(xdotool search --onlyvisible --name 'options.xml$' 2>/dev/null | head -1); [ -n "$box" ]; }
if wait_for find_box; then
  xdotool windowfocus --sync "$box" key Return
  wait $box_run
  check "exit status after the box" 0 $?
else
  fail "no dialog"
  kill $box_run
fi
loaded_toolkit | grep -q aerolume-ui.so && pass || fail "module not loaded for the box: $(loaded_toolkit)"
install_fresh 1
rm -f "$work"/ld.*
env "${trace[@]}" XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" "$aerolume" /c & window_run=$!
find_window() { xdotool search --name '^Aerolume Screen Saver$' >/dev/null 2>&1; }
wait_for find_window && pass || fail "no configuration window"
kill $window_run; wait $window_run 2>/dev/null
loaded_toolkit | grep -q aerolume-ui.so && pass || fail "module not loaded for the window"

# A copy of the program in a folder of its own: beside it nothing, or a module of another build.
mkdir -p "$work/bin"
cp "$aerolume" "$work/bin/aerolume"
while IFS=$'\t' read -r label reason; do
  case="a module that $label"
  rm -f "$work/bin/aerolume-ui.so"
  [ "$label" == "is of another build" ] && cp "$other_build_module" "$work/bin/aerolume-ui.so"
  install_fresh 1
  rm "$work/install/data/options.xml"
  out=$(XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" timeout 20 "$work/bin/aerolume" /a 2>&1)
  check "box: exit status" 0 $?
  check "box: lines" 2 "$(grep -c . <<<"$out")"
  [[ "$(head -1 <<<"$out")" == "aerolume: cannot show dialogs: "*"$reason"* ]] && pass || fail "box: first line: $out"
  [[ "$(tail -1 <<<"$out")" == *"$options_box" ]] && pass || fail "box: the box is not on standard error: $out"
  install_fresh 1
  out=$(XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" timeout 20 "$work/bin/aerolume" /c 2>&1)
  check "configure: exit status" 1 $?
  check "configure: lines" 1 "$(grep -c . <<<"$out")"
  [[ "$out" == "aerolume: cannot open the configuration window: "*"$reason"* ]] && pass || fail "configure: $out"
done <<EOF
is missing	no aerolume-ui.so beside $work/bin/aerolume or in $work/lib/
is of another build	$work/bin/aerolume-ui.so belongs to another build of Aerolume
EOF

echo "dialog module: $passed passed, $failures failed"
[ $failures -eq 0 ]
