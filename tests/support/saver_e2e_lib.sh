# What the Linux saver's end-to-end scripts share: a scratch folder, the checks of e2e_checks.sh, a
# fresh installation for each case, starting the saver and looking at the screen.
# Sourced with these set: aerolume (the program), data (an installation's data folder).
# shellcheck shell=bash
# shellcheck disable=SC2154 # aerolume, data and case come from the caller

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  chmod -R u+w "$work" 2>/dev/null  # a test may have made parts of it read-only
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../support/e2e_checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/e2e_checks.sh"

# A fresh installation: the data copied, the machine-wide key file naming it, empty logs. Sky
# changes are off unless other option elements are given, so the first sky shows at once instead of
# fading in from black.
install_fresh() {  # runCount [option elements]
  rm -rf "$work/install" "$work/keys" "$work/log" "$work/frames"
  mkdir -p "$work/install" "$work/keys/Brightfold"
  cp -r "$data" "$work/install/data"
  printf 'Dir=%s\n' "$work/install" >"$work/keys/Brightfold/Aerolume.conf"
  printf '<?xml version="1.0" ?>\n<OPTIONS>\n    <RunCount v="%s" />\n    %s\n</OPTIONS>\n' "$1" \
    "${2:-<changeSkyDuring v=\"0\" />}" >"$work/install/data/options.xml"
  : >"$work/frames"
}

start() {  # args... ; with dialogs=1, message boxes are real dialogs instead of log lines
  local log=(AEROLUME_MESSAGE_LOG="$work/log")
  [ "${dialogs:-0}" == 1 ] && log=(-u AEROLUME_MESSAGE_LOG)
  env "${log[@]}" XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" AEROLUME_MESSAGE_ANSWER=no \
    AEROLUME_FRAME_LOG="$work/frames" "$aerolume" "$@" >"$work/stdout" 2>&1 &
  saver=$!
  pids+=("$saver")
}

# Waits for the saver to end and checks its exit status: 0, not still running.
check_ends() {
  local status=running
  if wait_for gone; then wait "$saver"; status=$?; else kill "$saver"; wait "$saver" 2>/dev/null; fi
  check "exit status" 0 "$status"
}

# Frames keep coming after the last input: the loop has drained it, and the saver still runs.
still_running_after_input() {
  local seen
  seen=$(frames)
  wait_for has_frames $((seen + 15)) && kill -0 "$saver" 2>/dev/null
}

# Mean brightness (0..1) of a rectangle of the screen.
brightness() {  # WxH+X+Y
  import -window root -crop "$1" +repage "$work/shot.png" 2>/dev/null &&
    convert "$work/shot.png" -colorspace gray -format '%[fx:mean]' info:
}
# The place of a top-level window in the stacking order, 1 for the topmost; empty when not found.
# A window is named by its id, or by its geometry WxH+X+Y (the first such window from the top).
stacking_place() {  # id-or-geometry
  xwininfo -root -children | awk -v w="$1" '
    /^ +0x/ { n++; if ($1 == w || $(NF-1) == w) { print n; exit } }'
}
above() {  # window-a window-b: a is above b
  local a b
  a=$(stacking_place "$1") b=$(stacking_place "$2")
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

# Black is what the failures show (nothing drawn, or the server's blanking window): 0. The darkest
# sky is not far above it (moonlit night's corners average 0.02 to 0.05, and the first sky is
# picked at random), so the line sits just above black.
not_black() { awk -v b="$1" 'BEGIN { exit !(b > 0.01) }'; }

