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

work=$(mktemp -d)
saver=
cleanup() {
  [ -n "$saver" ] && kill "$saver" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAIL $case: $*"; }
check() {  # what expected actual
  [ "$2" == "$3" ] || fail "$1: expected [$2], got [$3]"
}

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
  for _ in $(seq 400); do
    [ "$(wc -l <"$work/frames")" -ge 5 ] && break
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.05
  done
  [ "$(wc -l <"$work/frames")" -ge 5 ] || fail "no frames: $(cat "$work/stdout")"
  xdotool key a
  for _ in $(seq 400); do kill -0 "$saver" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$saver" 2>/dev/null; then
    fail "still running after a key press"
    kill "$saver"
  fi
  wait "$saver" 2>/dev/null
  saver=
}
run_count() { sed -n 's/.*<RunCount v="\([0-9-]*\)".*/\1/p' "$1"; }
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

if [ $failures -ne 0 ]; then
  echo "user settings e2e: $failures failures"
  exit 1
fi
echo "user settings e2e: all checks passed"
