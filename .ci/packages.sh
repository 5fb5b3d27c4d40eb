# Sourced by the CI scripts: installs the Debian packages a script needs when they are missing,
# and compares the README's two sample runs with what they must print.
#
#   need PACKAGE THING...   PACKAGE is needed unless one THING is a command on the PATH or an
#                           existing file (an empty THING list: needed in any case)
#   install_needed          installs what was found missing with apt-get (as root; waits for
#                           the package lock other installs hold), and nothing when all is there
#   readme_matches          the README still holds the two commands CI runs and, as its first
#                           two `text` blocks, the sample outputs of .ci/expected/
#   sample_runs_match LINE_ENDS FOLDER STANDING WAYPOINT [RUNNER...]
#                           runs standing on the sample savegame and a scripted waypoint run and
#                           compares both byte for byte with .ci/expected/ (see below)
#
# It also sets JOBS, the parallel build and test jobs: CI_JOBS from the environment, else the
# number of processors.

JOBS=${CI_JOBS:-$(nproc)}
missing_packages=()

need() {
  local package=$1
  shift
  local thing
  for thing in "$@"; do
    if command -v "$thing" >/dev/null 2>&1 || [ -e "$thing" ]; then
      return 0
    fi
  done
  missing_packages+=("$package")
}

install_needed() {
  if [ ${#missing_packages[@]} -eq 0 ]; then
    return 0
  fi
  echo "== installing ${missing_packages[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update
  apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing_packages[@]}"
  missing_packages=()
}

ci_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# sample_runs_match LINE_ENDS FOLDER STANDING WAYPOINT [RUNNER...]
#
# The README's two runs on one build, byte for byte against .ci/expected/: in FOLDER, which holds
# jameson.sav, `RUNNER... STANDING jameson.sav`; then `RUNNER... WAYPOINT` with the answers
# 0 0 3 4 on standard input and, in a new session (setsid), no controlling terminal, so that the
# dialogue runs on standard input and output and prints its transcript. RUNNER is the command
# that runs the target's programs (qemu-user, Wine), none for a native build. LINE_ENDS is lf,
# or crlf for Windows programs, whose expected texts then get CR LF line ends. Returns non-zero,
# with the difference shown, when a run prints anything else or fails.
sample_runs_match() {
  local ends=$1 folder=$2 standing=$3 waypoint=$4
  shift 4
  local expected=(cat)
  if [ "$ends" = crlf ]; then
    expected=(sed 's/$/\r/')
  fi
  echo "== sample runs: ${*:+$* }$standing jameson.sav, and $waypoint with scripted answers"
  (cd "$folder" && "$@" "$standing" jameson.sav) </dev/null |
    diff -u <("${expected[@]}" "$ci_root/.ci/expected/standing-jameson.txt") - || return 1
  printf '0\n0\n3\n4\n\n' | (cd "$folder" && setsid -w "$@" "$waypoint") |
    diff -u <("${expected[@]}" "$ci_root/.ci/expected/waypoint-0-0-3-4.txt") - || return 1
}

# readme_matches
#
# The README shows a reader the two commands to run and what the sample runs print; CI runs the
# test command (one step a line) and compares the runs with .ci/expected/. Fails, saying what
# differs, when the README no longer holds both commands as they stand here or its first two
# `text` blocks are not the expected outputs, so that the README and CI cannot drift apart.
readme_matches() {
  local readme=$ci_root/README.md command
  local build='cmake -S . -B build && cmake --build build -j && '
  for command in "$build(cd build/standing && ./standing jameson.sav)" \
    "${build}ctest --test-dir build --output-on-failure"; do
    grep -Fxq -- "$command" "$readme" || {
      echo "README.md lacks the command: $command"
      return 1
    }
  done
  local block=0 expected
  for expected in standing-jameson.txt waypoint-0-0-3-4.txt; do
    block=$((block + 1))
    awk -v want="$block" '
      /^```/ && inside { inside = 0; next }
      $0 == "```text" { n++; inside = (n == want); next }
      inside' "$readme" | diff -u "$ci_root/.ci/expected/$expected" - || {
      echo "README.md: text block $block is not .ci/expected/$expected"
      return 1
    }
  done
}
