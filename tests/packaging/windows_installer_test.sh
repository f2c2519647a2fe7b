#!/usr/bin/env bash
# The Windows installer under Wine on a private Xvfb (run through tests/support/with-xvfb), as a
# user or an administrator's script runs it: silently (/S) into a fresh Wine prefix. It must leave
# Aerolume.scr in the Windows folder, the data under Program Files\Aerolume and the registry value
# that names them, register its uninstaller, and the installed saver must run from there; the
# uninstaller (/S) must then remove every file and key the installer added, and nothing else: a
# user's own settings in %APPDATA%\Aerolume stay. Files and keys are listed before and after.
#
# Usage: windows_installer_test.sh SETUP.EXE STAGED-DATA-FOLDER
set -uo pipefail
setup=$1 staged=$2
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
saver=
cleanup() {
  [ -z "$saver" ] || kill "$saver" 2>/dev/null
  "$(dirname "$0")/../win32/end-wine-server" "$WINEPREFIX"
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../support/e2e_checks.sh
. "$(dirname "$0")/../support/e2e_checks.sh"
wait_seconds=60
# Wine's own output stays in files: its server and services keep a pipe open while they live.
wine_out() { wine "$@" >"$work/out" 2>/dev/null; local status=$?; tr -d '\r' <"$work/out"; return $status; }
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Brightfold\Aerolume'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Aerolume'
# Every file and folder of drive C: but the temporary folders (the uninstaller runs from a copy
# there, as NSIS uninstallers do, which Windows removes at the next start); and the machine's
# software keys, one line per key and value, but Wine's own record of the network cards, which its
# network service writes whenever it first starts.
files() { (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | sort); }
keys() {
  wine_out reg query 'HKLM\Software' /s | awk '/^HKEY/ { skip = /\\NetworkCards(\\|$)/ } NF && !skip'
}
value() { wine_out reg query "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }

case="before installing"
wineboot --init >/dev/null 2>&1
files >"$work/files-before"
keys >"$work/keys-before"

case="silent install"
wine "$setup" /S >/dev/null 2>&1
check "the installer's status" 0 "$?"
files >"$work/files-installed"
added=$(comm -13 "$work/files-before" "$work/files-installed")
check "the saver in the Windows folder" yes "$([ -f "$drive/windows/Aerolume.scr" ] && echo yes)"
check "the data under Program Files" yes \
  "$([ -f "$drive/Program Files/Aerolume/data/defaultScenario.xml" ] && echo yes)"
check "the data folder's files, as cmake --install lays them down" \
  "$(cd "$staged" && find . -type f | sort)" \
  "$(cd "$drive/Program Files/Aerolume/data" && find . -type f | sort)"
check "nothing else added" "" "$(grep -v -e '^\./windows/Aerolume\.scr$' -e '^\./Program Files/Aerolume' <<<"$added")"
keys >"$work/keys-installed"
check "the keys added: the installation's and the uninstaller's" \
  "HKEY_LOCAL_MACHINE\Software\Brightfold
HKEY_LOCAL_MACHINE\Software\Brightfold\Aerolume
HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Aerolume" \
  "$(comm -13 <(grep '^HKEY' "$work/keys-before" | sort) <(grep '^HKEY' "$work/keys-installed" | sort))"
check "the registry value Dir" 'C:\Program Files\Aerolume' "$(value "$key" Dir)"
check "the uninstaller registered" '"C:\Program Files\Aerolume\Uninstall.exe"' \
  "$(value "$uninstall_key" UninstallString)"
check "its name in Add or Remove Programs" "Aerolume Screen Saver" "$(value "$uninstall_key" DisplayName)"

case="the installed saver"  # runs from the Windows folder and finds its installation
: >"$work/frames"
AEROLUME_MESSAGE_LOG=$(winpath "$work/log") AEROLUME_FRAME_LOG=$(winpath "$work/frames") \
  wine 'C:\windows\Aerolume.scr' /s >/dev/null 2>&1 &
saver=$!
# The run fades in from black, so the screen is grabbed until the sky shows.
sky_shows() {
  import -window root "$work/screen.png" &&
    [ "$(convert "$work/screen.png" -colorspace Gray -format '%[fx:int(100*mean)]' info:)" -ge 5 ]
}
if wait_for has_frames 10; then
  check "the sky on the screen" yes "$(wait_for sky_shows && echo yes)"
  check "no box" "" "$(cat "$work/log" 2>/dev/null)"
  xdotool key Escape
  wait_for gone
  wait "$saver"
  check "the saver's status" 0 "$?"
  check "the run counted in the installation" 1 \
    "$(run_count "$drive/Program Files/Aerolume/data/options.xml")"
else
  fail "the installed saver drew no frames"
  kill "$saver" 2>/dev/null
fi
saver=

# A user's own settings, which the uninstaller must leave.
user_copy=$(find "$drive/users" -maxdepth 4 -path '*/AppData/Roaming' | head -1)/Aerolume
mkdir -p "$user_copy" && echo '<OPTIONS />' >"$user_copy/options.xml"

case="silent uninstall"  # the uninstaller hands over to its copy in the temporary folder and ends
wine "$drive/Program Files/Aerolume/Uninstall.exe" /S >/dev/null 2>&1
check "the uninstaller's status" 0 "$?"
folder_gone() { [ ! -e "$drive/Program Files/Aerolume" ]; }
wait_for folder_gone || fail "Program Files\\Aerolume is still there"
check "the user's settings stay" '<OPTIONS />' "$(cat "$user_copy/options.xml" 2>/dev/null)"
rm -rf "$user_copy"
files >"$work/files-after"
check "every file and folder it added removed, nothing else" "" \
  "$(diff "$work/files-before" "$work/files-after")"
keys >"$work/keys-after"
check "every key and value it added removed, nothing else" "" \
  "$(diff "$work/keys-before" "$work/keys-after")"

echo "windows installer: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
