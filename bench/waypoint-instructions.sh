#!/usr/bin/env bash
# Instruction counts of whole waypoint runs (no terminal: a new session, the answers on standard
# input) next to that of the system's `true`, all counted by callgrind in the same run, each
# stated as a ratio to `true`. The runs are the distance example and the costliest sessions
# constructed, of lines that keep to the 126-character limit but for the last:
#   costliest first answer  a tiny number with every digit the number can hold, just beside the
#                           midpoint between two neighbouring values of the format, so that only
#                           the exact comparison decides it; the line filled up behind it
#   erased after recall     five 126-character answers, each but the first typed after the one
#                           before is brought back (Ctrl-F) and erased (Esc, Ctrl-A)
#   tiny and huge numbers   four 126-character numbers: a tiny one of 118 digits, the midpoint
#                           one above, two with 124 and 122 fraction digits (the last the
#                           largest whose legs can still be computed), and a pause line of 126
#                           characters
#   10,000 keys past it     the example with a pause line of 126 characters and 10,000 more
# Then the cost of each kind of edit: the example with the edit made 1, 10 and 100 times in one
# of its answers, each figure the instructions above those of the same session without it. The
# aim: each edit about as dear whatever its bytes, and linear in what it changes (1:10:100).
#
#   bench/waypoint-instructions.sh [build-dir]    (default: build; built here if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/waypoint/waypoint

command -v valgrind >/dev/null ||
  { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
if [ ! -x "$program" ]; then
  cmake -S . -B "$build" >/dev/null && cmake --build "$build" -j --target waypoint >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repeat() { printf "%$2s" '' | tr ' ' "$1"; }  # character, times

printf '0\n0\n3\n4\n\n' > "$work/example"
midpoint=.664174268948829475316868778390849134141214461192542721177e-4811  # 64 characters
nines=99999999999999999999999999999999999999999999999999999999999999      # 62 more
printf '%s%s\n0\n3\n4\n\n' "$midpoint" "$nines" > "$work/slowest"
{
  printf '0%s\n' "$(repeat ' ' 125)"
  for answer in 0 3 4; do printf '\006\033%s%s\n' "$answer" "$(repeat ' ' 125)"; done
  printf '\006\001%s\n' "$(repeat '.' 126)"
} > "$work/recalled"
printf '%s\n' ".$(repeat 9 118)e-4839" "$midpoint$nines" "2.$(repeat 9 124)" "999.$(repeat 9 122)" \
  "$(repeat . 126)" > "$work/tiny-huge"
printf '0\n0\n3\n4\n%s\n' "$(repeat x 10126)" > "$work/past-limit"

# Instructions executed by one run of the command given, in a session without a terminal, with
# the answers file given on standard input; what it wrote is left in $work/stdout.
count() {
  local answers=$1
  shift
  setsid --wait valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    < "$answers" > "$work/stdout" 2> "$work/valgrind.log"
  awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

# A waypoint run, which must write what it writes when run without valgrind, and have ended its
# dialogue (the results, or a run-time error).
count_waypoint() {
  local n
  n=$(count "$1" "$program")
  setsid --wait "$program" < "$1" > "$work/expected" 2>/dev/null || true
  cmp -s "$work/stdout" "$work/expected" &&
    grep -q 'Intermediate point is\|Runtime error' "$work/stdout" ||
    { echo "waypoint did not complete its run on $1" >&2; cat "$work/stdout" >&2; exit 1; }
  echo "$n"
}

true_count=$(count "$work/example" "$(type -P true)")
printf '%-34s %12s  %s\n' "Run" "Instructions" "Ratio to true"
printf '%-34s %12s  %s\n' "true" "$true_count" "1.000"
for run in "example:the distance example" "slowest:costliest first answer" \
  "recalled:five lines erased after recall" "tiny-huge:tiny and huge numbers" \
  "past-limit:10,000 keys past the limit"; do
  n=$(count_waypoint "$work/${run%%:*}")
  ratio=$(awk -v n="$n" -v t="$true_count" 'BEGIN { printf "%.3f", n / t }')
  printf '%-34s %12s  %s\n' "${run#*:}" "$n" "$ratio"
done

# The edits: name, the answers' text before them, the edit, the text after them (printf formats).
spaces=$(repeat ' ' 125)
eighty=$(repeat '\200' 126)
edits=(
  "Ctrl-B (ignored)||\\002|0\\n0\\n3\\n4\\n\\n"
  "x past the limit|0$spaces|x|\\n0\\n3\\n4\\n\\n"
  "byte 0x80 past the limit|0$spaces|\\200|\\n0\\n3\\n4\\n\\n"
  "x, Backspace||x\\177|0\\n0\\n3\\n4\\n\\n"
  "byte 0x80, Backspace||\\200\\177|0\\n0\\n3\\n4\\n\\n"
  "Ctrl-D, Backspace|0$spaces\\n|\\004\\177|0\\n3\\n4\\n\\n"
  "Ctrl-F, Esc: 126 characters|0$spaces\\n|\\006\\033|0\\n3\\n4\\n\\n"
  "Ctrl-F, Esc: 126 bytes 0x80|0$spaces\\n$eighty\\033|\\006\\033|0\\n3\\n4\\n\\n"
)
echo
printf '%-30s %10s %10s %10s %10s\n' "Edit" "1x" "10x" "100x" "Each"
for edit in "${edits[@]}"; do
  IFS='|' read -r name before unit after <<< "$edit"
  figures=()
  for times in 0 1 10 100; do
    { printf "$before"; for ((i = 0; i < times; ++i)); do printf "$unit"; done; printf "$after"; } \
      > "$work/edit"
    figures+=("$(count_waypoint "$work/edit")")
  done
  printf '%-30s %10s %10s %10s %10s\n' "$name" $((figures[1] - figures[0])) \
    $((figures[2] - figures[0])) $((figures[3] - figures[0])) $(((figures[3] - figures[0]) / 100))
done
