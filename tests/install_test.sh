#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the installed saver finds its data
# through the installed key file and starts without a single message box; that it finds its dialog
# module from its own place (the configuration window opens, under a display of its own), also
# when staged under DESTDIR; that the daemons' files, the menu entry and the manual are laid down;
# and that DESTDIR installs put every file, the key file and options.xml included, under DESTDIR
# exactly once; and that the data folder stays under 4 MB.
set -u
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/aerolume etc/xdg/Brightfold/Aerolume.conf \
         share/aerolume/data/defaultScenario.xml share/aerolume/data/options.xml \
         share/aerolume/data/shaders/ripple.vsh share/aerolume/data/shaders/ripple.fsh \
         share/xscreensaver/config/aerolume.xml share/applications/aerolume-settings.desktop \
         share/icons/hicolor/16x16/apps/aerolume.png share/icons/hicolor/256x256/apps/aerolume.png \
         share/man/man6/aerolume.6.gz share/doc/aerolume/copyright share/doc/aerolume/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
[ "$(cat "$prefix/etc/xdg/Brightfold/Aerolume.conf")" == "Dir=$prefix/share/aerolume" ] || fail "key file"
# The dialog module, in the folder the build was configured with.
moduledir=$(sed -n 's/^AEROLUME_UI_MODULE_INSTALL_DIR:PATH=//p' "$build/CMakeCache.txt")
module=$prefix/$moduledir/aerolume-ui.so
[ -f "$module" ] || fail "missing $moduledir/aerolume-ui.so: $(find "$prefix" -name aerolume-ui.so)"
[ "$(find "$prefix" -name 'aerolume-ui.so*' | wc -l)" == 1 ] || fail "more than one module: $(find "$prefix" -name 'aerolume-ui.so*')"
while read -r sky; do
  [ -f "$prefix/share/aerolume/data/$sky/scene.xml" ] || fail "sky $sky not installed"
done < <(sed -n 's/.*<Scene path="\([^"]*\)".*/\1/p' "$prefix/share/aerolume/data/defaultScenario.xml")
# The skies are painted to stay small: the whole data folder in under 4 MB.
data_bytes=$(du -sb "$prefix/share/aerolume/data" | cut -f1)
[ "$data_bytes" -lt 4000000 ] || fail "the installed data folder holds $data_bytes bytes"
echo "installed data folder: $data_bytes bytes"
leftovers=$(find "$prefix/share/aerolume/data" -name 'CMake*' -o -name Makefile -o -name '*.cmake')
[ -z "$leftovers" ] || fail "build files installed: $leftovers"

# XScreenSaver starts hacks by name from its hacks folder: a relative link to the program.
hack=$prefix/libexec/xscreensaver/aerolume
[ -L "$hack" ] || fail "no link libexec/xscreensaver/aerolume"
[ "$(readlink "$hack")" == ../../bin/aerolume ] || fail "hack link points to $(readlink "$hack")"
[ "$(readlink -f "$hack")" == "$(readlink -f "$prefix/bin/aerolume")" ] || fail "hack link does not reach the program"

# Every icon size in the hicolor theme is a square PNG of that size.
for icon in "$prefix"/share/icons/hicolor/*/apps/aerolume.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  [ "$(identify -format '%wx%h %m' "$icon")" == "$size PNG" ] || fail "icon $size is $(identify -format '%wx%h %m' "$icon")"
done

# The sky makers' tools come only when asked for.
for tool in aerolume-skygen aerolume-snapshot; do
  [ ! -e "$prefix/bin/$tool" ] || fail "$tool installed by default"
done
cmake --install "$build" --prefix "$prefix" --component tools >/dev/null || fail "install of the tools"
for tool in aerolume-skygen aerolume-snapshot; do
  [ -x "$prefix/bin/$tool" ] || fail "$tool not installed with --component tools"
done

log=$prefix/messages.log
XDG_CONFIG_DIRS=$prefix/etc/xdg XDG_CONFIG_HOME=$prefix/no-user-key AEROLUME_MESSAGE_LOG=$log \
  timeout 10 "$prefix/bin/aerolume" /a || fail "aerolume /a exit status"
[ ! -s "$log" ] || fail "message boxes at start-up: $(cat "$log")"

# The configuration window lives in the dialog module: it opens only if the installed program finds
# its installed module, from its own place (no path fixed at build time). Under a display of its own.
opens_window() {  # program key-folder
  # shellcheck disable=SC2016 # the inner shell expands its own arguments
  XDG_CONFIG_DIRS=$2 XDG_CONFIG_HOME=$prefix/no-user-key AEROLUME_MESSAGE_LOG=$prefix/window.log \
    "$source/tests/support/with-xvfb" bash -c '
      "$1" /c >/dev/null 2>"$2" & pid=$!
      for _ in $(seq 600); do
        if xdotool search --name "^Aerolume Screen Saver$" >/dev/null 2>&1; then kill $pid; exit 0; fi
        kill -0 $pid 2>/dev/null || exit 1
        sleep 0.05
      done
      kill $pid; exit 1' _ "$1" "$prefix/window.err"
}
opens_window "$prefix/bin/aerolume" "$prefix/etc/xdg" || fail "no configuration window: $(cat "$prefix/window.err")"
# The daemons start it through the hack link.
opens_window "$hack" "$prefix/etc/xdg" || fail "no configuration window through the hack link: $(cat "$prefix/window.err")"

# A reinstall keeps the options the user has chosen since.
sed -i 's/<RunCount v="0"/<RunCount v="7"/' "$prefix/share/aerolume/data/options.xml"
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -q '<RunCount v="7"' "$prefix/share/aerolume/data/options.xml" || fail "reinstall reset the options"

# A staged install for /usr (what packagers do): everything under DESTDIR, nothing twice, the
# key file in /etc/xdg naming /usr, and a staged reinstall keeps the staged options too.
stage=$prefix/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null || fail "DESTDIR install"
[ "$(cat "$stage/etc/xdg/Brightfold/Aerolume.conf" 2>/dev/null)" == "Dir=/usr/share/aerolume" ] ||
  fail "DESTDIR key file"
[ -f "$stage/usr/share/aerolume/data/options.xml" ] || fail "DESTDIR install has no options.xml"
top=$(cd "$stage" && echo *)
[ "$top" == "etc usr" ] || fail "DESTDIR install wrote outside etc and usr: $top"
[ -f "$stage/usr/$moduledir/aerolume-ui.so" ] || fail "DESTDIR install has no dialog module"
# The staged program finds the staged module, though it was installed for /usr.
mkdir -p "$prefix/stage-key/Brightfold"
printf 'Dir=%s\n' "$stage/usr/share/aerolume" >"$prefix/stage-key/Brightfold/Aerolume.conf"
opens_window "$stage/usr/bin/aerolume" "$prefix/stage-key" || fail "staged program: no configuration window: $(cat "$prefix/window.err")"
sed -i 's/<RunCount v="0"/<RunCount v="9"/' "$stage/usr/share/aerolume/data/options.xml"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
grep -q '<RunCount v="9"' "$stage/usr/share/aerolume/data/options.xml" || fail "DESTDIR reinstall reset the options"

# Where the key file goes and what it says, for each kind of prefix (the script the install runs).
while read -r install_prefix key_dir expected_file expected_dir; do
  [ "$key_dir" == - ] && key_dir=
  keys=$prefix/keys
  rm -rf "$keys"
  (umask 077 && DESTDIR=$keys cmake -DCMAKE_INSTALL_PREFIX="$install_prefix" -Daerolume_key_dir="$key_dir" \
    -Daerolume_data_install_dir=share/aerolume -P "$source/packaging/install_key_file.cmake" >/dev/null)
  [ "$(cat "$keys$expected_file" 2>/dev/null)" == "Dir=$expected_dir" ] ||
    fail "prefix $install_prefix, key dir '$key_dir': $(find "$keys" -type f) says $(cat "$keys$expected_file" 2>/dev/null)"
  [ "$(stat -c %a "$keys$expected_file" 2>/dev/null)" == 644 ] || fail "key file for $install_prefix is not readable by all"
done <<'EOF'
/usr        -         /etc/xdg/Brightfold/Aerolume.conf          /usr/share/aerolume
/usr/local  -         /etc/xdg/Brightfold/Aerolume.conf          /usr/local/share/aerolume
/usr/       -         /etc/xdg/Brightfold/Aerolume.conf          /usr/share/aerolume
/opt/sky    -         /opt/sky/etc/xdg/Brightfold/Aerolume.conf  /opt/sky/share/aerolume
/usr        /etc/sky  /etc/sky/Brightfold/Aerolume.conf          /usr/share/aerolume
EOF

echo "install: $([ $failures -eq 0 ] && echo passed || echo "$failures failed")"
[ $failures -eq 0 ]
