#!/usr/bin/env bash
# The real program in a real X server (run under tests/support/with-xvfb), driven by xdotool: full
# screen, the input that ends it, the run count, the closing prompts through the unattended message
# log, and the preview inside another program's window. The test preview window is tested with two
# monitors (desktop_e2e_test.sh), where its place shows which one it is centred on.
#
#   saver_e2e_test.sh AEROLUME X_WINDOW_HELPER DATA_FOLDER
#
# DATA_FOLDER is an installation's data folder (the build tree's data/ with its skies); each case
# runs on a fresh copy of it. Waits poll for a condition with a generous limit; nothing is timed.
set -u
aerolume=$1 helper=$2 data=$3
[ -n "${DISPLAY:-}" ] || { echo "saver e2e: needs a display (run under tests/support/with-xvfb)"; exit 1; }
[ -f "$data/defaultScenario.xml" ] || { echo "saver e2e: no skies in $data"; exit 1; }

# shellcheck source=../support/saver_e2e_lib.sh
. "$(dirname "$0")/../support/saver_e2e_lib.sh"

vote_line=$'Thank you for using Aerolume\tSeems that you like Aerolume! \\nWould you be so kind to vote for it? This will help others to find it! '

case="full screen draws the sky; a key ends it"
install_fresh 5
xdotool mousemove 600 400
start /s
wait_for has_frames 5 || fail "no frames"
b=$(brightness 1280x800+0+0)
not_black "$b" && pass || fail "screen is black ($b)"
xdotool key x
check_ends
check "run count" 6 "$(run_count)"
check "no boxes" "" "$(cat "$work/log" 2>/dev/null)"

for input in "key alt+x" "click 1" "click 2" "click 3"; do
  case="full screen ends on $input"
  install_fresh 0
  start -S
  wait_for has_frames 3 || fail "no frames"
  # shellcheck disable=SC2086
  xdotool $input
  check_ends
  check "run count" 1 "$(run_count)"
done

case="mouse: 50 pixels on both axes do not end it, 51 on one does"
install_fresh 1
xdotool mousemove 600 400
start /s
wait_for has_frames 3 || fail "no frames"
xdotool mousemove 650 450
still_running_after_input || fail "ended by a 50-pixel move"
xdotool mousemove 550 350
still_running_after_input || fail "ended by a 50-pixel move back"
xdotool mousemove 600 451
check_ends
check "run count" 2 "$(run_count)"

case="the 33rd start asks for a vote"
install_fresh 32
start /s
wait_for has_frames 3 || fail "no frames"
xdotool key space
check_ends
check "run count" 33 "$(run_count)"
check "vote box" "$vote_line" "$(head -1 "$work/log" 2>/dev/null)"

case="a real prompt dialog comes above the saver and answering it ends the saver"
install_fresh 32
dialogs=1 start /s
wait_for has_frames 3 || fail "no frames"
xdotool key x
find_dialog() { dialog=$(xdotool search --name '^Thank you for using Aerolume$' 2>/dev/null | head -1); [ -n "$dialog" ]; }
if wait_for find_dialog; then
  # Top-level windows, topmost first: the dialog must come before the full-screen window.
  stacking=$(xwininfo -root -children | awk '/^ +0x/ { print NR, $1, $NF, $(NF-1) }')
  dialog_at=$(printf '%s\n' "$stacking" | awk -v id="$(printf '0x%x' "$dialog")" '$2 == id { print $1 }')
  saver_at=$(printf '%s\n' "$stacking" | awk '$4 == "1280x800+0+0" { print $1; exit }')
  [ -n "$dialog_at" ] && [ -n "$saver_at" ] && [ "$dialog_at" -lt "$saver_at" ] && pass ||
    fail "dialog not above the saver: $stacking"
  xdotool windowfocus --sync "$dialog" key Escape
else
  fail "no vote dialog"
fi
check_ends
check "run count" 33 "$(run_count)"

case="another window taking the focus ends it without prompts"
install_fresh 32
coproc OTHER { "$helper" 10 10 100 100; }
read -r _ <&"${OTHER[0]}"
start /s
wait_for has_frames 3 || fail "no frames"
echo focus >&"${OTHER[1]}" && read -r _ <&"${OTHER[0]}"
check_ends
check "run count" 33 "$(run_count)"
check "no boxes" "" "$(cat "$work/log" 2>/dev/null)"
eval "exec ${OTHER[1]}>&-"
wait "${OTHER_PID:-}" 2>/dev/null

case="preview draws inside its parent, ignores input, follows its size, ends with it"
install_fresh 7
coproc PARENT { "$helper" 100 100 320 200; }
read -r parent <&"${PARENT[0]}"
start /p "$parent"
wait_for has_frames 5 || fail "no frames"
b=$(brightness 320x200+100+100)
not_black "$b" && pass || fail "preview is black ($b)"
xdotool mousemove 150 150 click 1 key x mousemove 400 280
still_running_after_input || fail "ended by input"
child_size() { xwininfo -children -id "$parent" | awk '/^ +0x/ { print $(NF-1) }' | cut -d+ -f1; }
echo "resize 400 260" >&"${PARENT[1]}" && read -r _ <&"${PARENT[0]}"
child_is() { [ "$(child_size)" == "$1" ]; }
wait_for child_is 400x260 || fail "child is $(child_size) after the parent grew"
echo destroy >&"${PARENT[1]}" && read -r _ <&"${PARENT[0]}"
check_ends
check "previews are not counted" 7 "$(run_count)"
eval "exec ${PARENT[1]}>&-"
wait "${PARENT_PID:-}" 2>/dev/null

case="preview whose parent goes between two frames ends with status 0, every time"
# The loop hears of the loss only after its next frame has begun: stopping the saver while the
# parent goes makes that frame come in most rounds. Mesa then finds the window gone; the run must
# end there instead of drawing on (which corrupted the heap in about one such round in four).
install_fresh 7
for round in $(seq 10); do
  : >"$work/frames"
  coproc PARENT { "$helper" 100 100 152 112; }
  read -r parent <&"${PARENT[0]}"
  start /p "$parent"
  wait_for has_frames 3 || fail "round $round: no frames"
  kill -STOP "$saver"
  echo destroy >&"${PARENT[1]}" && read -r _ <&"${PARENT[0]}"
  sleep 0.02  # less than the 50 ms for which the parent's state is trusted without asking
  kill -CONT "$saver"
  check_ends
  grep -q "free()\|corrupted\|Aborted" "$work/stdout" && fail "round $round: $(cat "$work/stdout")"
  eval "exec ${PARENT[1]}>&-"
  wait "${PARENT_PID:-}" 2>/dev/null
done

case="preview waits for a hidden parent and ends when it is hidden again"
install_fresh 7
coproc PARENT { "$helper" --hidden 100 100 320 200; }
read -r parent <&"${PARENT[0]}"
start /p "$parent"
sleep 1  # give it time to (wrongly) draw; the checks below cannot fail by being early
check "no frames while hidden" 0 "$(frames)"
check "no child while hidden" 0 "$(xwininfo -children -id "$parent" | awk '/children?[:.]/ { print $1 }')"
echo map >&"${PARENT[1]}" && read -r _ <&"${PARENT[0]}"
wait_for has_frames 3 || fail "no frames once shown"
echo unmap >&"${PARENT[1]}" && read -r _ <&"${PARENT[0]}"
check_ends
eval "exec ${PARENT[1]}>&-"
wait "${PARENT_PID:-}" 2>/dev/null

for id in 0 123456789; do
  case="preview of no window ($id) ends at once"
  install_fresh 7
  start /p "$id"
  check_ends
  check "no frames" 0 "$(frames)"
done

echo "saver e2e: $passed passed, $failures failed"
[ $failures -eq 0 ]
