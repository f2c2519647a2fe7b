#!/usr/bin/env bash
# The installed program under MATE's screen saver (run under tests/support/with-xvfb), set up as
# the README says, as an unprivileged user on a D-Bus session of the user's own: chosen with gsettings and
# started with `mate-screensaver-command --activate`, it draws the sky into the daemon's window
# with only the few variables the daemon passes on, so it finds its installation through the
# machine-wide key file and the user's sky list in ~/.config/aerolume/; `--deactivate` ends it and
# leaves nothing behind. The settings window lists it, choosing it there sets the keys the README
# gives, and its preview draws the sky.
#
#   mate_e2e_test.sh BUILD_DIR
#
# The installation is the build's, in a scratch prefix whose entry is found through XDG_DATA_DIRS.
# MATE runs savers only from its known folders and passes no XDG variable on, so the prefix is
# reached as from a package under /usr: through the link /usr/libexec/xscreensaver/aerolume and the
# key file /etc/xdg/Brightfold/Aerolume.conf, both made here and removed on every way out. When
# either exists already (an installed Aerolume), the test is skipped. One monitor: GTK, and so MATE,
# sees none of the monitors that Xvfb's `xrandr --setmonitor` declares without an output.
#
# Prints the times from the activation to the first frame and from the deactivation to the end of
# the last process, as the daemon test does; asserts neither. Screenshots of the saver and of the
# settings window are kept in BUILD_DIR for a look.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
readme=$(cd "$here/../.." && pwd)/README.md
link=/usr/libexec/xscreensaver/aerolume
key=/etc/xdg/Brightfold/Aerolume.conf
marker="# made by the MATE end-to-end test"
[ -n "${DISPLAY:-}" ] || { echo "mate e2e: needs a display (run under tests/support/with-xvfb)"; exit 1; }

# The key file's first line names the run that made it: its process and its scratch folder.
made_by() { sed -n "1s|^$marker (process \([0-9]*\)) for \(/.*\)$|\1 \2|p" "$key" 2>/dev/null; }
# Removes the link and the key file a run made for its scratch folder, and only those.
remove_machine_files() {  # folder
  [ -L "$link" ] && [[ $(readlink "$link") == "$1"/* ]] && rm -f "$link"
  [ "$(made_by | cut -d' ' -f2-)" == "$1" ] && rm -f "$key" && rmdir "$(dirname "$key")" 2>/dev/null
  return 0
}
# A run ended outright (SIGKILL at a test's time limit) runs no trap: what it left is removed
# once its process is gone.
stale=$(made_by)
if [ -n "$stale" ] && ! kill -0 "${stale%% *}" 2>/dev/null; then
  echo "mate e2e: removing the link and the key file that a killed run left"
  remove_machine_files "${stale#* }"
fi
skip() {
  echo "mate e2e: skipped: $link or $key exists already (an installed Aerolume?); the test makes both for itself"
  exit 77
}
{ [ -e "$link" ] || [ -L "$link" ] || [ -e "$key" ]; } && skip

# A sanitizer build's settings reach the measured round's program (see with_frame_log below).
sanitizer_env=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [ -n "${!name:-}" ] && sanitizer_env+=("$name=${!name}")
done

# shellcheck source=../support/saver_e2e_lib.sh
. "$here/../support/saver_e2e_lib.sh"
# shellcheck source=../support/hack_e2e_lib.sh
. "$here/../support/hack_e2e_lib.sh"

session_pid='' session_sleep=''
end_session() {
  [ -n "$session_sleep" ] && kill "$session_sleep" 2>/dev/null
  [ -n "$session_pid" ] && { wait_for session_gone || kill "$session_pid" 2>/dev/null; }
}
session_gone() { ! kill -0 "$session_pid" 2>/dev/null; }
end_programs() {
  local p
  for p in $(program_processes | cut -d' ' -f1); do kill "$p" 2>/dev/null; done
}
trap 'remove_machine_files "$work"; end_programs; end_session; cleanup' EXIT
trap 'exit 1' INT TERM HUP

user=65534  # nobody
install_prefix "$build" || { echo "mate e2e: cmake --install failed"; exit 1; }
entry=$prefix/share/applications/screensavers/aerolume.desktop
[ -f "$entry" ] || { echo "mate e2e: the install has no $entry"; exit 1; }
home=$work/home out=$work/out
mkdir -p "$home/.config/aerolume" "$out"
# The installation's sky list names one sky, the user's copy another: the colours on the screen
# tell which list the program read.
sky_list() {  # sky
  printf '<?xml version="1.0" ?>\n<SCENARIO>\n    <Scenes>\n        <Scene path="%s" enabled="1" />\n    </Scenes>\n</SCENARIO>\n' "$1"
}
sky_list clear-midday >"$prefix/share/aerolume/data/defaultScenario.xml"
sky_list dusk >"$home/.config/aerolume/defaultScenario.xml"
# The user reads the installation (mktemp made the folders private to root).
chmod -R a+rX "$work"
chown -R "$user:$user" "$home" "$out"
xhost "+si:localuser:$(id -nu "$user")" >/dev/null
data_sum=$(data_checksum)

# The link and the key file, each claimed only if still absent: a run beside this one skips.
ln -s "$hack" "$link" 2>/dev/null || skip
mkdir -p "$(dirname "$key")"
if ! (set -C && printf '%s\nDir=%s\n' "$marker (process $$) for $work" "$prefix/share/aerolume" >"$key") 2>/dev/null; then
  rm -f "$link"
  skip
fi

# The measured round's program: the installed one, with the frame log's variable, which the daemon
# would not pass on; everything else it sees is what the daemon gives.
with_frame_log=$work/measured/aerolume
frames_file=$out/frames
mkdir -p "$(dirname "$with_frame_log")"
{
  echo '#!/bin/sh'
  echo 'unset PWD'  # the shell's own, not the daemon's
  for variable in "AEROLUME_FRAME_LOG=$frames_file" "${sanitizer_env[@]}"; do echo "export '$variable'"; done
  echo "exec '$hack' \"\$@\""
} >"$with_frame_log"
chmod a+rx "$work/measured" "$with_frame_log"
use_program() { ln -sfn "$1" "$link"; }  # program the daemon runs as aerolume

# The user's session: a private bus (with-session-bus) kept open by a sleep, whose address and
# runtime folder every command of the user gets. The inner shell expands its own variables.
user_env=(setpriv --reuid="$user" --regid="$user" --clear-groups
  env -i HOME="$home" DISPLAY="$DISPLAY" LANG=C.UTF-8 PATH=/usr/bin:/bin)
# shellcheck disable=SC2016
"${user_env[@]}" "$here/../support/with-session-bus" sh -c 'echo $$ >"$1/sleep"
  printf "%s\n%s\n" "$DBUS_SESSION_BUS_ADDRESS" "$XDG_RUNTIME_DIR" >"$1/session.new"
  mv "$1/session.new" "$1/session"
  exec sleep 86400' - "$out" >"$work/session.log" 2>&1 &
session_pid=$!
session_ready() { [ -s "$out/session" ]; }
wait_for session_ready || { echo "mate e2e: no session bus: $(cat "$work/session.log")"; exit 1; }
session_sleep=$(cat "$out/sleep")
user_env+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$out/session")" XDG_RUNTIME_DIR="$(sed -n 2p "$out/session")"
  XDG_DATA_DIRS="$prefix/share:/usr/local/share:/usr/share")
as_user() { "${user_env[@]}" "$@"; }

# What the user owns in the temporary folders (top level) and everything in the user's home.
user_files() {
  find /tmp /var/tmp /dev/shm -mindepth 1 -maxdepth 1 -user "$user" ! -path "$work" 2>/dev/null | sort
  (cd "$home" && find . -mindepth 1 | sort)
}
wait_first_frame() {  # start-ns; prints milliseconds from then until the frame log has a line
  local deadline=$((SECONDS + 30))
  until [ -s "$frames_file" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.01
  done
  echo $((($(date +%s%N) - $1) / 1000000))
}
has_frames_in() { [ "$(wc -l <"$frames_file" 2>/dev/null || echo 0)" -ge "$1" ]; }
no_program_process() { [ -z "$(program_processes)" ]; }
one_program_process() { [ "$(program_processes | grep -c .)" == 1 ]; }
ended() {  # pids: none of them runs (a process its parent has not yet reaped has ended too)
  local pid state
  for pid in "$@"; do
    { read -r _ _ state _ <"/proc/$pid/stat"; } 2>/dev/null && [ "$state" != Z ] && return 1
  done
  return 0
}
# Prints the milliseconds from then until the processes that ran have ended, when no process of
# the program is left.
gone_after() {  # start-ns pids...
  local started=$1 ms
  shift
  wait_for ended "$@" || return 1
  ms=$((($(date +%s%N) - started) / 1000000))
  no_program_process && echo "$ms"
}
# The names of the variables a running program was given.
variable_names() { tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | cut -d= -f1 | sort | tr '\n' ' '; }
variable() { tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | sed -n "s/^$2=//p"; }
names() { printf '%s\n' "$@" | sort | tr '\n' ' '; }
# What the daemon passes on of the user's environment: no XDG variable, no other of the test's.
passed_on=(DBUS_SESSION_BUS_ADDRESS DISPLAY HOME LANG PATH XSCREENSAVER_WINDOW)

# The running program is the installed one, the user's, with no child of its own; sets pid.
check_the_running_program() {
  pid=$(program_processes | cut -d' ' -f1)
  check "its user" "$user" "$(awk '/^Uid:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)"
  check "its children" "" "$(children_of "$pid")"
}

# The user's sky (dusk: red above blue) on that part of the screen, not the installation's
# (clear midday: blue above red), nor black.
shows_user_sky() {  # WxH+X+Y
  local colour
  colour=$(import -window root -crop "$1" +repage "$work/shot.png" 2>/dev/null &&
    convert "$work/shot.png" -format '%[fx:mean] %[fx:mean.r] %[fx:mean.b]' info:) || return 1
  awk -v c="$colour" 'BEGIN { split(c, v, " "); exit !(v[1] > 0.1 && v[2] > v[3] + 0.05) }'
}
screen_colour() { convert "$work/shot.png" -format 'mean %[fx:mean], red %[fx:mean.r], blue %[fx:mean.b]' info:; }
keep_screenshot() {  # name
  import -window root "$build/$1" 2>/dev/null && echo "  screenshot: $build/$1"
}
daemon_says() { as_user mate-screensaver-command --query 2>/dev/null | head -1; }

# One activation: one program, started by the daemon from its known folder, drawing until the
# deactivation ends it; nothing of it left.
mate_round() {  # plain | measured
  local before started ms pid window running expected
  rm -f "$frames_file"  # made again by the program, as the user
  before=$(user_files)
  started=$(date +%s%N)
  as_user mate-screensaver-command --activate >/dev/null
  if [ "$1" == plain ]; then
    # Not timed: a screenshot waits on the X server, which the drawing saver keeps busy.
    if wait_seconds=60 wait_for shows_user_sky 1280x800+0+0; then
      keep_screenshot mate-e2e-saver.png
    else
      fail "the user's sky is not on the screen ($(screen_colour)): $(tail -15 "$out/daemon.log")"
    fi
    expected=$(names "${passed_on[@]}")
  else
    if ms=$(wait_first_frame "$started"); then
      echo "  activation to first frame: $ms ms (first frame presented $(awk 'NR == 1 { print $2 }' "$frames_file") ms after the program's start, on its own clock)"
      wait_for has_frames_in 3 || fail "fewer than 3 frames"
    else
      fail "no frame: $(tail -15 "$out/daemon.log")"
    fi
    expected=$(names AEROLUME_FRAME_LOG "${sanitizer_env[@]%%=*}" "${passed_on[@]}")
  fi
  if wait_for one_program_process; then
    check_the_running_program
    window=$(variable "$pid" XSCREENSAVER_WINDOW)
    [[ $window =~ ^0x[0-9a-fA-F]+$ ]] && pass || fail "its window is [$window], not a 0x id"
    check "its variables" "$expected" "$(variable_names "$pid")"
    # The entry's Exec, its name looked up in the daemon's known folders.
    [ "$1" == plain ] && check "its command line" "aerolume --root " "$(tr '\0' ' ' <"/proc/$pid/cmdline")"
    check "the daemon" "The screensaver is active" "$(daemon_says)"
  else
    fail "not one program: [$(program_processes)]"
  fi

  running=$(program_processes | cut -d' ' -f1)
  started=$(date +%s%N)
  as_user mate-screensaver-command --deactivate >/dev/null
  # shellcheck disable=SC2086
  if ms=$(gone_after "$started" $running); then
    echo "  deactivation to the end of every program: $ms ms"
    pass
  else
    fail "still running after the deactivation: $(program_processes)"
  fi
  check "the daemon" "The screensaver is inactive" "$(daemon_says)"
  check "files of the user: before and after" "$before" "$(user_files)"
  check "the installed data" "$data_sum" "$(data_checksum)"
}

run_daemon() {
  case="the daemon answers"
  # Its debug log keeps what the saver writes to standard error; nothing else does.
  "${user_env[@]}" mate-screensaver --no-daemon --debug >"$out/daemon.log" 2>&1 &
  daemon_pid=$!
  pids+=("$daemon_pid")
  daemon_ready() { [ "$(daemon_says)" == "The screensaver is inactive" ]; }
  wait_for daemon_ready && pass || fail "no answer: $(tail -15 "$out/daemon.log")"

  case="the README's gsettings lines choose Aerolume"
  local line
  for line in "gsettings set org.mate.screensaver mode 'single'" \
              "gsettings set org.mate.screensaver themes \"['screensavers-aerolume']\""; do
    grep -qxF "    $line" "$readme" && pass || fail "the README does not give the line [$line]"
    as_user sh -c "$line" || fail "[$line] failed"
  done

  case="MATE runs it with its few variables, it shows the user's sky, and --deactivate ends it"
  use_program "$hack"
  mate_round plain
  case="MATE runs it, measured through the frame log"
  use_program "$with_frame_log"
  mate_round measured
  use_program "$hack"
}

click_centre() {  # WxH+X+Y
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
probe() { as_user /usr/bin/python3 "$here/mate_preferences_probe.py" "$preferences" "$@"; }
preferences_gone() { ! kill -0 "$preferences" 2>/dev/null; }

run_preferences() {
  case="the settings window lists Aerolume; choosing it sets the README's keys"
  as_user gsettings reset org.mate.screensaver mode
  as_user gsettings reset org.mate.screensaver themes
  "${user_env[@]}" mate-screensaver-preferences >"$out/preferences.log" 2>&1 &
  preferences=$!
  pids+=("$preferences")
  local rows cell area button started ms pid running
  rows=$(probe rows)
  grep -qxE '\*?Aerolume' <<<"$rows" && pass || fail "no row Aerolume: $(tr '\n' '|' <<<"$rows") $(cat "$out/preferences.log")"
  if cell=$(probe where "table cell" Aerolume); then
    click_centre "$cell"
    chosen() {
      [ "$(as_user gsettings get org.mate.screensaver mode)" == "'single'" ] &&
        [ "$(as_user gsettings get org.mate.screensaver themes)" == "['screensavers-aerolume']" ]
    }
    wait_for chosen && pass ||
      fail "mode $(as_user gsettings get org.mate.screensaver mode), themes $(as_user gsettings get org.mate.screensaver themes)"
    check "the selected row" "*Aerolume" "$(probe rows | grep '^\*')"
  else
    fail "no place for the row Aerolume"
  fi

  case="the settings window's preview draws the sky"
  if area=$(probe where "drawing area" ""); then
    if wait_seconds=60 wait_for shows_user_sky "$area"; then
      pass
      keep_screenshot mate-e2e-preferences.png
    else
      fail "the user's sky is not in the preview at $area ($(screen_colour))"
    fi
    if wait_for one_program_process; then
      check_the_running_program
      check "its variables" "$(names "${passed_on[@]}")" "$(variable_names "$pid")"
    else
      fail "not one program: [$(program_processes)]"
    fi
  else
    fail "no preview area"
  fi

  case="closing the settings window ends the preview"
  if button=$(probe where "push button" Close); then
    running=$(program_processes | cut -d' ' -f1)
    started=$(date +%s%N)
    click_centre "$button"
    # shellcheck disable=SC2086
    if ms=$(gone_after "$started" $running); then
      echo "  Close to the end of the preview's program: $ms ms"
      pass
    else
      fail "still running after Close: $(program_processes)"
    fi
    wait_for preferences_gone && pass || fail "the settings window is still there"
  else
    fail "no Close button"
  fi
}

run_daemon
run_preferences

case="the program's own lines in the daemon's log"
check "lines" "" "$(sed -n 's/.*command output: \(aerolume: \)/\1/p' "$out/daemon.log")"
as_user mate-screensaver-command --exit >/dev/null 2>&1
daemon_gone() { ! kill -0 "$daemon_pid" 2>/dev/null; }
wait_for daemon_gone || kill "$daemon_pid"
echo "mate e2e: $passed passed, $failures failed"
[ $failures -eq 0 ]
