#!/usr/bin/env bash
# Instruction count of one whole waypoint run (no terminal: a new session, the answers of the
# distance example on standard input) next to that of the system's `true`, both counted by
# callgrind, and their ratio. The target is a ratio of at most 1.2.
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
printf '0\n0\n3\n4\n\n' > "$work/answers"

# Instructions executed by one run of the command given, in a session without a terminal.
count() {
  setsid --wait valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    < "$work/answers" > "$work/stdout" 2> "$work/valgrind.log"
  awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

waypoint_count=$(count "$program")
grep -q 'Intermediate point is \[   67,  -47\]' "$work/stdout" ||
  { echo "waypoint did not complete its run" >&2; cat "$work/stdout" >&2; exit 1; }
true_count=$(count "$(type -P true)")

echo "waypoint: $waypoint_count instructions"
echo "true:     $true_count instructions"
awk -v w="$waypoint_count" -v t="$true_count" 'BEGIN { printf "ratio:    %.3f\n", w / t }'
