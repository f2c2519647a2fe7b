#!/usr/bin/env bash
# The real saver (run under tests/support/with-xvfb) on an installation that its user may not write,
# as a machine-wide install is: each full-screen start counts the run in the user's own copy of
# options.xml, the installed file stays as it was, and a broken copy is reported with its path.
#
#   user_settings_e2e_test.sh AEROLUME DATA_FOLDER
#
# As root the saver runs as "nobody", for whom the installation is read-only as it is for a user.
set -u
aerolume=$1 data=$2
[ -n "${DISPLAY:-}" ] || { echo "user settings e2e: needs a display (run under tests/support/with-xvfb)"; exit 1; }

# shellcheck source=../support/saver_e2e_lib.sh
. "$(dirname "$0")/../support/saver_e2e_lib.sh"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "user settings e2e: needs setpriv to run as nobody"; exit 1; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# The installation: the data, a key file naming it, options at RunCount 0; then made read-only.
mkdir -p "$work/install" "$work/keys/Brightfold" "$work/home"
cp -r "$data" "$work/install/data"
printf 'Dir=%s\n' "$work/install" >"$work/keys/Brightfold/Aerolume.conf"
printf '<?xml version="1.0" ?>\n<OPTIONS>\n    <RunCount v="0" />\n    <changeSkyDuring v="0" />\n</OPTIONS>\n' \
  >"$work/install/data/options.xml"
installed=$(cat "$work/install/data/options.xml")
chmod -R a-w "$work/install"
chmod 0755 "$work"
[ ${#as_user[@]} -gt 0 ] && chown 65534:65534 "$work/home"
user_copy=$work/home/aerolume/options.xml

# One full-screen run: starts, shows frames, ends on a key press.
run_saver() {
  rm -f "$work/frames" "$work/log"
  : >"$work/frames"
  : >"$work/log"
  chmod 0666 "$work/frames" "$work/log"
  env XDG_CONFIG_DIRS="$work/keys" XDG_CONFIG_HOME="$work/home" AEROLUME_MESSAGE_LOG="$work/log" \
    AEROLUME_MESSAGE_ANSWER=no AEROLUME_FRAME_LOG="$work/frames" \
    "${as_user[@]}" "$aerolume" /s >"$work/stdout" 2>&1 &
  saver=$!
  pids+=("$saver")
  wait_for has_frames 5 || fail "no frames: $(cat "$work/stdout")"
  xdotool key a
  if ! wait_for gone; then
    fail "still running after a key press"
    kill "$saver"
  fi
  wait "$saver" 2>/dev/null
}
load_errors() { grep -c 'Error opening file for reading' "$work/log"; }

case="first run"
run_saver
check "run count in the user's copy" 1 "$(run_count "$user_copy")"
check "installed options" "$installed" "$(cat "$work/install/data/options.xml")"
check "load errors" 0 "$(load_errors)"
check "user's folder mode" 700 "$(stat -c %a "$work/home/aerolume")"

case="second run"
run_saver
check "run count in the user's copy" 2 "$(run_count "$user_copy")"
check "installed options" "$installed" "$(cat "$work/install/data/options.xml")"

case="broken copy"
printf '<OPTIONS><RunCount v="5"' >"$user_copy"
run_saver
check "boxes name the user's copy" 2 "$(grep -cF "$user_copy	Error opening file for reading" "$work/log")"
check "other load errors" 2 "$(load_errors)"
check "run counted from the defaults" 1 "$(run_count "$user_copy")"
check "installed options" "$installed" "$(cat "$work/install/data/options.xml")"

echo "user settings e2e: $passed passed, $failures failed"
[ $failures -eq 0 ]
