#!/usr/bin/env bash
# The installed program under the real screen-saver daemons (run under tests/support/with-xvfb), set
# up as the README's install section says, as an unprivileged user (XScreenSaver refuses to run
# hacks as root): the daemon starts it (one per monitor), the sky shows on the screen, the daemon
# stops it, and nothing of it is left behind: no process, no file in the user's home or in the
# temporary folders, no change to the installed data.
#
#   daemon_e2e_test.sh xscreensaver|xsecurelock BUILD_DIR
#
# Prints the time from the daemon's activation to the first frame (the frame log appearing, seen
# by polling it every 10 ms) and from the daemon's stop to the program's end; asserts neither.
set -u
# A sanitizer build's settings survive the daemons' empty environments.
sanitizer_env=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [ -n "${!name:-}" ] && sanitizer_env+=("$name=${!name}")
done
daemon=$1 build=$2
readme=$(cd "$(dirname "$0")/../.." && pwd)/README.md
[ -n "${DISPLAY:-}" ] || { echo "daemon e2e: needs a display (run under tests/support/with-xvfb)"; exit 1; }

# shellcheck source=../support/saver_e2e_lib.sh
. "$(dirname "$0")/../support/saver_e2e_lib.sh"
# shellcheck source=../support/hack_e2e_lib.sh
. "$(dirname "$0")/../support/hack_e2e_lib.sh"

user=65534  # nobody
install_prefix "$build" || { echo "daemon e2e: cmake --install failed"; exit 1; }
# The user reads the installation (mktemp made the folders private to root).
chmod -R a+rX "$work"
home=$work/home out=$work/out
mkdir -p "$home" "$out"
chown "$user:$user" "$home" "$out"
# Local connections from another user: allowed explicitly, whatever the server's default.
xhost "+si:localuser:$(id -nu "$user")" >/dev/null
frames_file=$out/frames
data_sum=$(data_checksum)

# Runs a command as the user, with an environment of the user's own: HOME, DISPLAY, the machine's
# key file folder, a PATH without the build, and the frame log for measuring.
user_env=(setpriv --reuid="$user" --regid="$user" --clear-groups
  env -i "${sanitizer_env[@]}" HOME="$home" DISPLAY="$DISPLAY" PATH="$prefix/libexec/xscreensaver:/usr/bin:/bin"
  XDG_CONFIG_DIRS="$prefix/etc/xdg" AEROLUME_FRAME_LOG="$frames_file")
as_user() { "${user_env[@]}" "$@"; }

# What the user owns in the temporary folders (top level) and everything in the user's home.
user_files() {
  find /tmp /var/tmp /dev/shm -mindepth 1 -maxdepth 1 -user "$user" ! -path "$work" 2>/dev/null | sort
  (cd "$home" && find . -mindepth 1 | sort)
}
has_frames_in() { [ "$(wc -l <"$frames_file" 2>/dev/null || echo 0)" -ge "$1" ]; }
wait_first_frame() {  # start-ns; prints milliseconds from then until the frame log has a line
  for _ in $(seq 3000); do
    [ -s "$frames_file" ] && { echo $((($(date +%s%N) - $1) / 1000000)); return 0; }
    sleep 0.01
  done
  return 1
}
first_frame_on_own_clock() { awk 'NR == 1 { print $2 }' "$frames_file"; }
no_program_process() { [ -z "$(program_processes)" ]; }
gone_after() {  # start-ns; prints milliseconds from then until no process of the program is left
  wait_for no_program_process && echo $((($(date +%s%N) - $1) / 1000000))
}

# The running programs: the installed one (not a system-wide package's), as many as expected, as
# the user, with no child of their own; sets running_windows to their XSCREENSAVER_WINDOW values.
check_the_running_programs() {  # count
  local running pid child children
  running=$(program_processes)
  check "processes of the installed program" "$1" "$(grep -c . <<<"$running")"
  running_windows=()
  # shellcheck disable=SC2013 # process ids, one word each
  for pid in $(cut -d' ' -f1 <<<"$running"); do
    check "its user" "$user" "$(awk '/^Uid:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)"
    # xsecurelock starts each saver with a child of its own that holds the saver's process group.
    children=
    for child in $(children_of "$pid"); do
      [ "$(readlink "/proc/$child/exe")" == /usr/libexec/xsecurelock/pgrp_placeholder ] || children+="$child "
    done
    check "its children" "" "$children"
    running_windows+=("$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')")
  done
}
# Each program fades its sky in on its own clock, and the frame log does not say which program
# drew, so each area is looked at until its sky shows.
area_shows_sky() { not_black "$(brightness "$1")"; }
sky_on_screen() {  # areas WxH+X+Y...
  local area
  for area in "$@"; do
    wait_for area_shows_sky "$area" && pass || fail "$area is black ($(brightness "$area"))"
  done
}

# One activation of XScreenSaver: one program per monitor, the sky on each, all gone after the
# deactivation, nothing of theirs left.
xscreensaver_round() {  # monitor areas WxH+X+Y...
  local count=$# before started ms window
  rm -f "$frames_file"  # made again by the program, as the user
  before=$(user_files)
  started=$(date +%s%N)
  as_user xscreensaver-command -activate >/dev/null
  if ms=$(wait_first_frame "$started"); then
    echo "  $count monitor(s): activation to first frame: $ms ms (first frame presented $(first_frame_on_own_clock) ms after the program's start, on its own clock)"
    all_started() { [ "$(program_processes | grep -c .)" -ge "$count" ]; }
    wait_for all_started
    check_the_running_programs "$count"
    for window in "${running_windows[@]}"; do
      [[ $window =~ ^0x[0-9A-F]+$ ]] && pass || fail "a window is [$window], not a 0x id"
    done
    check "a window each" "$count" "$(printf '%s\n' "${running_windows[@]}" | sort -u | grep -c .)"
    wait_for has_frames_in $((3 * count)) || fail "fewer than 3 frames each"
    sky_on_screen "$@"
  else
    fail "no frame: $(cat "$out/daemon.log")"
  fi

  started=$(date +%s%N)
  as_user xscreensaver-command -deactivate >/dev/null
  if ms=$(gone_after "$started"); then
    echo "  $count monitor(s): deactivation to the end of every program: $ms ms"
    pass
  else
    fail "still running after the deactivation: $(program_processes)"
  fi
  check "files of the user: before and after" "$before" "$(user_files)"
  check "the installed data" "$data_sum" "$(data_checksum)"
}

run_xscreensaver() {
  case="XScreenSaver runs it from ~/.xscreensaver, shows the sky, and stops it"
  # The README's line, as the user adds it. The daemon puts its own hacks folder first in PATH and
  # finds the installed link in the prefix's one after it, where the package's /usr one would be.
  # shellcheck disable=SC1003 # the line ends in a backslash, as in the README
  local line='  aerolume --root                                                \n\'
  grep -qxF "    $line" "$readme" && pass || fail "the README does not give the line [$line]"
  # shellcheck disable=SC1003 # the programs: line ends in a backslash
  printf '%s\n' 'timeout: 1:00:00' 'lock: False' 'fade: False' 'unfade: False' 'splash: False' \
    'dpmsEnabled: False' 'mode: one' 'selected: 0' 'programs: \' "$line" '' >"$home/.xscreensaver"
  chown "$user:$user" "$home/.xscreensaver"
  # Started directly, not through a function, so that $! is the daemon itself.
  "${user_env[@]}" xscreensaver >"$out/daemon.log" 2>&1 &
  local daemon_pid=$!
  pids+=("$daemon_pid")
  ready() { as_user xscreensaver-command -time >/dev/null 2>&1; }
  wait_for ready || fail "the daemon does not answer: $(cat "$out/daemon.log")"

  xscreensaver_round 1280x800+0+0

  case="XScreenSaver on two monitors runs one each"
  xrandr --setmonitor aerolume-left 640/169x800/212+0+0 screen >/dev/null
  xrandr --setmonitor aerolume-right 640/169x800/212+640+0 none >/dev/null
  xscreensaver_round 640x800+0+0 640x800+640+0
  xrandr --delmonitor aerolume-left >/dev/null
  xrandr --delmonitor aerolume-right >/dev/null

  case="XScreenSaver: the program's own lines in the daemon's log"
  check "lines" "" "$(grep '^aerolume: ' "$out/daemon.log")"
  as_user xscreensaver-command -exit >/dev/null
  daemon_gone() { ! kill -0 "$daemon_pid" 2>/dev/null; }
  wait_for daemon_gone || kill "$daemon_pid"
}

run_xsecurelock() {
  case="xsecurelock runs it by its absolute path, shows the sky, and stops it"
  local readme_line='    XSECURELOCK_SAVER=/usr/libexec/xscreensaver/aerolume xsecurelock'
  grep -qxF "$readme_line" "$readme" && pass || fail "the README does not give the line [$readme_line]"
  local before started ms locker
  before=$(user_files)
  started=$(date +%s%N)
  # The README's line with the scratch prefix in place of /usr; started directly, so that $! is
  # the locker itself.
  "${user_env[@]}" XSECURELOCK_SAVER="$prefix/libexec/xscreensaver/aerolume" xsecurelock >"$out/daemon.log" 2>&1 &
  locker=$!
  pids+=("$locker")
  if ms=$(wait_first_frame "$started"); then
    echo "  locker start to first frame: $ms ms (first frame presented $(first_frame_on_own_clock) ms after the program's start, on its own clock)"
    check_the_running_programs 1
    [[ ${running_windows[0]:-} =~ ^[1-9][0-9]*$ ]] && pass || fail "its window is [${running_windows[0]:-}], not a decimal id"
    wait_for has_frames_in 3 || fail "fewer than 3 frames"
    sky_on_screen 1280x800+0+0
  else
    fail "no frame: $(cat "$out/daemon.log")"
  fi
  # Stopping the locker: it sends SIGTERM to the saver's process group.
  check "the locker runs" xsecurelock "$(cat "/proc/$locker/comm" 2>/dev/null)"
  started=$(date +%s%N)
  kill -TERM "$locker"
  if ms=$(gone_after "$started"); then
    echo "  locker's SIGTERM to the program's end: $ms ms"
    pass
  else
    fail "still running after the locker ended: $(program_processes)"
  fi
  check "files of the user: before and after" "$before" "$(user_files)"
  check "the installed data" "$data_sum" "$(data_checksum)"
}

case $daemon in
  xscreensaver) run_xscreensaver ;;
  xsecurelock) run_xsecurelock ;;
  *) echo "daemon e2e: unknown daemon $daemon"; exit 2 ;;
esac
echo "daemon e2e ($daemon): $passed passed, $failures failed"
[ $failures -eq 0 ]
