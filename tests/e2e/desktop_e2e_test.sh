#!/usr/bin/env bash
# The full-screen saver on a desktop as a user meets it (run under tests/support/with-xvfb): a
# broken sky's message box during the run can be answered and ends the run, one answered while the
# saver's window is made (full screen or preview) leaves the screen, the closing prompt shows only
# the sky behind it, the X server's own blanking does not blank the sky, and with several monitors
# each shows the whole sky and the test preview window is centred on the primary one.
#
#   desktop_e2e_test.sh boxes|monitors AEROLUME X_WINDOW_HELPER X_SCREENSAVER_STATE DATA_FOLDER
#
# "boxes" wants a small screen (the sky changes take a few hundred frames); "monitors" a screen of
# 2560x800, which it splits into two monitors of 1280x800 with xrandr.
set -u
group=$1 aerolume=$2 helper=$3 saver_state=$4 data=$5
[ -n "${DISPLAY:-}" ] || { echo "desktop e2e: needs a display (run under tests/support/with-xvfb)"; exit 1; }
[ -f "$data/defaultScenario.xml" ] || { echo "desktop e2e: no skies in $data"; exit 1; }
# shellcheck source=../support/saver_e2e_lib.sh
. "$(dirname "$0")/../support/saver_e2e_lib.sh"

screen_size=$(xwininfo -root | awk '/Width/ {w=$NF} /Height/ {h=$NF} END {print w "x" h}')

# Two enabled skies, one of them without its scene.xml; each sky lasts 100 frames. Whichever is
# picked first, the broken one is picked again within two changes.
install_broken_sky() {  # runCount
  install_fresh "$1" '<changeFrequency v="0" />
    <changeSkyDuring v="1" />'
  mkdir -p "$work/install/data/broken"
  printf '<?xml version="1.0" ?>\n<SCENARIO>\n    <Scenes>\n        <Scene path="clear-midday" enabled="1" />\n        <Scene path="broken" enabled="1" />\n    </Scenes>\n</SCENARIO>\n' \
    >"$work/install/data/defaultScenario.xml"
}
broken_line=$'/broken/scene.xml\tError opening file for reading'
# Only a box on the screen can take the focus and the key that answers it.
find_box() { box=$(xdotool search --onlyvisible --name 'broken/scene.xml$' 2>/dev/null | head -1); [ -n "$box" ]; }
# An answered box's window is destroyed, or at least no longer shown.
box_gone() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
logged_boxes() { grep -c . "$work/log" 2>/dev/null || echo 0; }
last_box_is_the_broken_sky() { [ -s "$work/log" ] && [[ "$(tail -1 "$work/log")" == *"$broken_line" ]]; }

run_boxes() {
  case="a broken sky's box during the run (log) ends the run, with no prompt"
  install_broken_sky 32
  start /s
  wait_for has_frames 3 || fail "no frames"
  # A box at creation (when the broken sky comes first) does not end the run; the one at a change does.
  at_start=$(logged_boxes)
  wait_seconds=120 check_ends
  [ "$(logged_boxes)" -gt "$at_start" ] && pass || fail "no box during the run"
  last_box_is_the_broken_sky && pass || fail "last box: $(tail -1 "$work/log" 2>/dev/null)"
  has_frames 100 && pass || fail "ended before a sky change: $(frames) frames"
  grep -q "Thank you for using Aerolume" "$work/log" && fail "a vote prompt after the box" || pass
  check "run count" 33 "$(run_count)"

  case="a broken sky's real dialog is answered by a key press and ends the run"
  install_broken_sky 5
  dialogs=1 start /s
  during_run=0
  for _ in 1 2; do
    wait_seconds=120 wait_for find_box || break
    # Before the first frame it is the box at creation, which leaves the run going.
    if has_frames 1; then
      during_run=1
      above "$(printf '0x%x' "$box")" "$screen_size+0+0" && pass || fail "the box is not above the saver"
    fi
    # Answered only if the saver gave the keyboard up: the run ends below.
    xdotool windowfocus --sync "$box" key Return
    [ $during_run == 1 ] && break
    wait_for box_gone || { fail "the box at creation stays on the screen"; break; }
  done
  [ $during_run == 1 ] && pass || fail "no dialog during the run"
  check_ends

  # The box comes while the window is made, before the saver's own loop runs: once answered it
  # leaves the screen, though the toolkit's loop never runs again, and the run goes on.
  for mode in /s /p; do
    case="a box answered while the $mode window is made leaves the screen"
    install_broken_sky 5
    sed -i 's/path="clear-midday" enabled="1"/path="clear-midday" enabled="0"/' "$work/install/data/defaultScenario.xml"
    args=("$mode")
    if [ $mode == /p ]; then
      coproc PARENT { "$helper" 100 100 320 200; }
      read -r parent <&"${PARENT[0]}"
      args+=("$parent")
    fi
    dialogs=1 start "${args[@]}"
    if wait_for find_box; then
      xdotool windowfocus --sync "$box" key Return
      wait_for box_gone && pass || fail "the answered box is still on the screen"
      still_running_after_input && pass || fail "the run did not go on"
    else
      fail "no dialog"
    fi
    if [ $mode == /p ]; then
      # Hidden, the parent ends the preview.
      echo unmap >&"${PARENT[1]}" && read -r _ <&"${PARENT[0]}"
      eval "exec ${PARENT[1]}>&-"
      wait "${PARENT_PID:-}" 2>/dev/null
    else
      xdotool key x
    fi
    check_ends
  done

  case="the closing prompt: its dialog above the saver, the saver above another program's window"
  install_fresh 32
  coproc OTHER { "$helper" 10 10 300 200; }
  read -r other <&"${OTHER[0]}"
  dialogs=1 start /s
  wait_for has_frames 3 || fail "no frames"
  echo raise >&"${OTHER[1]}" && read -r _ <&"${OTHER[0]}"  # it comes up above the saver
  xdotool key x
  find_prompt() { prompt=$(xdotool search --name '^Thank you for using Aerolume$' 2>/dev/null | head -1); [ -n "$prompt" ]; }
  if wait_for find_prompt; then
    above "$(printf '0x%x' "$prompt")" "$screen_size+0+0" && pass || fail "the prompt is not above the saver"
    above "$screen_size+0+0" "$(printf '0x%x' "$other")" && pass || fail "another window between the sky and the prompt"
    xdotool windowfocus --sync "$prompt" key Escape
  else
    fail "no vote prompt"
  fi
  check_ends
  eval "exec ${OTHER[1]}>&-"
  wait "${OTHER_PID:-}" 2>/dev/null

  case="the X server's blanking does not blank the sky, and comes back after the run"
  install_fresh 1
  xset s 3 3
  xset s noblank  # on Xvfb, blanking shows as a black window of the server's
  start /s
  wait_for has_frames 3 || fail "no frames"
  xset s reset  # the server's idle time starts now
  sleep 6
  check "server's screen saver during the run" "disabled 0" "$("$saver_state")"
  b=$(brightness 200x200+100+100)
  not_black "$b" && pass || fail "screen is black ($b)"
  xdotool key x
  check_ends
  check "server's screen saver after the run" "off 3" "$("$saver_state")"
  xset s default
}

run_monitors() {
  case="two monitors: each shows the same sky"
  xrandr --setmonitor aerolume-left 1280/339x800/212+0+0 screen >/dev/null
  xrandr --setmonitor aerolume-right 1280/339x800/212+1280+0 none >/dev/null
  install_fresh 1
  start /s
  wait_for has_frames 5 || fail "no frames"
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 1280x800+0+0 +repage "$work/left.png"
  convert "$work/screen.png" -crop 1280x800+1280+0 +repage "$work/right.png"
  # The same picture, drawn at another place: the rasteriser may round a few colours one step apart.
  differing=$(compare -metric AE -fuzz 3% "$work/left.png" "$work/right.png" null: 2>&1)
  check "pixels differing between the halves" 0 "$differing"
  b=$(brightness 1280x800+1280+0)
  not_black "$b" && pass || fail "right monitor is black ($b)"
  xdotool key x
  check_ends

  case="two monitors: the test preview, a quarter of the primary one centred on it, drawn in, ended by hiding it"
  install_fresh 1
  start /testpreview
  find_test_window() { test_window=$(xdotool search --name '^Screensaver Preview Test$' 2>/dev/null | head -1); [ -n "$test_window" ]; }
  wait_for find_test_window || fail "no window titled Screensaver Preview Test"
  geometry=$(xwininfo -id "$test_window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF} END {print w "x" h "+" x "+" y}')
  check "geometry" "320x200+480+300" "$geometry"
  wait_for has_frames 5 || fail "no frames"
  b=$(brightness 320x200+480+300)
  not_black "$b" && pass || fail "test preview is black ($b)"
  xdotool windowunmap "$test_window"
  check_ends
  xrandr --delmonitor aerolume-left >/dev/null
  xrandr --delmonitor aerolume-right >/dev/null
}

case $group in
  boxes) run_boxes ;;
  monitors) run_monitors ;;
  *) echo "desktop e2e: unknown group $group"; exit 2 ;;
esac
echo "desktop e2e ($group): $passed passed, $failures failed"
[ $failures -eq 0 ]
