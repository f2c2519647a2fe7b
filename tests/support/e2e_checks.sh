# The checks every end-to-end shell script shares (the Linux saver's, and Aerolume.scr's and its
# installer's under Wine): pass and fail counts, waiting for a condition, the saver's frames and
# process.
# Sourced with these set: work (a scratch folder whose file "frames" is the frame log); while a
# case runs, case (its name) and saver (the saver's process id).
# shellcheck shell=bash
# shellcheck disable=SC2154 # work, case and saver come from the caller

failures=0 passed=0

fail() { failures=$((failures + 1)); echo "FAIL $case: $*"; }
pass() { passed=$((passed + 1)); }
check() {  # what expected actual
  if [ "$2" == "$3" ]; then pass; else fail "$1: expected [$2], got [$3]"; fi
}

# The limit is on the clock, not a count of tries: a try that takes seconds itself (a screenshot on
# a busy machine) must not stretch the wait many times over.
wait_for() {  # command...: polls until it succeeds, up to wait_seconds (default 20)
  local deadline=$((SECONDS + ${wait_seconds:-20}))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

frames() { wc -l <"$work/frames"; }
has_frames() { [ "$(frames)" -ge "$1" ]; }
gone() { ! kill -0 "$saver" 2>/dev/null; }

# The run count an options file holds; with no file named, the test installation's ($install, else
# $work/install).
# shellcheck disable=SC2120 # the file is optional
run_count() {  # [options-file]
  sed -n 's/.*<RunCount v="\([0-9-]*\)".*/\1/p' "${1:-${install:-$work/install}/data/options.xml}"
}
# A Unix path as Windows programs under Wine name it: on drive Z:, with backslashes.
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
