# What the daemons' end-to-end tests share: the program installed into a scratch prefix, and looks
# at its processes, at windows and at files. Sourced after saver_e2e_lib.sh (for $work).
# shellcheck shell=bash
# shellcheck disable=SC2154,SC2034 # work comes from the caller, prefix, hack and program are for it

# Installs the build under $work/prefix; sets prefix, hack (the link the daemons run) and program
# (the installed program the link leads to).
install_prefix() {  # build-dir
  prefix=$work/prefix
  cmake --install "$1" --prefix "$prefix" >/dev/null || return 1
  hack=$prefix/libexec/xscreensaver/aerolume
  program=$(readlink -f "$prefix/bin/aerolume")
  # Sky changes off, so that the first sky shows at once instead of fading in from black.
  sed -i 's/<changeSkyDuring v="1"/<changeSkyDuring v="0"/' "$prefix/share/aerolume/data/options.xml"
  grep -q '<changeSkyDuring v="0"' "$prefix/share/aerolume/data/options.xml"
}

# The processes running the installed program, one "pid arguments" line each. One stat reads every
# process's program: a readlink each took seconds on a busy machine, and every wait stretched by it.
program_processes() {
  local pid
  for pid in $(QUOTING_STYLE=literal stat -c '%N' /proc/[0-9]*/exe 2>/dev/null |
    awk -v program="$program" -F ' -> ' '$2 == program { split($1, part, "/"); print part[3] }'); do
    echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

# The child processes of a process, one pid a line.
children_of() { cat /proc/"$1"/task/*/children 2>/dev/null | tr ' ' '\n' | grep .; }

# The number of child windows of an X window.
child_count() { xwininfo -children -id "$1" | awk '/ child(ren)?[:.]$/ { print $1 }'; }

# One sum over the names, contents, inodes and times of change of every file in the installed
# data folder: a file saved again with the same text still changes it.
data_checksum() {
  (cd "$prefix/share/aerolume/data" &&
    find . -type f -printf '%p %i %C@ ' -exec md5sum {} \; | sort | md5sum | cut -d' ' -f1)
}
