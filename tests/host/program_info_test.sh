#!/usr/bin/env bash
# The real program asked for --help, -h and --version from a terminal: each prints on standard
# output and ends with status 0, without a display, without an installation and without a box;
# other arguments do not change that, and a command line of the mode grammar is not taken for one.
set -u
aerolume=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

check() {  # name expected actual
  if [ "$2" == "$3" ]; then passed=$((passed + 1)); else
    failures=$((failures + 1)); printf 'FAIL %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"; fi
}

run() {  # args... ; no display, no key file anywhere, boxes logged; sets out, err, status
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_DIRS="$work/no-keys" \
    AEROLUME_MESSAGE_LOG="$work/boxes.log" timeout 10 "$aerolume" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
}

run --help
help=$out
check "--help: status" 0 "$status"
check "--help: first line" "Usage: aerolume [/s | /c | /p WINDOW | /a | /testpreview]" \
  "$(head -1 <<<"$help")"
check "--help: standard error" "" "$err"
for part in "--root, -root" "--window-id ID" "-h, --help" "--version" "XDG_CONFIG_HOME" \
  "AEROLUME_MESSAGE_LOG" "\$XDG_CONFIG_HOME/aerolume/"; do
  if [[ "$help" == *"$part"* ]]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    echo "FAIL --help names $part"
  fi
done

for args in "-h" "/s --help" "--root -h" "-h --version"; do
  # shellcheck disable=SC2086
  run $args
  check "$args: status" 0 "$status"
  check "$args: the usage" "$help" "$out"
  check "$args: standard error" "" "$err"
done

for args in "--version" "--version --help" "/c --version"; do
  # shellcheck disable=SC2086
  run $args
  check "$args: status" 0 "$status"
  check "$args: output" "aerolume $version" "$out"
  check "$args: standard error" "" "$err"
done
check "no box before either" "" "$(cat "$work/boxes.log" 2>/dev/null)"

# Arguments that only contain the words go to the mode grammar: here the password switch, which
# reports the missing installation in its boxes.
run /a --helper -hs
check "/a --helper -hs: status" 0 "$status"
check "/a --helper -hs: output" "" "$out"
check "/a --helper -hs: the key file's boxes" 2 "$(grep -c "Registry not found" "$work/boxes.log")"

# A standard output that cannot take the text is an error, not a silent success.
env -i PATH=/usr/bin:/bin timeout 10 "$aerolume" --help >/dev/full 2>"$work/err"
check "--help into a full device: status" 1 $?
check "--help into a full device: message" "aerolume: standard output: No space left on device" \
  "$(cat "$work/err")"

echo "program info: $passed passed, $failures failed"
[ $failures -eq 0 ]
