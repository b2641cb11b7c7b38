#!/usr/bin/env bash
# Runs the real vorlan-replay on each golden script and compares its output, standard error and
# exit status with the stored expectation. Scripts named *.state.script run with --state, and
# *.times.script with --times. Each run has 5 s (or VK_GOLDEN_TIMEOUT), so that a player that
# loops fails here instead of hanging. Then the scripts that cannot be read and the output that
# cannot be written. An emulator's own lines on standard error (Wine's "wine: ..." and
# "0024:err:..."), are not compared; a case that fails shows its whole standard error, those
# lines included, and its exit status.
set -u
replay=("$@")  # the program, or an emulator and the program
limit=${VK_GOLDEN_TIMEOUT:-5}
dir=$(dirname "$0")/golden
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
failed=0
emulator_line='^(wine: |[0-9a-f]{4}:(err|fixme|warn|trace):)'
run() {  # OUTPUT ARGS... < INPUT: the output (or "-" for here), its own standard error, "exit N"
  local output=$1 status=0
  shift
  if [ "$output" = - ]; then
    timeout "$limit" "${replay[@]}" "$@" 2>"$errors" || status=$?
  else
    timeout "$limit" "${replay[@]}" "$@" 2>"$errors" >"$output" || status=$?
  fi
  grep -Ev "$emulator_line" "$errors"
  echo "exit $status"
}
check() {  # NAME EXPECTED ACTUAL
  if ! diff -u <(printf '%s\n' "$2") <(printf '%s\n' "$3"); then
    echo "FAILED: $1; its whole standard error:"
    sed 's/^/  /' "$errors"
    failed=1
  fi
}
for script in "$dir"/*.script; do
  name=${script%.script}
  args=()
  case "$script" in
    *.state.script) args=(--state) ;;
    *.times.script) args=(--times) ;;
  esac
  check "$(basename "$script")" "$(cat "$name.expected")" "$(run - "${args[@]}" <"$script")"
done
# A folder or a closed input is refused with one line and exit 2 (under Wine they show as a read
# error, so only the line's start is compared). Under node a closed input reads as an empty one,
# so VK_GOLDEN_INPUTS can leave it out.
for input in ${VK_GOLDEN_INPUTS:-folder closed}; do
  case $input in
    folder) actual=$(run /dev/null <"$dir") ;;
    closed) actual=$(run /dev/null <&-) ;;
  esac
  check "$input input" "vorlan-replay: cannot read the script:
exit 2" "$(sed 's/\(cannot read the script:\).*/\1/' <<<"$actual")"
done
# An output that cannot be written ends the run at once, even of an endless script.
check "full disk" "vorlan-replay: cannot write the output
exit 1" "$({ echo play; yes -; } | run /dev/full)"
check "endless line" "vorlan-replay: line 1: longer than 1048576 bytes
exit 2" "$(run /dev/null </dev/zero)"
check "help" "usage: vorlan-replay [--state | --times] < SCRIPT
exit 0" "$(run - --help </dev/null)"
check "unknown option" "usage: vorlan-replay [--state | --times] < SCRIPT
exit 2" "$(run - --bogus </dev/null)"
exit $failed
