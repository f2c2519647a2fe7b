#!/usr/bin/env bash
# The full-screen saver on a desktop as a user meets it (run under tests/support/with-xvfb): a
# broken sky's message box during the run can be answered and ends the run, one answered while the
# saver's window is made (full screen or preview) leaves the screen, the closing prompt shows only
# the sky behind it, the X server's own blanking does not blank the sky, and with several monitors
# each shows the whole sky and the test preview window is centred on the primary one. Under a
# window manager (openbox, xfwm4) the box of a broken sky and the closing prompt are seen above the
# sky and answered with Return, which no focusing by the test sends them, or with a click.
#
#   desktop_e2e_test.sh boxes|monitors|openbox|xfwm4 AEROLUME X_WINDOW_HELPER X_SCREENSAVER_STATE
#                       DATA_FOLDER
#
# "boxes" and the managers want a small screen (the sky changes take a few hundred frames);
# "monitors" a screen of 2560x800, which it splits into two monitors of 1280x800 with xrandr. A
# manager that is not installed skips its group (status 77). Screenshots of the boxes under the
# managers are kept in AEROLUME_SCREENSHOTS (default: the scratch folder, removed at the end).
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

# How each window manager is started: as a user's session would start it, without a session
# manager; xfwm4 without its compositor (the screenshots show the server's own picture). Its files
# go to the scratch folder.
declare -A manager_command=(
  [openbox]="openbox --sm-disable"
  [xfwm4]="xfwm4 --compositor=off --sm-client-disable"
)
# Each case: the box; how it is answered: Return, which goes to whichever window has the keyboard's
# focus (the test focuses nothing), or a click on button N of the M in the box's bottom row; and
# the page that the answer opens (-: none).
managed_cases=(
  "broken-sky-box Return -"
  "broken-sky-box click:0/1 -"
  "vote-prompt Return https://aerolume.example/vote"  # Yes, the default button
  "vote-prompt click:0/2 -"                           # No
)
# The dialogs' own background in the theme they are given here (GTK's Adwaita): a flat colour that
# fills most of a box, and no sky.
dialog_background='#f6f5f4'

manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q '# 0x[0-9a-f]'; }
start_manager() {  # name
  mkdir -p "$work/manager"
  # shellcheck disable=SC2086 # the command's words
  env HOME="$work/manager" XDG_CONFIG_HOME="$work/manager/config" XDG_CACHE_HOME="$work/manager/cache" \
    ${manager_command[$1]} >"$work/manager.log" 2>&1 &
  pids+=($!)
  wait_for manager_runs
}

# A window's place on the screen, WxH+X+Y; fails when it is not shown.
window_place() {  # id
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width/ {w=$NF} /Height/ {h=$NF} /Map State/ {v=$NF}
    END { if (v != "IsViewable") exit 1; print w "x" h "+" x "+" y }'
}
# The share (0..1) of a window's place that shows the dialogs' background in a screenshot of the
# screen (kept in $shot).
background_share() {  # id
  local place
  place=$(window_place "$1") && import -window root "$shot" 2>/dev/null || return 1
  convert "$shot" -crop "$place" +repage -fuzz 1% -fill black +opaque "$dialog_background" \
    -fill white -opaque "$dialog_background" -colorspace gray -format '%[fx:mean]' info:
}
box_shows() {  # id: most of its place shows its own background
  local share
  share=$(background_share "$1") && awk -v s="$share" 'BEGIN { exit !(s > 0.5) }'
}
# Clicks the middle of button `index` of `count`: a message box's buttons share its bottom row.
click_button() {  # id index count
  local w h x y
  IFS='x+' read -r w h x y <<<"$(window_place "$1")"
  xdotool mousemove $((x + w * (2 * $2 + 1) / (2 * $3))) $((y + h - 17)) click 1
}

# The broken sky's box, at a sky change: the sky without scene.xml comes first or second, and
# loses its scene.xml only once the run has started.
show_broken_sky_box() {
  install_broken_sky 5
  cp -r "$data/clear-midday/." "$work/install/data/broken"
  dialogs=1 start /s
  wait_for has_frames 1 || { fail "no frames"; return 1; }
  rm "$work/install/data/broken/scene.xml"
  wait_seconds=120 wait_for find_box || { fail "no box during the run"; return 1; }
}
find_vote_prompt() { box=$(xdotool search --onlyvisible --name '^Thank you for using Aerolume$' 2>/dev/null | head -1); [ -n "$box" ]; }
# The vote prompt of the 33rd run, ended by a key; the version question, which comes on two days
# of each month, was asked today already.
show_vote_prompt() {
  install_fresh 32 "<changeSkyDuring v=\"0\" /><Date Day=\"$(date +%-d)\" Month=\"$(date +%-m)\" />"
  dialogs=1 start /s
  wait_for has_frames 3 || { fail "no frames"; return 1; }
  xdotool key x
  wait_for find_vote_prompt || { fail "no vote prompt"; return 1; }
}
opened() { cat "$work/opened" 2>/dev/null; }

run_managed() {  # manager
  local manager=$1 entry kind answer page index count shots=${AEROLUME_SCREENSHOTS:-$work}
  command -v "$manager" >/dev/null || {
    echo "desktop e2e ($manager): skipped: $manager is not installed (Debian package $manager)"
    exit 77
  }
  start_manager "$manager" || { fail "$manager did not start: $(cat "$work/manager.log")"; return; }
  export GTK_THEME=Adwaita
  # An answer that opens a page: here, a line in a file.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\necho "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
  for entry in "${managed_cases[@]}"; do
    read -r kind answer page <<<"$entry"
    case="$manager: the $kind, answered with $answer"
    shot="$shots/desktop-e2e-$manager-$kind-${answer%%:*}.png"
    rm -f "$work/opened"
    "show_${kind//-/_}" || { check_ends; continue; }
    wait_for box_shows "$box" && pass || fail "the box is not seen: $(background_share "$box") of its place shows it"
    case $answer in
      Return) xdotool key Return ;;
      click:*)
        IFS=/ read -r index count <<<"${answer#click:}"
        click_button "$box" "$index" "$count"
        ;;
    esac
    check_ends
    check "pages opened" "${page#-}" "$(opened)"
  done
}

case $group in
  boxes) run_boxes ;;
  monitors) run_monitors ;;
  openbox | xfwm4) run_managed "$group" ;;
  *) echo "desktop e2e: unknown group $group"; exit 2 ;;
esac
echo "desktop e2e ($group): $passed passed, $failures failed"
[ $failures -eq 0 ]
