# Sourced by the CI scripts: installs the Debian packages a script needs when they are missing.
#
#   need PACKAGE THING...   PACKAGE is needed unless one THING is a command on the PATH or an
#                           existing file (an empty THING list: needed in any case)
#   install_needed          installs what was found missing with apt-get (as root; waits for
#                           the package lock other installs hold), and nothing when all is there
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
