#!/usr/bin/env bash
# Counts the CPU instructions of one full standing report (the sample savegame) and of starting
# the system's `true`, with callgrind, and prints both counts and their ratio.
#
#   bench/standing-instructions.sh [BUILD_DIR]     (default: build; built first if needed)
#
# Instruction counts are repeatable where times are not. Both programs run in the same folder
# with the same environment (the C library's start-up reads it), output sent to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

command -v valgrind >/dev/null 2>&1 ||
  { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 2; }
if [ ! -x "$build_dir/standing/standing" ] || [ ! -f "$build_dir/standing/jameson.sav" ]; then
  cmake -S . -B "$build_dir" >/dev/null
  cmake --build "$build_dir" -j --target standing standing_sample >/dev/null
fi
true_program=$(type -P true)
standing_program=$(cd "$build_dir/standing" && pwd)/standing

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build_dir/standing/jameson.sav" "$work/"

# Total instructions (Ir) of one run of the command given.
instructions() {
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
     >/dev/null 2>"$work/valgrind.log")
  awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

true_ir=$(instructions "$true_program")
standing_ir=$(instructions "$standing_program" jameson.sav)
linking=$(file -b "$standing_program" | grep -o 'statically linked\|dynamically linked' ||
  echo "linked")

printf '%-40s %12s instructions\n' "$true_program" "$true_ir"
printf '%-40s %12s instructions (%s)\n' "standing jameson.sav" "$standing_ir" "$linking"
awk -v s="$standing_ir" -v t="$true_ir" 'BEGIN { printf "ratio standing / true: %.2f\n", s / t }'
