#!/usr/bin/env bash
# Builds the Debian package from the build tree, as `cpack -G DEB` does, into a scratch folder,
# and checks what a user would install: the paths, the conffile, the key file, the daemons'
# files, the menu entry, the manual page, that the tree is the one `cmake --install` lays down
# for /usr, that no path of the build machine leaks into it, and lintian's verdict.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build=$1 source=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

arch=$(dpkg --print-architecture)
deb=$scratch/out/aerolume_${version}_${arch}.deb
# A packager's strict umask must not reach the package's folders.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
[ -f "$deb" ] || { ls "$scratch/out"; fail "no package named $(basename "$deb")"; exit 1; }

tree=$scratch/package
dpkg-deb -x "$deb" "$tree"
dpkg-deb -e "$deb" "$scratch/control"
dpkg-deb -c "$deb" >"$scratch/listing"

# Every path a user relies on, of the type it must have.
while read -r type path; do
  case $type in
    file) { [ -f "$tree/$path" ] && [ ! -L "$tree/$path" ]; } || fail "missing file /$path" ;;
    link) [ -L "$tree/$path" ] || fail "missing link /$path" ;;
  esac
done <<'EOF'
file usr/bin/aerolume
link usr/libexec/xscreensaver/aerolume
file usr/share/xscreensaver/config/aerolume.xml
file etc/xdg/Brightfold/Aerolume.conf
file usr/share/aerolume/data/options.xml
file usr/share/aerolume/data/defaultScenario.xml
file usr/share/aerolume/data/shaders/ripple.vsh
file usr/share/aerolume/data/shaders/ripple.fsh
file usr/share/applications/aerolume-settings.desktop
file usr/share/applications/screensavers/aerolume.desktop
file usr/share/icons/hicolor/16x16/apps/aerolume.png
file usr/share/icons/hicolor/48x48/apps/aerolume.png
file usr/share/icons/hicolor/256x256/apps/aerolume.png
file usr/share/man/man6/aerolume.6.gz
file usr/share/doc/aerolume/copyright
file usr/share/doc/aerolume/changelog.gz
EOF
while read -r sky; do
  [ -f "$tree/usr/share/aerolume/data/$sky/scene.xml" ] || fail "sky $sky not in the package"
done < <(sed -n 's/.*<Scene path="\([^"]*\)".*/\1/p' "$tree/usr/share/aerolume/data/defaultScenario.xml")
# The dialog module, in the package's own folder of the architecture's library folder, where no
# maintainer script is needed for it; the program itself needs no library of the dialog toolkit.
module=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/aerolume/aerolume-ui.so
[ -f "$tree/$module" ] || fail "missing file /$module: $(find "$tree" -name aerolume-ui.so)"
[ "$(find "$tree" -name 'aerolume-ui.so*' | wc -l)" == 1 ] || fail "more than one module: $(find "$tree" -name 'aerolume-ui.so*')"
scripts=$(find "$scratch/control" -mindepth 1 -maxdepth 1 -regextype egrep \
  -regex '.*/(pre|post)(inst|rm)' -printf '%f\n')
[ -z "$scripts" ] || fail "maintainer scripts: $scripts"
toolkit=$(readelf -d "$tree/usr/bin/aerolume" | grep NEEDED | grep -E 'lib(wx_|gtk-3|gdk-3)')
[ -z "$toolkit" ] || fail "the program links the dialog toolkit: $toolkit"
# The sky makers' tools stay out of it.
extra=$(find "$tree/usr/bin" -mindepth 1 -maxdepth 1 ! -name aerolume -printf '%f\n')
[ -z "$extra" ] || fail "programs other than the saver in /usr/bin: $extra"

# The package's tree is what `cmake --install` lays under DESTDIR for /usr, file for file
# (stripped, as CPack strips).
(umask 022 && DESTDIR=$scratch/installed cmake --install "$build" --prefix /usr --strip >/dev/null) ||
  fail "cmake --install with DESTDIR"
diff -r --no-dereference "$scratch/installed" "$tree" >"$scratch/tree.diff" ||
  { cat "$scratch/tree.diff"; fail "package tree differs from cmake --install's"; }
modes() { (cd "$1" && find . -printf '%M %p\n' | sort -k2); }
diff <(modes "$scratch/installed") <(modes "$tree") >"$scratch/modes.diff" ||
  { cat "$scratch/modes.diff"; fail "package modes differ from cmake --install's"; }

# Nothing of the build machine: no staging or build folder in a path or in a file.
grep -E '\./(tmp|work|home|root)/|_CPack_Packages' "$scratch/listing" && fail "build paths in the listing"
leaks=$(grep -rlF -e "$build" -e "$source" -e _CPack_Packages "$tree"
        find "$tree" -name '*.gz' -print0 | while IFS= read -r -d '' gz; do
          zcat "$gz" | grep -qF -e "$build" -e "$source" -e _CPack_Packages && echo "$gz"
        done)
[ -z "$leaks" ] || fail "build paths inside: $leaks"

# The key file names the installed data, and dpkg keeps an administrator's edits of it.
[ "$(cat "$tree/etc/xdg/Brightfold/Aerolume.conf")" == "Dir=/usr/share/aerolume" ] ||
  fail "key file says: $(cat "$tree/etc/xdg/Brightfold/Aerolume.conf")"
[ "$(cat "$scratch/control/conffiles" 2>/dev/null)" == "/etc/xdg/Brightfold/Aerolume.conf" ] ||
  fail "conffiles: $(cat "$scratch/control/conffiles" 2>/dev/null)"

# The hack link is relative and reaches the program inside the package.
[ "$(readlink "$tree/usr/libexec/xscreensaver/aerolume")" == ../../bin/aerolume ] ||
  fail "hack link points to $(readlink "$tree/usr/libexec/xscreensaver/aerolume")"
[ -x "$tree/usr/libexec/xscreensaver/aerolume" ] || fail "hack link does not reach the program"

# Control fields: named as Debian wants, dependencies found by dpkg-shlibdeps, a maintainer.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" == aerolume ] || fail "Package: $(field Package)"
[ "$(field Version)" == "$version" ] || fail "Version: $(field Version)"
[[ "$(field Depends)" == *libc6* && "$(field Depends)" == *libx11-6* ]] || fail "Depends: $(field Depends)"
# The module's libraries are dependencies too: without them no dialog could be shown.
[[ "$(field Depends)" == *libwxgtk3.2* && "$(field Depends)" == *libgtk-3-0* ]] ||
  fail "Depends lacks the dialog toolkit: $(field Depends)"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ "$(field Description | head -1)" != aerolume* ]] || fail "Description starts with the name"
# The changelog describes this version.
[[ "$(zcat "$tree/usr/share/doc/aerolume/changelog.gz" | head -1)" == "aerolume ($version) "* ]] ||
  fail "changelog's latest entry: $(zcat "$tree/usr/share/doc/aerolume/changelog.gz" | head -1)"

# The menu entry opens the configuration window, with the package's own icon.
desktop=$tree/usr/share/applications/aerolume-settings.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=aerolume /c' "$desktop" || fail "menu entry does not run aerolume /c"
grep -qx 'Icon=aerolume' "$desktop" || fail "menu entry icon"
grep -qx 'Categories=Settings;DesktopSettings;' "$desktop" || fail "menu entry categories"

# MATE's screen saver entry: these keys and no others, valid but for the hint that Debian's own
# saver entries get too (Screensaver is not one of the menu's main categories).
saver_entry=$tree/usr/share/applications/screensavers/aerolume.desktop
validation=$(desktop-file-validate "$saver_entry" 2>&1) || fail "desktop-file-validate (saver entry): $validation"
hint='hint: value "Screensaver;" for key "Categories" in group "Desktop Entry" does not contain a registered main category'
other=$(grep -vF "$hint" <<<"$validation")
[ -z "$other" ] || fail "saver entry: $other"
expected_entry='Categories=Screensaver;
Exec=aerolume --root
Name=Aerolume
OnlyShowIn=MATE;
StartupNotify=false
Terminal=false
TryExec=aerolume
Type=Application'
[ "$(grep -v '^Comment=' "$saver_entry" | sort)" == "$(printf '[Desktop Entry]\n%s\n' "$expected_entry" | sort)" ] ||
  fail "saver entry: $(cat "$saver_entry")"
[ "$(grep -c '^Comment=.' "$saver_entry")" == 1 ] || fail "saver entry: no one-line Comment"

# XScreenSaver's settings window needs a well-formed file with these elements.
xml=$tree/usr/share/xscreensaver/config/aerolume.xml
xpath() { xmllint --xpath "$1" "$xml" 2>/dev/null; }
xmllint --noout "$xml" || fail "aerolume.xml is not well-formed"
[ "$(xpath 'count(/screensaver[@name="aerolume" and @_label="Aerolume"])')" == 1 ] ||
  fail "aerolume.xml root element"
[ "$(xpath 'count(/screensaver/command[@arg="--root"])')" == 1 ] || fail "aerolume.xml command"
[ -n "$(xpath 'normalize-space(/screensaver/_description)')" ] || fail "aerolume.xml description is empty"

# The manual page formats without a warning and covers what users look up.
man_text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$tree/usr/share/man/man6/aerolume.6.gz" \
  2>"$scratch/man.err")
[ ! -s "$scratch/man.err" ] || fail "man warnings: $(cat "$scratch/man.err")"
# shellcheck disable=SC2088 # the manual names the user's folder with a literal ~
for topic in /s /c /p /a /testpreview --root -root --window-id -window-id XSCREENSAVER_WINDOW \
             XDG_CONFIG_DIRS XDG_CONFIG_HOME AEROLUME_MESSAGE_LOG AEROLUME_MESSAGE_ANSWER \
             AEROLUME_FRAME_LOG /etc/xdg/Brightfold/Aerolume.conf '~/.config/aerolume/' \
             /usr/libexec/xscreensaver/aerolume XSECURELOCK_SAVER "/$module" \
             /usr/share/applications/screensavers/aerolume.desktop screensavers-aerolume; do
  grep -qF -- "$topic" <<<"$man_text" || fail "manual page does not mention $topic"
done

# lintian: no error and no warning. Its whole verdict goes to the log.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || fail "lintian reports errors or warnings"
grep -v 'running with root privileges' "$scratch/lintian.log"

echo "package: $([ $failures -eq 0 ] && echo passed || echo "$failures failed")"
[ $failures -eq 0 ]
