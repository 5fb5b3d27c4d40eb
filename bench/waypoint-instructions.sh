#!/usr/bin/env bash
# Instruction counts of whole waypoint runs (no terminal: a new session, the answers on standard
# input) next to that of the system's `true`, all counted by callgrind, and their ratios. Two
# runs: the answers of the distance example, and the same with the costliest first answer found
# of up to 126 characters (a tiny number with every digit the number can hold, just beside the
# midpoint between two neighbouring values of the format, so that only the exact comparison
# decides it; the line filled up behind it, which the input cuts off). The target is a ratio of
# at most 1.2 for the first and under 1 for the second.
#
#   bench/waypoint-instructions.sh [build-dir]    (default: build; built here if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/waypoint/waypoint

command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
if [ ! -x "$program" ]; then
  cmake -S . -B "$build" >/dev/null && cmake --build "$build" -j --target waypoint >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0\n0\n3\n4\n\n' > "$work/example"
midpoint=.664174268948829475316868778390849134141214461192542721177e-4811  # 64 characters
nines=99999999999999999999999999999999999999999999999999999999999999      # 62 more
printf '%s%s\n0\n3\n4\n\n' "$midpoint" "$nines" > "$work/slowest"

# Instructions executed by one run of the command given, in a session without a terminal, with
# the answers file given on standard input.
count() {
  local answers=$1
  shift
  setsid --wait valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    < "$answers" > "$work/stdout" 2> "$work/valgrind.log"
  awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

# A waypoint run that must end with the example's intermediate point.
count_waypoint() {
  local n
  n=$(count "$1" "$program")
  grep -q 'Intermediate point is \[   67,  -47\]' "$work/stdout" ||
    { echo "waypoint did not complete its run" >&2; cat "$work/stdout" >&2; exit 1; }
  echo "$n"
}

example_count=$(count_waypoint "$work/example")
slowest_count=$(count_waypoint "$work/slowest")
true_count=$(count "$work/example" "$(type -P true)")

echo "waypoint, example:         $example_count instructions"
echo "waypoint, slowest answer:  $slowest_count instructions"
echo "true:                      $true_count instructions"
awk -v w="$example_count" -v s="$slowest_count" -v t="$true_count" \
  'BEGIN { printf "ratios:                    %.3f, %.3f\n", w / t, s / t }'
